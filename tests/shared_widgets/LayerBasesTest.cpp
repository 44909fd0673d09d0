// LayerBasesTest.cpp: the modal and dialog bases and the tutorial mask: who gets a touch
// when they are on screen.
#include <cmath>
#include <string>
#include <vector>

#include "Shared/BasicLayer.h"
#include "Shared/MaskLayer.h"
#include "Shared/ModalLayer.h"
#include "Shared/Tools.h"
#include "WidgetFixture.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/ui/LabelTTF.h"
#include "engine/nodes/LayerColor.h"
#include "engine/ui/Menu.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "support/TestSupport.h"

using namespace engine;
using testsupport::tap;

namespace {

TouchDispatcher* touches() { return Director::getInstance()->getTouchDispatcher(); }

// A 100 x 100 button at (x, y) that counts its presses.
MenuItem* button(float x, float y, int& presses) {
    // The callback holds a reference to the caller's counter, so that variable must still exist
    // whenever a tap can reach the button.
    auto* item = MenuItem::create([&presses](Ref*) { ++presses; });
    // The item is created from a callback alone, with no picture to take a size from, so the touch
    // area is set by hand.
    item->setContentSize(Size(100, 100));
    item->setPosition(x, y);
    return item;
}

// A touch handler below everything, to see what passes through.
class Floor : public TouchDelegate {
public:
    // Returning true claims the touch. Only the start of a touch is counted, so one tap adds one.
    bool touchBegan(Touch*) override {
        ++reached;
        return true;
    }
    // Adds up over a whole test and is not cleared between taps; a test with several taps compares
    // against an earlier reading or expects the running total.
    int reached = 0;
};

class LayerBasesTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        // A smaller number is asked first, so 1000 puts the floor behind the layers at -129. A
        // count that stays 0 therefore means something above claimed the tap.
        touches()->addTargetedDelegate(&floor, 1000, true);
    }
    // Registered by address, so it lives in the fixture and not in a local of SetUp. GoogleTest
    // builds a new fixture for each test, which starts the count at 0 again.
    Floor floor;
};

// Three taps tell three outcomes apart: a button under the modal layer (0 presses), a button on it
// (1 press) and empty space, which must not fall through to the floor.
TEST_F(LayerBasesTest, ModalLayerRegistersWhenInitialisedAndSwallowsEverything) {
    int screenPresses = 0, ownPresses = 0;
    scene->addChild(Menu::create(button(100, 100, screenPresses), nullptr));
    ModalLayer* modal = ModalLayer::create();
    ASSERT_NE(modal, nullptr);
    EXPECT_TRUE(touches()->isRegistered(modal));  // before it is on the stage
    EXPECT_EQ(touches()->getPriority(modal), -129);
    EXPECT_EQ(modal->getOpacity(), 0);
    EXPECT_EQ(modal->getContentSize(), Director::getInstance()->getWinSize());
    auto* own = Menu::create(button(500, 100, ownPresses), nullptr);
    // The screen's menu keeps its default priority and is blocked by the layer. A menu inside the
    // modal layer needs this explicit priority, or its taps would be claimed in the same way.
    own->setTouchPriority(ModalLayer::kTouchPriority);
    modal->addChild(own);
    // The modal layer is see-through; what it shows is not.
    EXPECT_EQ(own->getDisplayedOpacity(), 255);
    EXPECT_EQ(own->getDisplayedColor(), Color3B::white());
    scene->addChild(modal);
    tap(100, 100);  // the screen's menu below
    tap(500, 100);  // the modal screen's own menu
    tap(800, 500);  // empty space
    EXPECT_EQ(screenPresses, 0);
    EXPECT_EQ(ownPresses, 1);
    EXPECT_EQ(floor.reached, 0);
}

// A modal screen's own backdrop (transparent black, or a dimming) must not reach what is built
// on it: with the engine's cascading colour and opacity the whole screen came out invisible.
TEST_F(LayerBasesTest, ModalLayerDoesNotTintOrFadeItsContent) {
    addFrame("panel.png", 40, 40);
    ModalLayer* layer = ModalLayer::create();
    // With cascading opacity an opaque child would be displayed at 255 * 190 / 255 = 190, so the
    // 255 expected of the panel shows that nothing is passed down.
    layer->setOpacity(190);
    Sprite* panel = createSprite("panel.png");
    layer->addChild(panel);
    scene->addChild(layer);
    testsupport::stepFrames(1);
    EXPECT_EQ(panel->getDisplayedOpacity(), 255);
    EXPECT_EQ(panel->getDisplayedColor(), Color3B::white());
    // The layer must still have its own 190; otherwise the test would also pass if setOpacity did
    // nothing.
    EXPECT_EQ(layer->getDisplayedOpacity(), 190);
}

TEST_F(LayerBasesTest, DialogOverAModalScreenIsAskedFirst) {
    int screenPresses = 0, dialogPresses = 0;
    ModalLayer* screen = ModalLayer::create();
    auto* screenMenu = Menu::create(button(100, 100, screenPresses), nullptr);
    // The same number as the modal layers themselves, so the order of registration decides between
    // this menu and the dialog.
    screenMenu->setTouchPriority(-129);
    screen->addChild(screenMenu);
    scene->addChild(screen);
    // Created after the screen is on the stage, and the order matters: a modal layer registers on
    // creation, and among equals at -129 the later one has to be asked first for the tap at (100,
    // 100) to stop here.
    ModalLayer* dialog = ModalLayer::create();
    auto* dialogMenu = Menu::create(button(500, 100, dialogPresses), nullptr);
    // One below the dialog layer's -129, so the dialog's button is asked before the layer swallows
    // the touch.
    dialogMenu->setTouchPriority(-130);
    dialog->addChild(dialogMenu);
    screen->addChild(dialog);
    tap(100, 100);
    tap(500, 100);
    EXPECT_EQ(screenPresses, 0);
    EXPECT_EQ(dialogPresses, 1);
    // Closing the dialog gives the screen its buttons back.
    dialog->removeFromParent();
    // Leaving the stage drops the registration without a separate call. The tap at (100, 100) that
    // gave 0 presses before now gives 1.
    EXPECT_FALSE(touches()->isRegistered(dialog));
    tap(100, 100);
    EXPECT_EQ(screenPresses, 1);
}

// Registration belongs to creation and not to entering the stage, so a modal layer serves one
// showing: added a second time it is in the scene but blocks nothing, and the tap reaches the
// floor.
TEST_F(LayerBasesTest, ModalLayerIsNotRegisteredAgainAfterLeaving) {
    ModalLayer* modal = ModalLayer::create();
    scene->addChild(modal);
    // Keeps the layer alive while it has no parent; removeFromParent would otherwise give up the
    // scene's reference and could destroy it before it is added again. The release below comes
    // once the scene holds it anew.
    modal->retain();
    modal->removeFromParent();
    scene->addChild(modal);
    modal->release();
    EXPECT_FALSE(touches()->isRegistered(modal));
    tap(10, 10);
    EXPECT_EQ(floor.reached, 1);
}

// The opposite rule to ModalLayer: creation only stores the priority, entering the stage registers
// the layer and leaving it unregisters.
TEST_F(LayerBasesTest, BasicLayerTakesTouchesOnlyWhileOnTheStage) {
    int presses = 0;
    BasicLayer* dialog = BasicLayer::create(-129);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(touches()->isRegistered(dialog));
    EXPECT_EQ(dialog->getWinSize(), Size(960, 640));
    EXPECT_EQ(dialog->getWinCenter(), Vec2(480, 320));
    EXPECT_FLOAT_EQ(dialog->getScaleFactorX(), 1.f);
    auto* menu = Menu::create(button(480, 200, presses), nullptr);
    menu->setTouchPriority(-130);  // one below the dialog, as its button menu is
    dialog->addChild(menu);
    scene->addChild(dialog);
    EXPECT_EQ(touches()->getPriority(dialog), -129);
    // The first tap goes to the menu at -130; the second misses the button and is swallowed by the
    // dialog at -129. The same second tap reaches the floor once the dialog is gone.
    tap(480, 200);
    tap(10, 10);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(floor.reached, 0);
    dialog->removeFromParent();
    tap(10, 10);
    EXPECT_EQ(floor.reached, 1);
}

TEST_F(LayerBasesTest, BasicLayerFindsPicturesByName) {
    // One picture is registered as a sprite frame and the other as a plain texture, so both ways
    // of finding a name are tried.
    addFrame("dialog_box.png", 300, 200);
    addTexture("plain.png", 40, 40);
    BasicLayer* dialog = BasicLayer::create(-128);
    // Must exist before the first lookup, since it is there to catch what that call logs.
    testsupport::LogCapture log;
    EXPECT_EQ(dialog->getSprite(""), nullptr);
    EXPECT_FALSE(log.contains("Assert failed"));
    Sprite* box = dialog->getSprite("dialog_box.png");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getContentSize(), Size(300, 200));
    Sprite* plain = dialog->getSprite("plain.png");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->inspectFrameName(), "plain.png");
}

// --- MaskLayer ------------------------------------------------------------------------

class MaskLayerTest : public LayerBasesTest {
protected:
    void SetUp() override {
        // The base goes first: it prepares the scene the mask is added to and puts the floor
        // beneath it.
        LayerBasesTest::SetUp();
        mask = MaskLayer::create();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use the mask
        // without checking it again.
        ASSERT_NE(mask, nullptr);
        scene->addChild(mask, 10000);
    }
    MaskLayer* mask = nullptr;
};

TEST_F(MaskLayerTest, BuildsItsTree) {
    LabelTTF* hint = mask->getHintLabel();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getString(), "LEFT");
    EXPECT_EQ(hint->getFontName(), "");
    EXPECT_FLOAT_EQ(hint->getFontSize(), 30.f);
    EXPECT_EQ(hint->getParent(), mask);
    EXPECT_EQ(hint->getZOrder(), 10);
    ClippingNode* clipper = mask->getClipper();
    EXPECT_EQ(clipper->getParent(), mask);
    // Below the hint's 10, so the text is drawn over the dark cover and not darkened by it.
    EXPECT_EQ(clipper->getZOrder(), 1);
    // Inverted clipping shows the cover everywhere except inside the stencil, which is what leaves
    // the hole bright.
    EXPECT_TRUE(clipper->isInverted());
    EXPECT_FLOAT_EQ(clipper->getAlphaThreshold(), 1000.5f);
    LayerColor* cover = mask->getDarkCover();
    EXPECT_EQ(cover->getParent(), clipper);
    EXPECT_EQ(cover->getColor(), Color3B(0, 0, 0));
    // 190 of 255 is about three quarters black, so the game stays faintly visible under the mask.
    EXPECT_EQ(cover->getOpacity(), 190);
    EXPECT_EQ(cover->getContentSize(), Size(960, 640));
    Node* stencil = clipper->getStencil();
    ASSERT_NE(stencil, nullptr);
    EXPECT_EQ(stencil->getPosition(), Vec2(0, 0));
    EXPECT_EQ(mask->getStencilDrawing()->getParent(), stencil);
    EXPECT_EQ(touches()->getPriority(mask), -129);
}

TEST_F(MaskLayerTest, EveryTouchIsClaimedBeforeTheFirstHole) {
    tap(480, 320);
    tap(0, 0);
    EXPECT_EQ(floor.reached, 0);
    // Only points nearer than the radius pass, so a radius of 0 lets none through.
    EXPECT_FLOAT_EQ(mask->getHoleRadius(), 0.f);
}

// The edge itself is blocked: with r = 70, a tap 69 from the centre passes, while one at exactly
// 70 or at 71 is claimed by the mask.
TEST_F(MaskLayerTest, HoleBoundary) {
    const Vec2 c(132, 190);
    const float r = 70;
    mask->drawCircle(r, c);
    struct Case {
        const char* name;
        Vec2 at;
        bool passes;
    };
    const Case cases[] = {
        {"centre", c, true},
        {"r - 1 to the right", c + Vec2(r - 1, 0), true},
        {"r - 1 below", c + Vec2(0, -(r - 1)), true},
        {"exactly r", c + Vec2(r, 0), false},
        {"exactly r above", c + Vec2(0, r), false},
        {"beyond", c + Vec2(r + 1, 0), false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The floor's count runs on through all cases, so each case looks only at its own
        // difference.
        const int before = floor.reached;
        tap(k.at.x, k.at.y);
        EXPECT_EQ(floor.reached - before, k.passes ? 1 : 0);
    }
}

// A long hint over a hole near either edge stays wholly on the screen, above the hole; one
// wider than the screen shrinks to fit.
TEST_F(MaskLayerTest, ALongHintNearAnEdgeStaysOnTheScreen) {
    const float screen = engine::Director::getInstance()->getWinSize().width;
    LabelTTF* hint = mask->getHintLabel();
    struct Case {
        const char* name;
        std::string text;
        Vec2 centre;
    };
    const Case cases[] = {
        {"right edge", "Power is full: tap the power button for a super hit!", Vec2(screen - 60, 300)},
        {"left edge", "Tap to move left", Vec2(64, 145)},
        {"wider than the screen", std::string(200, 'W'), Vec2(screen / 2, 145)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        mask->setString(k.text);
        mask->drawCircle(70, k.centre);
        // The content size is unscaled, so the scale has to be multiplied in for a shrunken hint.
        // Over the right-hand hole only 60 points remain to the edge, so a hint wider than 120 has
        // to move left.
        const float half = hint->getContentSize().width * hint->getScaleX() / 2;
        // An empty hint would satisfy both edge checks without proving anything.
        EXPECT_GT(hint->getContentSize().width, 0.f);
        EXPECT_GE(hint->getPosition().x - half, 0.f);
        EXPECT_LE(hint->getPosition().x + half, screen);
        EXPECT_FLOAT_EQ(hint->getPosition().y, k.centre.y + 100);
    }
    // Text changed after the hole: placed again.
    mask->drawCircle(70, Vec2(screen - 60, 300));
    mask->setString("Short");
    EXPECT_FLOAT_EQ(hint->getScaleX(), 1.f);
    // Neither the shift nor the shrinking made for the 200 letters may remain: the short text is
    // back at full scale, centred over the hole.
    EXPECT_FLOAT_EQ(hint->getPosition().x, screen - 60);
}

TEST_F(MaskLayerTest, DrawCircleBuildsTheStencilAndMovesTheHint) {
    mask->drawCircle(70, Vec2(300, 150));
    EXPECT_EQ(mask->getHintLabel()->getPosition(), Vec2(300, 250));
    // A reference to the drawing's own list and not a copy, so its size is saved in once before
    // the second circle is drawn; v.size() read afterwards would be compared with itself.
    const std::vector<Vertex>& v = mask->getStencilDrawing()->getLocalVertices();
    ASSERT_GE(v.size(), static_cast<size_t>(MaskLayer::kVertexCount));
    // The fan's outline: vertex 0 at angle 0, vertex 250 a quarter turn on.
    EXPECT_NEAR(v[0].position.x, 370, 1e-3);
    EXPECT_NEAR(v[0].position.y, 150, 1e-3);
    EXPECT_NEAR(v[250].position.x, 300, 1e-2);
    EXPECT_NEAR(v[250].position.y, 220, 1e-2);
    for (const Vertex& vertex : v) EXPECT_EQ(vertex.color.a, 0);
    // A new hole replaces the old one.
    const size_t once = v.size();
    mask->drawCircle(40, Vec2(800, 100));
    // An appended circle would raise the count above the saved one; an equal count shows that the
    // old outline was cleared.
    EXPECT_EQ(mask->getStencilDrawing()->getLocalVertices().size(), once);
    EXPECT_FLOAT_EQ(mask->getHoleRadius(), 40.f);
    EXPECT_EQ(mask->getHoleCentre(), Vec2(800, 100));
    mask->setString("t_right");
    EXPECT_EQ(mask->getHintLabel()->getString(), "t_right");
}

// Hiding affects the cover and the hint but not the layer, which goes on taking touches. Even the
// centre of the hole is blocked meanwhile, and the hole is kept, so showing the mask again needs
// no new drawCircle.
TEST_F(MaskLayerTest, HiddenMaskClaimsEveryTouchAndDrawsNothing) {
    mask->drawCircle(70, Vec2(132, 190));
    mask->setVisible(false);
    EXPECT_TRUE(mask->isVisible());  // the layer itself stays
    EXPECT_FALSE(mask->getDarkCover()->isVisible());
    EXPECT_FALSE(mask->getHintLabel()->isVisible());
    tap(132, 190);
    EXPECT_EQ(floor.reached, 0);
    mask->setVisible(true);
    tap(132, 190);
    EXPECT_EQ(floor.reached, 1);
}

}  // namespace
