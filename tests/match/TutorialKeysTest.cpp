// TutorialKeysTest.cpp: on a platform with keys the tutorial's hints are worded for pressing
// and name the keys and gamepad buttons of the lesson, in both languages; on a phone they
// are the touch words alone. Every text worded for keys has its touch text and both
// languages, and no keyboard wording speaks of tapping.
#include "Shared/MaskLayer.h"
#include "engine/ui/LabelTTF.h"
#include "match/MatchFixture.h"
#include "services/InterNational.h"
#include "services/KeyHints.h"

namespace matchtest {
namespace {

class TutorialKeysTest : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        engine::UserDefault::getInstance().setBoolForKey("tutorial", true);
    }
};

TEST_F(TutorialKeysTest, HintsNameTheLessonsKeysWhereThePlatformHasKeys) {
    struct Case {
        const char* head;
        bool keys;
        std::string left;   // the first lesson's hint
        std::string right;  // the second's
    };
    const Case cases[] = {
        {"EN_", false, "Tap to move left", "Tap to move right"},
        {"CN_", false, "点击向左移动", "点击向右移动"},
        // With keys the words are for pressing, not tapping.
        {"EN_", true, "Press to move left\nKeys: \u2190 / A   Gamepad: D-pad \u2190",
         "Press to move right\nKeys: \u2192 / D   Gamepad: D-pad \u2192"},
        {"CN_", true, "按键向左移动\n键盘：\u2190 / A   手柄：D-pad \u2190", "按键向右移动\n键盘：\u2192 / D   手柄：D-pad \u2192"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.head) + (c.keys ? " with keys" : " touch only"));
        platform_.controls.clear();
        if (c.keys) platform_.nameDesktopKeys();
        InterNational::getInstance()->setFileHead(c.head);
        engine::UserDefault::getInstance().setBoolForKey("tutorial", true);
        GameScene* match = startAsFromTheMenus(0, 0);
        ASSERT_NE(match, nullptr);
        ASSERT_TRUE(runToServe(match));
        ASSERT_NE(match->getTutorialMask(), nullptr);
        EXPECT_EQ(match->getTutorialMask()->getHintLabel()->getString(), c.left);
        match->onDirectClickDown(BUTTON_LEFT);
        match->onDirectClickUp(BUTTON_LEFT);
        EXPECT_EQ(match->getTutorialMask()->getHintLabel()->getString(), c.right);
    }
    InterNational::getInstance()->setFileHead("EN_");
}

TEST_F(TutorialKeysTest, EveryKeyboardWordingHasItsTouchTextAndSaysNothingOfTapping) {
    for (const char* head : {"EN_", "CN_"}) {
        InterNational::getInstance()->setFileHead(head);
        for (const std::string& key : KeyHints::keyboardWorded()) {
            SCOPED_TRACE(std::string(head) + key);
            const std::string touch = InterNational::getInstance()->localizedText(key);
            const std::string keyboard = InterNational::getInstance()->localizedText(key + "_keys");
            EXPECT_FALSE(touch.empty());
            EXPECT_FALSE(keyboard.empty());
            EXPECT_NE(touch, keyboard);
            for (const char* tapping : {"Tap", "tap", "点击", "点一下", "点这里"})
                EXPECT_EQ(keyboard.find(tapping), std::string::npos) << keyboard;
            // The platform decides which of the two a player reads.
            platform_.controls.clear();
            EXPECT_EQ(KeyHints::text(key), touch);
            platform_.nameDesktopKeys();
            EXPECT_EQ(KeyHints::text(key), keyboard);
        }
    }
    InterNational::getInstance()->setFileHead("EN_");
}

// Names of several actions go side by side, a shared first word written once.
TEST(KeyHintsTest, PairsTheNthNamesOfEachAction) {
    using V = std::vector<std::vector<std::string>>;
    EXPECT_EQ(KeyHints::pairNames(V{{"\u2190", "A"}, {"\u2192", "D"}}),
              (std::vector<std::string>{"\u2190 \u2192", "A D"}));
    EXPECT_EQ(KeyHints::pairNames(V{{"D-pad \u2190"}, {"D-pad \u2192"}}), (std::vector<std::string>{"D-pad \u2190 \u2192"}));
    EXPECT_EQ(KeyHints::pairNames(V{{"Left Shift"}, {"Right Ctrl"}}), (std::vector<std::string>{"Left Shift Right Ctrl"}));
    EXPECT_EQ(KeyHints::pairNames(V{{"J", "X"}}), (std::vector<std::string>{"J", "X"}));
    EXPECT_EQ(KeyHints::pairNames(V{{"\u2190", "A"}, {}}), std::vector<std::string>{});
}

}  // namespace
}  // namespace matchtest
