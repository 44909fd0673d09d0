// MenuFocusTest.cpp: menus by keyboard and gamepad: arrows go to the nearest item that way
// across the menus a finger could reach, the focus presses items as a tap does, follows the
// screens as they come and go, draws its frame, and a click lands through the show-all fit of
// a resized view.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/render/GLView.h"
#include "engine/nodes/Layer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuFocus.h"
#include "engine/ui/MenuItem.h"
#include "engine/render/NullRenderer.h"
#include "engine/nodes/Scene.h"
#include "engine/input/TouchDispatcher.h"
#include "support/SceneTestHelpers.h"

using namespace engine;

namespace {

std::vector<std::string> g_events;

MenuItem* probe(const std::string& name, float x, float y) {
    MenuItem* item = MenuItem::create([name](Ref*) { g_events.push_back(name + ".fire"); });
    item->setContentSize(Size(100, 50));
    item->setPosition(x, y);
    return item;
}

class MenuFocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = testsupport::runFreshScene();
        g_events.clear();
    }
    void TearDown() override { Director::getInstance()->reset(); }
    MenuFocus* focus() { return Director::getInstance()->getMenuFocus(); }
    Scene* scene = nullptr;
};

// A screen like the main menu: a big sign in the middle, a column of small buttons at the
// right, one at the bottom left; and, in a second menu, a 3 x 2 grid of boxes with one
// disabled and one hidden. A walk of arrows from the first item, step by step: what lies
// straight ahead wins however far (right of the grid's top row is the top right button);
// an item off on a diagonal counts (below the sign is the button at the bottom left), one
// lying mostly to the side does not (left of the grid's first box is nothing).
TEST_F(MenuFocusTest, ArrowsGoToTheNearestItemThatWay) {
    MenuItem* start = probe("start", 568, 320);
    start->setContentSize(Size(220, 160));
    MenuItem* sound = probe("sound", 900, 560);
    MenuItem* help = probe("help", 900, 440);
    MenuItem* rate = probe("rate", 900, 320);
    MenuItem* cup = probe("cup", 171, 113);
    MenuItem* g1 = probe("g1", 300, 560);
    MenuItem* g2 = probe("g2", 420, 560);
    MenuItem* off = probe("off", 540, 560);
    MenuItem* g4 = probe("g4", 300, 460);
    MenuItem* hidden = probe("hidden", 420, 460);
    MenuItem* g6 = probe("g6", 540, 460);
    for (MenuItem* i : {sound, help, rate, cup, g1, g2, off, g4, hidden, g6}) i->setContentSize(Size(80, 60));
    off->setEnabled(false);
    hidden->setVisible(false);
    // Two menus of one screen: the focus crosses from one to the other.
    scene->addChild(Menu::create(start, sound, help, rate, cup, nullptr));
    scene->addChild(Menu::create(g1, g2, off, g4, hidden, g6, nullptr));
    testsupport::stepFrames();

    // The first key only shows the focus, on the first item of the menu a touch tries first
    // (the one added last).
    EXPECT_FALSE(focus()->isShown());
    ASSERT_TRUE(focus()->move(FocusDirection::Down));
    EXPECT_EQ(focus()->focusedItem(), g1);

    const FocusDirection U = FocusDirection::Up, D = FocusDirection::Down, L = FocusDirection::Left,
                         R = FocusDirection::Right;
    const struct Step {
        FocusDirection way;
        MenuItem* to;
    } walk[] = {{R, g2},    {R, sound}, {D, help}, {D, rate},  {L, start}, {U, g6},    {L, g4},
                {U, g1},    {L, g1},    {D, g4},   {D, start}, {D, cup},   {U, g4},    {D, start},
                {R, rate},  {U, help},  {U, sound}, {U, sound}, {L, g2},   {D, start}, {D, cup},
                {R, start}};
    int n = 0;
    for (const Step& step : walk) {
        SCOPED_TRACE("step " + std::to_string(++n));
        EXPECT_TRUE(focus()->move(step.way));
        ASSERT_NE(focus()->focusedItem(), nullptr);
        EXPECT_EQ(focus()->focusedItem(), step.to) << "at " << focus()->focusedItem()->getPositionX() << ","
                                                   << focus()->focusedItem()->getPositionY();
    }
    focus()->activate();
    EXPECT_EQ(g_events, (std::vector<std::string>{"start.fire"}));
}

// Two items, the focus on the first: whether an arrow goes to the second, by where it lies.
// The equipment screen's odd jumps are here: Right from the play button in the bottom right
// corner went to the close button in the top right one, Up from the top tab on the left to
// the same close button on the far right.
TEST_F(MenuFocusTest, AnArrowGoesOnlyToWhatLiesThatWay) {
    const FocusDirection U = FocusDirection::Up, D = FocusDirection::Down, L = FocusDirection::Left,
                         R = FocusDirection::Right;
    const struct Case {
        const char* what;
        Rect from, to;
        FocusDirection way;
        bool moves;
    } cases[] = {
        {"play to close, right", Rect(805, 4, 150, 76), Rect(874, 554, 72, 72), R, false},
        {"play to close, up", Rect(805, 4, 150, 76), Rect(874, 554, 72, 72), U, true},
        {"top tab to close, up", Rect(52, 426, 104, 104), Rect(874, 554, 72, 72), U, false},
        {"top tab to close, right", Rect(52, 426, 104, 104), Rect(874, 554, 72, 72), R, true},
        {"top row's last cell to close, right", Rect(813, 373, 84, 84), Rect(874, 554, 72, 72), R, false},
        {"straight ahead, however far", Rect(0, 300, 50, 50), Rect(850, 340, 50, 50), R, true},
        {"behind", Rect(500, 300, 50, 50), Rect(400, 300, 50, 50), R, false},
        {"off on a diagonal, nothing nearer", Rect(500, 300, 50, 50), Rect(700, 420, 50, 50), U, true},
        {"mostly sideways", Rect(500, 300, 50, 50), Rect(800, 400, 50, 50), U, false},
        {"a sign to a corner button below", Rect(458, 240, 220, 160), Rect(131, 83, 80, 60), D, true},
        {"a grid cell to a button far below", Rect(260, 530, 80, 60), Rect(131, 83, 80, 60), L, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene* fresh = testsupport::runFreshScene();
        MenuItem* from = probe("from", 0, 0);
        MenuItem* to = probe("to", 0, 0);
        for (auto [item, r] : {std::pair{from, c.from}, std::pair{to, c.to}}) {
            item->setContentSize(r.size);
            item->setPosition(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
        }
        Menu* menu = Menu::create(from, to, nullptr);
        menu->setFocusStart(from);
        fresh->addChild(menu);
        testsupport::stepFrames();
        focus()->move(D);  // shows the focus, on `from`
        ASSERT_EQ(focus()->focusedItem(), from);
        EXPECT_TRUE(focus()->move(c.way));
        EXPECT_EQ(focus()->focusedItem(), c.moves ? to : from);
    }
}

TEST_F(MenuFocusTest, ActivationIsATapAndTheMouseHidesTheFocus) {
    std::vector<std::string> states;
    MenuItem* item = probe("x", 200, 200);
    item->setCallback([&](Ref* sender) {
        states.push_back(static_cast<MenuItem*>(sender)->isSelected() ? "selected" : "unselected");
    });
    scene->addChild(Menu::create(item, nullptr));
    testsupport::stepFrames();
    // Enter with the focus hidden shows it and presses nothing.
    EXPECT_TRUE(focus()->activate());
    EXPECT_TRUE(states.empty());
    EXPECT_TRUE(focus()->activate());
    // The callback fires once, with the item already unselected, as after a finger lifts.
    EXPECT_EQ(states, (std::vector<std::string>{"unselected"}));
    focus()->hide();
    EXPECT_FALSE(focus()->isShown());
    EXPECT_TRUE(focus()->activate());
    EXPECT_EQ(states.size(), 1u);
    EXPECT_EQ(focus()->focusedItem(), item);  // shown again on the same item
}

// What a key reaches is what a finger reaches: every menu of the screen in front, none below
// a screen that claims every touch, none that is switched off for keys, nothing while touches
// are held back; and the focus follows the screens as they come and go.
class ModalProbe : public Layer {
public:
    static ModalProbe* create() {
        auto* l = new ModalProbe();
        l->init();
        l->setTouchMode(TouchMode::OneByOne);
        l->setTouchPriority(Menu::kDefaultTouchPriority - 1);
        l->setSwallowsTouches(true);
        l->setTouchEnabled(true);
        l->autorelease();
        return l;
    }
    bool touchBegan(Touch*) override { return true; }
    bool claimsEveryTouch() const override { return true; }
};

TEST_F(MenuFocusTest, ReachesWhatAFingerReachesAndFollowsTheScreens) {
    MenuItem* below1 = probe("below1", 100, 100);
    Menu* below = Menu::create(below1, probe("below2", 300, 100), nullptr);
    Menu* hud = Menu::create(probe("hud", 600, 100), nullptr);
    hud->setKeyboardFocusable(false);  // a screen with keys of its own
    scene->addChild(below);
    scene->addChild(hud);
    testsupport::stepFrames();
    EXPECT_EQ(focus()->reachableMenus(), std::vector<Menu*>{below});
    ASSERT_TRUE(focus()->move(FocusDirection::Right));  // shows it
    focus()->move(FocusDirection::Right);
    focus()->move(FocusDirection::Right);  // no further: "hud" is not for keys
    focus()->activate();
    EXPECT_EQ(g_events, (std::vector<std::string>{"below2.fire"}));

    // A modal screen over it: only its own menu, starting on the item it names, shown at once
    // because the keys are in use.
    ModalProbe* dialog = ModalProbe::create();
    MenuItem* no = probe("no", 400, 300);
    MenuItem* yes = probe("yes", 600, 300);
    Menu* buttons = Menu::create(no, yes, nullptr);
    buttons->setTouchPriority(Menu::kDefaultTouchPriority - 1);
    buttons->setFocusStart(yes);
    dialog->addChild(buttons);
    scene->addChild(dialog);
    testsupport::stepFrames();
    EXPECT_EQ(focus()->reachableMenus(), std::vector<Menu*>{buttons});
    EXPECT_EQ(focus()->focusedItem(), yes);
    focus()->move(FocusDirection::Left);
    focus()->move(FocusDirection::Down);  // nothing below the dialog's row can be reached
    EXPECT_EQ(focus()->focusedItem(), no);
    // Its menu switched off (buttons flying in): nothing is reached, the keys are not taken.
    buttons->setEnabled(false);
    EXPECT_EQ(focus()->focusedItem(), nullptr);
    EXPECT_FALSE(focus()->move(FocusDirection::Up));
    buttons->setEnabled(true);

    // Gone, the focus goes back below, to the item it was on, shown at once.
    dialog->removeFromParentAndCleanup(true);
    testsupport::stepFrames();
    EXPECT_EQ(focus()->focusedItem(), below->getChildren()[1]);
    // The mouse hides it; a screen coming up then starts hidden until a key.
    focus()->hide();
    ModalProbe* second = ModalProbe::create();
    Menu* lone = Menu::create(probe("lone", 500, 500), nullptr);
    lone->setTouchPriority(Menu::kDefaultTouchPriority - 1);
    second->addChild(lone);
    scene->addChild(second);
    testsupport::stepFrames();
    EXPECT_FALSE(focus()->isShown());
    focus()->activate();
    EXPECT_TRUE(focus()->isShown());
    EXPECT_EQ(g_events.size(), 1u);  // that key showed the focus and pressed nothing
    second->removeFromParentAndCleanup(true);
    testsupport::stepFrames();

    // An item off the screen (a scrolled-away page) cannot be focused.
    below1->setPosition(3100, 100);
    for (int i = 0; i < 4; ++i) focus()->move(static_cast<FocusDirection>(i));
    EXPECT_EQ(focus()->focusedItem()->getPositionX(), 300.f);

    // While touches are held back (a scene change), no menu takes the keys either.
    Director::getInstance()->getTouchDispatcher()->setDispatchEvents(false);
    EXPECT_EQ(focus()->topmostMenu(), nullptr);
    EXPECT_FALSE(focus()->activate());
    Director::getInstance()->getTouchDispatcher()->setDispatchEvents(true);
    EXPECT_EQ(focus()->topmostMenu(), below);

    // No menu at all: the keys are not taken.
    below->removeFromParentAndCleanup(true);
    testsupport::stepFrames();
    EXPECT_FALSE(focus()->move(FocusDirection::Up));
    EXPECT_FALSE(focus()->activate());
}

TEST_F(MenuFocusTest, TheFocusFrameIsDrawnAroundTheItem) {
    auto* recorder = new NullRenderer();
    Director::getInstance()->setRenderer(std::unique_ptr<Renderer>(recorder));
    scene->addChild(Menu::create(probe("a", 500, 300), nullptr));
    testsupport::stepFrames();
    const unsigned plain = recorder->lastFrameStats().triangles;
    focus()->move(FocusDirection::Down);
    testsupport::stepFrames();
    // Two frames of four bars each, two triangles a bar.
    EXPECT_EQ(recorder->lastFrameStats().triangles, plain + 16);
    focus()->hide();
    testsupport::stepFrames();
    EXPECT_EQ(recorder->lastFrameStats().triangles, plain);
    Director::getInstance()->setRenderer(nullptr);
}

// A button in a corner of the window (the play buttons sit 4 points from the bottom and
// right edges): the frame runs along the edges, not off the window, and still frames it.
TEST_F(MenuFocusTest, TheFocusFrameStaysInsideTheWindow) {
    auto* recorder = new NullRenderer();
    recorder->setRecording(true);
    Director::getInstance()->setRenderer(std::unique_ptr<Renderer>(recorder));
    const Size win = Director::getInstance()->getWinSize();
    MenuItem* play = probe("play", win.width - 80, 42);
    play->setContentSize(Size(150, 76));
    scene->addChild(Menu::create(play, nullptr));
    testsupport::stepFrames();
    const size_t plain = recorder->lastFrameCalls().size();
    focus()->move(FocusDirection::Down);
    testsupport::stepFrames();
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    const std::vector<NullRenderer::DrawCall>& calls = recorder->lastFrameCalls();
    ASSERT_GT(calls.size(), plain);
    for (size_t i = plain; i < calls.size(); ++i)
        for (const auto& v : calls[i].vertices) {
            minX = std::min(minX, v.position.x);
            maxX = std::max(maxX, v.position.x);
            minY = std::min(minY, v.position.y);
            maxY = std::max(maxY, v.position.y);
        }
    EXPECT_GE(minY, 0.f);
    EXPECT_LE(maxX, win.width);
    // Around the button on the open sides as before: 7 points out.
    EXPECT_FLOAT_EQ(minX, win.width - 80 - 75 - 7);
    EXPECT_FLOAT_EQ(maxY, 42 + 38 + 7);
    Director::getInstance()->setRenderer(nullptr);
}

TEST_F(MenuFocusTest, AClickOnAResizedViewLandsThroughTheFit) {
    GLView view(Size(1136, 640));
    view.setDesignResolutionSize(1136, 640, ResolutionPolicy::ShowAll);
    Director::getInstance()->setOpenGLView(&view);
    scene->addChild(Menu::create(probe("button", 1036, 460), nullptr));
    testsupport::stepFrames();
    struct Case {
        float w, h;
    };
    for (const Case& c : {Case{800, 600}, Case{1920, 1080}, Case{1280, 800}, Case{500, 900}}) {
        SCOPED_TRACE(std::to_string(int(c.w)) + "x" + std::to_string(int(c.h)));
        view.setFrameSize(Size(c.w, c.h));
        const float s = std::min(c.w / 1136.f, c.h / 640.f);
        const Rect& vp = view.getViewportRect();
        EXPECT_NEAR(vp.size.width, 1136.f * s, 0.01f);
        EXPECT_NEAR(vp.origin.x, (c.w - 1136.f * s) / 2, 0.01f);
        EXPECT_NEAR(vp.origin.y, (c.h - 640.f * s) / 2, 0.01f);
        // The button's centre in window pixels (origin top-left).
        const Vec2 at(vp.origin.x + 1036.f * s, c.h - (vp.origin.y + 460.f * s));
        g_events.clear();
        const TouchPoint p{7, at};
        Director::getInstance()->getTouchDispatcher()->touchesBegan(&p, 1);
        Director::getInstance()->getTouchDispatcher()->touchesEnded(&p, 1);
        EXPECT_EQ(g_events, (std::vector<std::string>{"button.fire"}));
        // Just outside its left edge nothing is pressed.
        const TouchPoint miss{8, Vec2(at.x - 52.f * s, at.y)};
        Director::getInstance()->getTouchDispatcher()->touchesBegan(&miss, 1);
        Director::getInstance()->getTouchDispatcher()->touchesEnded(&miss, 1);
        EXPECT_EQ(g_events.size(), 1u);
    }
    Director::getInstance()->setOpenGLView(nullptr);
}

}  // namespace
