// WidgetMenusTest.cpp: the tab menu's press / release rules and the press scale of the
// one-picture button.
#include <string>
#include <vector>

#include "Shared/MenuScaleItem.h"
#include "Shared/RadioMenu.h"
#include "Shared/Tools.h"
#include "WidgetFixture.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "support/TestSupport.h"

using namespace engine;
using testsupport::touchDown;
using testsupport::touchMove;
using testsupport::touchUp;

namespace {

// Drives the two menu widgets with simulated touches and checks highlights, callbacks and the
// state left behind. RadioMenuTest builds three items whose callbacks append their tags to fired,
// and reads the highlights as three flags. A press moves the highlight at once; the release runs
// the pressed item's callback, while a cancel runs none. MenuScaleItemTest covers a button that
// shows a press by scaling its one picture. Frames must be cached before the items that use them
// are created.
class RadioMenuTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        addFrame("btn_equip_n.png", 100, 50);
        addFrame("btn_equip_s.png", 100, 50);
        for (int i = 0; i < 3; ++i) {
            items[i] = MenuItemSprite::create(Sprite::createWithSpriteFrameName("btn_equip_n.png"),
                                              Sprite::createWithSpriteFrameName("btn_equip_s.png"),
                                              [this](Ref* sender) { fired.push_back(static_cast<Node*>(sender)->getTag()); });
            // Tags start at 1, so the values in fired match the indexes that setSelectedByIndex
            // takes.
            items[i]->setTag(i + 1);
            items[i]->setPosition(100.f + 200.f * i, 100.f);  // x spans 50..150, 250..350, 450..550
        }
        menu = RadioMenu::create(items[0], items[1], items[2], nullptr);
        scene->addChild(menu);
    }
    std::vector<bool> highlights() const {
        return {items[0]->isSelected(), items[1]->isSelected(), items[2]->isSelected()};
    }
    MenuItemSprite* items[3] = {};
    RadioMenu* menu = nullptr;
    std::vector<int> fired;
};

TEST_F(RadioMenuTest, FirstItemStartsHighlightedWithoutFiring) {
    EXPECT_EQ(highlights(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(items[0]->getSelectedImage()->isVisible());
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(menu->getPressedItem(), nullptr);
    EXPECT_EQ(RadioMenu::create()->getChildrenCount(), 0u);  // the empty form
}

TEST_F(RadioMenuTest, PressAndReleaseTable) {
    struct Case {
        const char* name;
        float releaseX;
        std::vector<bool> after;
    };
    // Item 2 is pressed in each case and its callback runs wherever the finger lifts. The
    // highlight depends on the release point: over an item, the others lose theirs. At 500 that
    // item is the third, which was not highlighted, so clearing item 2 leaves none; at 700 no item
    // is hit and item 2 keeps its highlight.
    const Case cases[] = {
        {"release on the pressed item", 300, {false, true, false}},
        {"release on another item", 500, {false, false, false}},
        {"release outside all items", 700, {false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one menu, and the second leaves nothing highlighted, so each starts
        // again from item 1. This call fires no callback.
        menu->setSelectedByIndex(1);
        fired.clear();
        touchDown(1, 300, 100);
        EXPECT_EQ(highlights(), (std::vector<bool>{false, true, false}));
        EXPECT_EQ(menu->getState(), Menu::State::TrackingTouch);
        touchMove(1, c.releaseX, 100);
        EXPECT_EQ(highlights(), (std::vector<bool>{false, true, false}));  // the highlight stays put
        touchUp(1, c.releaseX, 100);
        EXPECT_EQ(fired, (std::vector<int>{2}));
        EXPECT_EQ(highlights(), c.after);
        // The pressed item is still remembered after the release, so the state, not this pointer,
        // tells whether a touch is being tracked.
        EXPECT_EQ(menu->getPressedItem(), items[1]);
        EXPECT_EQ(menu->getState(), Menu::State::Waiting);
    }
}

TEST_F(RadioMenuTest, SecondFingerIsRefusedWhileOneIsTracked) {
    // A swallowing layer below shows where refused touches go.
    class Below : public Layer {
    public:
        bool touchBegan(Touch*) override {
            ++taken;
            return true;
        }
        int taken = 0;
    };
    auto* below = new Below();
    below->init();
    below->autorelease();
    below->setTouchEnabled(true);
    scene->addChild(below, -1);
    touchDown(1, 300, 100);
    touchDown(2, 500, 100);
    // Only finger 2 arrives here: the menu swallowed finger 1 and refused the other, although it
    // came down on the third item.
    EXPECT_EQ(below->taken, 1);
    EXPECT_EQ(highlights(), (std::vector<bool>{false, true, false}));
    touchUp(2, 500, 100);
    touchUp(1, 300, 100);
    EXPECT_EQ(fired, (std::vector<int>{2}));
}

TEST_F(RadioMenuTest, RefusedWhenHiddenDisabledOrUnderAHiddenAncestor) {
    auto* holder = Node::create();
    // The extra reference keeps the menu alive between leaving the scene and joining holder; it is
    // dropped once holder has its own.
    menu->retain();
    menu->removeFromParent();
    holder->addChild(menu);
    menu->release();
    scene->addChild(holder);
    holder->setVisible(false);
    touchDown(1, 300, 100);
    touchUp(1, 300, 100);
    // Each condition is undone before the next is set, so every tap is refused for a single
    // reason. The taps aim at item 2, so an accepted one would move the highlight.
    holder->setVisible(true);
    menu->setEnabled(false);
    touchDown(1, 300, 100);
    touchUp(1, 300, 100);
    menu->setEnabled(true);
    menu->setVisible(false);
    touchDown(1, 300, 100);
    touchUp(1, 300, 100);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(highlights(), (std::vector<bool>{true, false, false}));
}

TEST_F(RadioMenuTest, SetSelectedByIndexCountsFromOneAndReportsOutOfRange) {
    testsupport::LogCapture log;
    menu->setSelectedByIndex(3);
    EXPECT_EQ(highlights(), (std::vector<bool>{false, false, true}));
    // Counting from 1 with three items makes 0 and 4 the nearest bad values on either side. A
    // refused index leaves the current highlight alone.
    for (int bad : {0, 4, -1}) {
        SCOPED_TRACE(bad);
        log.clear();
        menu->setSelectedByIndex(bad);
        EXPECT_TRUE(log.contains("Assert failed: index > =0 and index <count"));
        EXPECT_TRUE(log.contains("Classes/Shared/RadioMenu function:setSelectedByIndex"));
        EXPECT_EQ(highlights(), (std::vector<bool>{false, false, true}));
    }
    EXPECT_TRUE(fired.empty());
}

TEST_F(RadioMenuTest, EndOrCancelWithoutATrackedTouchIsReportedAndCarriesOn) {
    testsupport::LogCapture log;
    Touch stray(9, Vec2(500, 100));
    // Called directly, so the menu gets an end with no press before it.
    menu->touchEnded(&stray);
    EXPECT_TRUE(log.contains("[RadioMenu touchEnded] -- invalid state"));
    menu->touchCancelled(&stray);
    EXPECT_TRUE(log.contains("[RadioMenu touchCancelled] -- invalid state"));
    EXPECT_EQ(menu->getState(), Menu::State::Waiting);
    // With nothing pressed, an end over an item still clears the other highlights.
    EXPECT_EQ(highlights(), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(fired.empty());
}

TEST_F(RadioMenuTest, CancelKeepsHighlightsAndFiresNothing) {
    touchDown(1, 500, 100);
    testsupport::touchCancel(1, 500, 100);
    // The press had already moved the highlight to item 3, and cancelling does not move it back to
    // item 1.
    EXPECT_EQ(highlights(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(menu->getState(), Menu::State::Waiting);
}

TEST_F(RadioMenuTest, RegistersAsAnyMenuDoes) {
    auto* d = Director::getInstance()->getTouchDispatcher();
    EXPECT_EQ(d->getPriority(menu), -128);
    auto* tabs = RadioMenu::create(MenuItem::create(), nullptr);
    tabs->setTouchPriority(-129);
    scene->addChild(tabs);
    EXPECT_EQ(d->getPriority(tabs), -129);
}

// --- MenuScaleItem --------------------------------------------------------------------

class MenuScaleItemTest : public WidgetFixture {};

TEST_F(MenuScaleItemTest, PictureScalesWhilePressed) {
    addFrame("wHelp.png", 80, 60);
    int fired = 0;
    // The flag picks the press scale: true shrinks the picture to 0.9, false enlarges it to 1.1.
    auto* smaller = MenuScaleItem::create(createSprite("wHelp.png"), [&](Ref*) { ++fired; }, true);
    auto* larger = MenuScaleItem::create(createSprite("wHelp.png"), false);
    ASSERT_NE(smaller, nullptr);
    EXPECT_EQ(smaller->getContentSize(), Size(80, 60));
    EXPECT_EQ(smaller->getPicture()->getParent(), smaller);
    EXPECT_EQ(smaller->getPicture()->getPosition(), Vec2(40, 30));
    EXPECT_FLOAT_EQ(larger->getPressScale(), 1.1f);
    smaller->setPosition(200, 200);
    larger->setPosition(600, 200);
    scene->addChild(Menu::create(smaller, larger, nullptr));

    touchDown(1, 200, 200);
    EXPECT_FLOAT_EQ(smaller->getPicture()->getScale(), 0.9f);
    touchUp(1, 200, 200);
    EXPECT_FLOAT_EQ(smaller->getPicture()->getScale(), 1.0f);
    EXPECT_EQ(fired, 1);

    touchDown(1, 200, 200);
    touchMove(1, 400, 400);  // slides off
    // The scale returns as soon as the finger leaves the item, before it lifts, and lifting
    // outside runs no callback. RadioMenu differs: there the release fires even off the item.
    EXPECT_FLOAT_EQ(smaller->getPicture()->getScale(), 1.0f);
    touchUp(1, 400, 400);
    EXPECT_EQ(fired, 1);

    touchDown(1, 600, 200);
    EXPECT_FLOAT_EQ(larger->getPicture()->getScale(), 1.1f);
    touchUp(1, 600, 200);
    EXPECT_FLOAT_EQ(larger->getPicture()->getScale(), 1.0f);
}

TEST_F(MenuScaleItemTest, TargetAndSelectorForm) {
    addFrame("game_btn_pause.png", 40, 40);
    struct Match {
        void menuCallback(Ref* sender) { tag = static_cast<Node*>(sender)->getTag(); }
        int tag = 0;
    } match;
    auto* pause = MenuScaleItem::create(createSprite("game_btn_pause.png"), &match, &Match::menuCallback, true);
    pause->setTag(14);
    // The item passes itself as sender, which is how tag 14 reaches match, a plain struct that
    // does not derive from Ref.
    pause->activate();
    EXPECT_EQ(match.tag, 14);
}

TEST_F(MenuScaleItemTest, MissingPictureIsReportedAndGivesAnEmptyItem) {
    testsupport::LogCapture log;
    auto* item = MenuScaleItem::create(nullptr, true);
    EXPECT_TRUE(log.contains("Assert failed: The MenuItem BackGround don't be null"));
    EXPECT_TRUE(log.contains("Classes/Shared/MenuScaleItem"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), Size(0, 0));
    // Pressing and releasing an item without a picture must work, since create still returns one
    // after reporting the null.
    item->selected();
    item->unselected();
    EXPECT_EQ(item->getPicture(), nullptr);
}

}  // namespace
