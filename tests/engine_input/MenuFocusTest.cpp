// MenuFocusTest.cpp: menus by keyboard and gamepad: the focus walks the enabled, visible
// items of the topmost menu in order, presses them as a tap does, follows the menu on top,
// draws its frame, and a click lands through the show-all fit of a resized view.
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

TEST_F(MenuFocusTest, ReachesAndPressesEveryItemInOrderSkippingDisabledAndHidden) {
    MenuItem* a = probe("a", 100, 100);
    MenuItem* off = probe("off", 100, 200);
    MenuItem* b = probe("b", 100, 300);
    MenuItem* hidden = probe("hidden", 100, 400);
    MenuItem* c = probe("c", 100, 500);
    off->setEnabled(false);
    hidden->setVisible(false);
    scene->addChild(Menu::create(a, off, b, hidden, c, nullptr));
    testsupport::stepFrames();

    EXPECT_FALSE(focus()->isShown());
    // The first key only shows the focus, on the first item.
    ASSERT_TRUE(focus()->move(1));
    EXPECT_EQ(focus()->focusedItem(), a);
    const std::vector<MenuItem*> expected = {a, b, c};
    std::vector<MenuItem*> reached;
    for (int i = 0; i < 3; ++i) {
        reached.push_back(focus()->focusedItem());
        ASSERT_TRUE(focus()->activate());
        focus()->move(1);
    }
    EXPECT_EQ(reached, expected);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.fire", "b.fire", "c.fire"}));
    // Past the last item it wraps round to the first; backwards from the first to the last.
    EXPECT_EQ(focus()->focusedItem(), a);
    focus()->move(-1);
    EXPECT_EQ(focus()->focusedItem(), c);
    // An item switched off under the focus gives it up to the first item, shown at the next key.
    c->setEnabled(false);
    EXPECT_EQ(focus()->focusedItem(), nullptr);
    focus()->activate();
    EXPECT_EQ(focus()->focusedItem(), a);
    EXPECT_EQ(g_events.size(), 3u);  // that key showed the focus and pressed nothing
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

TEST_F(MenuFocusTest, FollowsTheTopmostMenuThatWouldTakeATouch) {
    Menu* below = Menu::create(probe("below", 100, 100), nullptr);
    scene->addChild(below);
    testsupport::stepFrames();
    ASSERT_TRUE(focus()->move(1));
    EXPECT_EQ(focus()->focusedMenu(), below);

    // A dialog's menu at a stronger priority takes the focus, as it would take a touch.
    Layer* dialog = Layer::create();
    Menu* top = Menu::create(probe("top1", 300, 100), probe("top2", 300, 200), nullptr);
    top->setTouchPriority(Menu::kDefaultTouchPriority - 1);
    dialog->addChild(top);
    scene->addChild(dialog);
    testsupport::stepFrames();
    EXPECT_EQ(focus()->topmostMenu(), top);
    EXPECT_FALSE(focus()->isShown());  // moved to another menu: hidden until the next key
    focus()->move(1);
    focus()->move(1);
    focus()->activate();
    EXPECT_EQ(g_events, (std::vector<std::string>{"top2.fire"}));

    // Hidden, disabled or gone, the dialog hands the focus back to the menu below.
    dialog->setVisible(false);
    EXPECT_EQ(focus()->topmostMenu(), below);
    dialog->setVisible(true);
    top->setEnabled(false);
    EXPECT_EQ(focus()->topmostMenu(), below);
    top->setEnabled(true);
    dialog->removeFromParentAndCleanup(true);
    testsupport::stepFrames();
    EXPECT_EQ(focus()->topmostMenu(), below);
    focus()->activate();
    focus()->activate();
    EXPECT_EQ(g_events.back(), "below.fire");

    // While touches are held back (a scene change), no menu takes the keys either.
    Director::getInstance()->getTouchDispatcher()->setDispatchEvents(false);
    EXPECT_EQ(focus()->topmostMenu(), nullptr);
    EXPECT_FALSE(focus()->activate());
    Director::getInstance()->getTouchDispatcher()->setDispatchEvents(true);
    EXPECT_EQ(focus()->topmostMenu(), below);

    // No menu at all: the keys are not taken.
    below->removeFromParentAndCleanup(true);
    testsupport::stepFrames();
    EXPECT_FALSE(focus()->move(1));
    EXPECT_FALSE(focus()->activate());
}

TEST_F(MenuFocusTest, TheFocusFrameIsDrawnAroundTheItem) {
    auto* recorder = new NullRenderer();
    Director::getInstance()->setRenderer(std::unique_ptr<Renderer>(recorder));
    scene->addChild(Menu::create(probe("a", 500, 300), nullptr));
    testsupport::stepFrames();
    const unsigned plain = recorder->lastFrameStats().triangles;
    focus()->move(1);
    testsupport::stepFrames();
    // Two frames of four bars each, two triangles a bar.
    EXPECT_EQ(recorder->lastFrameStats().triangles, plain + 16);
    focus()->hide();
    testsupport::stepFrames();
    EXPECT_EQ(recorder->lastFrameStats().triangles, plain);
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
