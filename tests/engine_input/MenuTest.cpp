// MenuTest.cpp: menus as touch handlers (priority, order, swallowing, who takes a touch)
// and the press semantics of plain, sprite and toggle items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/MenuItemToggle.h"
#include "engine/nodes/Scene.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "support/SceneTestHelpers.h"
#include "support/TestSupport.h"

using namespace engine;
using testsupport::tap;
using testsupport::touchDown;
using testsupport::touchMove;
using testsupport::touchUp;

namespace {

// Sends taps, slides and several fingers at menus in a running scene and compares what the items
// and layers append to this shared log. The dispatcher asks the registered menus and layers by
// priority, lower numbers first; a menu that takes a touch selects the item under the finger,
// moves the selection along with it, and on the lift unselects the item and then activates it.
// Layers that swallow touches play the modal screens and show which touches a menu passed on. The
// last tests turn to sprite and toggle items, often calling them directly without a menu, to check
// their looks, index and callbacks.
std::vector<std::string> g_events;

// A 100 x 50 item centred at (x, y) that records its selection and activation.
class ProbeItem : public MenuItem {
public:
    static ProbeItem* create(const std::string& name, float x, float y) {
        auto* item = new ProbeItem();
        item->name_ = name;
        // The name is captured by value because the callback runs long after this function's
        // argument is gone.
        item->initWithCallback([name](Ref*) { g_events.push_back(name + ".fire"); });
        item->setContentSize(Size(100, 50));
        item->setPosition(x, y);
        item->autorelease();
        return item;
    }
    void selected() override {
        // The base class goes first so that the selected state is really kept; a test below reads
        // it back through isSelected().
        MenuItem::selected();
        g_events.push_back(name_ + ".sel");
    }
    void unselected() override {
        MenuItem::unselected();
        g_events.push_back(name_ + ".unsel");
    }

private:
    std::string name_;
};

// Claims every touch at its priority, as a modal screen does.
class Swallower : public Layer {
public:
    // Touch mode and swallowing are left at the layer's defaults, and the tests depend on those
    // being one finger at a time and swallowing.
    static Swallower* create(int priority) {
        auto* l = new Swallower();
        l->init();
        l->setTouchPriority(priority);
        l->setTouchEnabled(true);
        l->autorelease();
        return l;
    }
    bool touchBegan(Touch*) override {
        g_events.push_back("modal.began");
        return true;
    }
};

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = testsupport::runFreshScene();
        g_events.clear();
    }
    // Clears the shared Director, so menus and touches left by one test cannot take input in the
    // next.
    void TearDown() override { Director::getInstance()->reset(); }
    TouchDispatcher* touches() { return Director::getInstance()->getTouchDispatcher(); }
    Scene* scene = nullptr;
};

using Events = std::vector<std::string>;

TEST_F(MenuTest, RegistersOnEntryAtTheDefaultPriorityUnlessTheOwnerChoseOne) {
    auto* plain = Menu::create(ProbeItem::create("a", 100, 100), nullptr);
    auto* custom = Menu::create(ProbeItem::create("b", 100, 100), nullptr);
    // Chosen before the menu enters the stage; entering must register it at this value and not put
    // the default back.
    custom->setTouchPriority(-130);
    EXPECT_FALSE(touches()->isRegistered(plain));
    scene->addChild(plain);
    scene->addChild(custom);
    EXPECT_EQ(touches()->getPriority(plain), Menu::kDefaultTouchPriority);
    EXPECT_EQ(touches()->getPriority(custom), -130);
    // Pins the number itself, because tests here place layers around it with literals: -129 is
    // asked before a default menu, 0 after it.
    EXPECT_EQ(Menu::kDefaultTouchPriority, -128);
    plain->removeFromParent();
    EXPECT_FALSE(touches()->isRegistered(plain));
}

TEST_F(MenuTest, TapPressesAndFiresTheItemUnderTheFinger) {
    auto* menu = Menu::create(ProbeItem::create("a", 100, 100), ProbeItem::create("b", 300, 100), nullptr);
    scene->addChild(menu);
    touchDown(1, 300, 110);
    EXPECT_EQ(menu->getState(), Menu::State::TrackingTouch);
    touchUp(1, 300, 110);
    // The item is unselected before it fires, so a callback sees it already released.
    EXPECT_EQ(g_events, (Events{"b.sel", "b.unsel", "b.fire"}));
    EXPECT_EQ(menu->getState(), Menu::State::Waiting);
}

TEST_F(MenuTest, EdgesOfAnItemCountAndSliding) {
    auto* menu = Menu::create(ProbeItem::create("a", 100, 100), ProbeItem::create("b", 300, 100), nullptr);
    scene->addChild(menu);
    // "a" spans x 50..150, y 75..125, edges included.
    tap(50, 75);
    // Half a point past the right edge at 150, so it adds nothing; the three events below all come
    // from the tap on the corner (50, 75).
    tap(150.5f, 100);
    EXPECT_EQ(g_events, (Events{"a.sel", "a.unsel", "a.fire"}));
    g_events.clear();
    // Slide from a onto b: the selection follows, b fires.
    touchDown(1, 100, 100);
    touchMove(1, 290, 100);
    touchUp(1, 290, 100);
    EXPECT_EQ(g_events, (Events{"a.sel", "a.unsel", "b.sel", "b.unsel", "b.fire"}));
    g_events.clear();
    // Slide off into empty space: nothing fires.
    touchDown(1, 100, 100);
    // Clear of both items, which end at y 125. The move already unselects a, so the lift finds no
    // selected item to fire.
    touchMove(1, 200, 300);
    touchUp(1, 200, 300);
    EXPECT_EQ(g_events, (Events{"a.sel", "a.unsel"}));
}

TEST_F(MenuTest, WhatKeepsAMenuFromTakingATouch) {
    struct Case {
        const char* name;
        // A plain function pointer is enough since the lambdas capture nothing. Each one is handed
        // all three nodes and changes just the one its case is about.
        void (*setup)(Menu* menu, Layer* holder, MenuItem* item);
    };
    const Case cases[] = {
        {"menu disabled", [](Menu* m, Layer*, MenuItem*) { m->setEnabled(false); }},
        {"menu hidden", [](Menu* m, Layer*, MenuItem*) { m->setVisible(false); }},
        {"ancestor hidden", [](Menu*, Layer* h, MenuItem*) { h->setVisible(false); }},
        {"item disabled", [](Menu*, Layer*, MenuItem* i) { i->setEnabled(false); }},
        {"item hidden", [](Menu*, Layer*, MenuItem* i) { i->setVisible(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* holder = Layer::create();
        auto* inner = Layer::create();  // the hidden ancestor may be any level up
        auto* item = ProbeItem::create("a", 100, 100);
        auto* menu = Menu::create(item, nullptr);
        holder->addChild(inner);
        inner->addChild(menu);
        scene->addChild(holder);
        // At priority 0 it is asked after the menu at -128, so it logs only when the menu has let
        // the touch go.
        auto* below = Swallower::create(0);
        scene->addChild(below);
        // Applied once everything is on the stage and registered, so the refusal has to come from
        // the state at the time of the touch.
        c.setup(menu, holder, item);
        g_events.clear();
        tap(100, 100);
        EXPECT_EQ(g_events, (Events{"modal.began"}));  // passed on, not swallowed
        // Takes this case's nodes off the stage; otherwise they would still be registered and
        // could answer the next case's tap.
        holder->removeFromParent();
        below->removeFromParent();
    }
}

TEST_F(MenuTest, LaterMenuAtTheSamePriorityIsAskedFirstAndSwallows) {
    auto* first = Menu::create(ProbeItem::create("first", 100, 100), nullptr);
    auto* second = Menu::create(ProbeItem::create("second", 100, 100), nullptr);
    scene->addChild(first);
    scene->addChild(second);
    // Both items cover the same rectangle at the same priority. The second menu entered later, is
    // asked first and swallows the touch, so "first" never appears.
    tap(100, 100);
    EXPECT_EQ(g_events, (Events{"second.sel", "second.unsel", "second.fire"}));
}

TEST_F(MenuTest, ModalLayerOverAMenuTakesItsTouchesButNotThoseOfItsOwnMenu) {
    auto* screenMenu = Menu::create(ProbeItem::create("screen", 100, 100), nullptr);
    scene->addChild(screenMenu);
    // The modal screen registers first, its menu (same priority) when it enters.
    auto* modal = Swallower::create(-129);
    auto* ownMenu = Menu::create(ProbeItem::create("own", 400, 100), nullptr);
    ownMenu->setTouchPriority(-129);
    modal->addChild(ownMenu);
    scene->addChild(modal);
    // The modal's own menu entered after the modal and is asked first, but its item spans x
    // 350..450 and it declines. The modal then takes the touch at -129, before the screen's menu
    // at -128 is asked.
    tap(100, 100);
    tap(400, 100);
    EXPECT_EQ(g_events, (Events{"modal.began", "own.sel", "own.unsel", "own.fire"}));
    // A dialog over the modal screen: registered later at the same priority, asked first.
    g_events.clear();
    auto* dialog = Swallower::create(-129);
    scene->addChild(dialog);
    // The same point that fired "own" a moment ago; now the dialog takes the touch and the menu
    // under it does not even start tracking.
    tap(400, 100);
    EXPECT_EQ(g_events, (Events{"modal.began"}));
    EXPECT_EQ(ownMenu->getState(), Menu::State::Waiting);
}

TEST_F(MenuTest, OneFingerAtATime) {
    auto* menu = Menu::create(ProbeItem::create("a", 100, 100), ProbeItem::create("b", 300, 100), nullptr);
    scene->addChild(menu);
    touchDown(1, 100, 100);
    touchDown(2, 300, 100);  // refused while the first is tracked
    // Finger 2 lifts while finger 1 is still down. The lift of a refused finger must not end the
    // tracked press, so a is unselected and fired once, by its own finger.
    touchUp(2, 300, 100);
    touchUp(1, 100, 100);
    EXPECT_EQ(g_events, (Events{"a.sel", "a.unsel", "a.fire"}));
}

TEST_F(MenuTest, GamePadBesideAMenuGetsTheFingersTheMenuLeft) {
    // A multi-touch pad layer at the menu's priority, as the match's controls are.
    class Pad : public Layer {
    public:
        void touchesBegan(const TouchSet& set) override {
            for (Touch* t : set) down.push_back(t->getId());
        }
        void touchesEnded(const TouchSet& set) override {
            for (Touch* t : set) up.push_back(t->getId());
        }
        std::vector<int> down, up;
    };
    auto* pad = new Pad();
    pad->init();
    pad->autorelease();
    pad->setTouchMode(TouchMode::AllAtOnce);
    pad->setTouchPriority(-128);
    pad->setTouchEnabled(true);
    scene->addChild(pad);
    scene->addChild(Menu::create(ProbeItem::create("pause", 900, 560), nullptr));
    // Three fingers arrive in one call and only the first lies on the pause item, so the
    // dispatcher has to split the group between the menu and the pad.
    testsupport::touchesDown({{1, {900, 560}}, {2, {200, 100}}, {3, {800, 100}}});
    testsupport::touchesUp({{1, {900, 560}}, {2, {200, 100}}, {3, {800, 100}}});
    // Finger 1 was swallowed by the menu and is missing from both lists: the pad must not get the
    // lift of a touch whose start it never saw.
    EXPECT_EQ(pad->down, (std::vector<int>{2, 3}));
    EXPECT_EQ(pad->up, (std::vector<int>{2, 3}));
    EXPECT_EQ(g_events, (Events{"pause.sel", "pause.unsel", "pause.fire"}));
}

TEST_F(MenuTest, CallbackRemovingTheMenuIsSafe) {
    auto* holder = Layer::create();
    scene->addChild(holder);
    // Pulls down the holder, and with it the menu and this very item, while the item's activation
    // is still running.
    auto* item = MenuItem::create([holder](Ref*) { holder->removeFromParent(); });
    item->setContentSize(Size(10, 10));
    item->setPosition(50, 50);
    holder->addChild(Menu::create(item, nullptr));
    // Running a frame empties the autorelease pool. Without it the pool would keep the nodes alive
    // through the callback, and the test would not exercise their destruction.
    testsupport::stepFrames(1);  // only the tree holds them now
    tap(50, 50);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // A second tap on the same spot checks that the dispatcher no longer calls the menu that has
    // gone.
    testsupport::tap(50, 50);
}

TEST_F(MenuTest, MenuLeavingMidTouchComesBackUnpressed) {
    auto* item = ProbeItem::create("a", 100, 100);
    auto* menu = Menu::create(item, nullptr);
    scene->addChild(menu);
    // Holds the menu while it is off the stage; released once the scene owns it again.
    menu->retain();
    touchDown(1, 100, 100);
    menu->removeFromParent();
    // The finger lifts while the menu is off the stage, so this must not count as a press when the
    // menu returns.
    touchUp(1, 100, 100);
    scene->addChild(menu);
    menu->release();
    EXPECT_FALSE(item->isSelected());
    tap(100, 100, 2);
    // The first pair belongs to the interrupted press, which ends without a fire; the other three
    // are the complete tap after the return.
    EXPECT_EQ(g_events, (Events{"a.sel", "a.unsel", "a.sel", "a.unsel", "a.fire"}));
}

TEST_F(MenuTest, SenderIsTheItemAndSelectorBindsAMemberFunction) {
    struct Screen {
        // The cast holds because the sender is the menu item, a Node; reading back tag 14 proves
        // that it is this item.
        void menuCallback(Ref* sender) { tags.push_back(static_cast<Node*>(sender)->getTag()); }
        std::vector<int> tags;
    } screen;
    // Ties the callback to one particular object, which has to be alive whenever the item is
    // activated.
    auto* item = MenuItem::create(menuSelector(&screen, &Screen::menuCallback));
    item->setTag(14);
    item->setContentSize(Size(20, 20));
    item->setPosition(10, 10);
    scene->addChild(Menu::create(item, nullptr));
    tap(10, 10);
    EXPECT_EQ(screen.tags, (std::vector<int>{14}));
}

TEST_F(MenuTest, ItemUnderAScaledParentUsesItsOnScreenRectangle) {
    auto* item = ProbeItem::create("a", 100, 100);
    auto* menu = Menu::create(item, nullptr);
    auto* panel = Node::create();
    panel->setPosition(200, 0);
    panel->setScale(2.f);
    panel->addChild(menu);
    scene->addChild(panel);
    // The item's 100 x 50 box at (100, 100) is 200 x 100 on screen, centred at (400, 200).
    tap(100, 100);
    // Just inside the left edge: the item's x of 50 becomes 200 + 2 * 50 = 300 on screen. The tap
    // at (100, 100), its centre in menu coordinates, misses.
    tap(301, 200);
    EXPECT_EQ(g_events, (Events{"a.sel", "a.unsel", "a.fire"}));
}

// --- sprite items ---------------------------------------------------------------------

Node* picture(float w, float h) {
    // A bare node with a size is enough, as these tests look only at size, parent and visibility
    // and never at pixels.
    Node* n = Node::create();
    n->setContentSize(Size(w, h));
    return n;
}

TEST_F(MenuTest, SpriteItemShowsOneLookAtATime) {
    Node* normal = picture(80, 40);
    Node* pressed = picture(80, 40);
    Node* disabled = picture(80, 40);
    auto* item = MenuItemSprite::create(normal, pressed, disabled);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), Size(80, 40));
    // The item adopts the pictures as children and switches between them by visibility, which is
    // what the checks below follow.
    EXPECT_EQ(normal->getParent(), item);
    // Flags in the order normal, pressed, disabled; exactly one is true in each state checked.
    auto shown = [&] {
        return std::vector<bool>{normal->isVisible(), pressed->isVisible(), disabled->isVisible()};
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    item->selected();
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    item->unselected();
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    item->setEnabled(false);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    item->setEnabled(true);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
}

TEST_F(MenuTest, SpriteItemWithoutOptionalLooksKeepsTheNormalOne) {
    Node* normal = picture(80, 40);
    auto* item = MenuItemSprite::create(normal);
    // No pressed or disabled picture was given, so hiding the normal one would leave the item
    // blank.
    item->selected();
    EXPECT_TRUE(normal->isVisible());
    item->setEnabled(false);
    EXPECT_TRUE(normal->isVisible());
    // The normal picture is the one look that is required; without it no item is made, even though
    // a pressed one is supplied.
    EXPECT_EQ(MenuItemSprite::create(nullptr, picture(1, 1)), nullptr);
}

TEST_F(MenuTest, DisabledSpriteItemDoesNotFire) {
    int fired = 0;
    auto* item = MenuItemSprite::create(picture(80, 40), nullptr, [&](Ref*) { ++fired; });
    item->setPosition(100, 100);
    scene->addChild(Menu::create(item, nullptr));
    tap(100, 100);
    item->setEnabled(false);
    tap(100, 100);
    // Goes straight to the item, past the menu that already ignores disabled ones, so the item
    // itself has to refuse. The count stays at 1, from the tap made while it was enabled.
    item->activate();
    EXPECT_EQ(fired, 1);
}

// --- toggles --------------------------------------------------------------------------

TEST_F(MenuTest, ToggleMovesToTheNextSubItemBeforeItsCallback) {
    std::vector<unsigned> seen;
    auto* on = MenuItemSprite::create(picture(60, 60));
    auto* off = MenuItemSprite::create(picture(60, 60));
    // The closing null ends the list of sub-items. The first one, on, starts as the selected item
    // at index 0.
    auto* toggle = MenuItemToggle::createWithCallback(
        [&](Ref* sender) { seen.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex()); }, on, off,
        nullptr);
    ASSERT_EQ(toggle->getSubItems().size(), 2u);
    EXPECT_EQ(toggle->getSelectedItem(), on);
    EXPECT_EQ(on->getParent(), toggle);
    // Only the selected sub-item is a child of the toggle; the other stays in its list without a
    // parent until its turn.
    EXPECT_EQ(off->getParent(), nullptr);
    toggle->setPosition(900, 560);
    scene->addChild(Menu::create(toggle, nullptr));
    tap(900, 560);
    EXPECT_EQ(toggle->getSelectedItem(), off);
    EXPECT_EQ(off->getParent(), toggle);
    EXPECT_EQ(on->getParent(), nullptr);
    tap(900, 560);
    tap(900, 560);
    // The index advances first and the callback then reads it: 0 to 1, from 1 back round to 0, and
    // to 1 again. Were the callback first, the list would be 0, 1, 0.
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 0, 1}));
}

TEST_F(MenuTest, ToggleIndexSetByTheScreenAndOutOfRange) {
    // Must exist before the bad index is set, so that the message is caught.
    testsupport::LogCapture log;
    auto* toggle = MenuItemToggle::createWithCallback(MenuCallback(), MenuItemSprite::create(picture(10, 10)),
                                                      MenuItemSprite::create(picture(20, 20)), nullptr);
    toggle->setSelectedIndex(1);
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    // The toggle takes the size of its selected sub-item, here growing from 10 x 10 to 20 x 20, so
    // the area that answers a touch changes with it.
    EXPECT_EQ(toggle->getContentSize(), Size(20, 20));
    // One past the last valid index of two sub-items: the call is logged and the earlier choice
    // stays.
    toggle->setSelectedIndex(2);
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    EXPECT_TRUE(log.contains("out of range"));
}

TEST_F(MenuTest, DisabledToggleNeitherTurnsNorFires) {
    int fired = 0;
    auto* a = MenuItemSprite::create(picture(10, 10));
    auto* b = MenuItemSprite::create(picture(10, 10));
    auto* toggle = MenuItemToggle::createWithCallback([&](Ref*) { ++fired; }, a, b, nullptr);
    toggle->setEnabled(false);
    // The toggle passes its enabled state on to the sub-item, so the sub-item can show its own
    // disabled look.
    EXPECT_FALSE(a->isEnabled());
    // Called without a menu in between, so it is the toggle's own check that keeps both the index
    // and the count at 0.
    toggle->activate();
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_EQ(fired, 0);
    toggle->setEnabled(true);
    toggle->selected();
    // Selection is forwarded in the same way: pressing the toggle presses the sub-item on show.
    EXPECT_TRUE(a->isSelected());
    toggle->unselected();
    EXPECT_FALSE(a->isSelected());
}

}  // namespace
