// WelcomeScreenTest.cpp: the main menu: which items exist and where, the sound switch's
// picture, the delayed platform calls, the Back rules with the help overlay and the exit
// guard, and the help overlay's own touches.
#include <algorithm>
#include <map>

#include "StartScreensFixture.h"
#include "hosts/desktop/DesktopActivity.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/MenuItemToggle.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TransitionFade.h"
#include "screens/ChangePlayer.h"
#include "screens/HelpLayer.h"
#include "engine/ui/LabelTTF.h"
#include "data/BestScores.h"
#include "screens/MessageDialog.h"
#include "screens/BestScoresLayer.h"
#include "screens/WelcomeScreen.h"
#include "services/InterNational.h"

namespace startscreens {
namespace {

class WelcomeScreenTest : public StartScreensTest {
protected:
    // The menu as the start-up loading screen leaves it: menu atlases loaded, then the menu
    // scene entered, past the start sign's swing.
    WelcomeScreen* showMenu(bool settle = true) {
        engine::Director::getInstance()->reset();
        for (const std::string& atlas : LoadRes::atlasesFor(LOADING_MENU))
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas + ".plist", atlas + ".png");
        engine::Director::getInstance()->runWithScene(WelcomeScreen::scene());
        testsupport::stepFrames(1);
        if (settle) testsupport::stepFrames(160);  // the 2.5 s swing of the start sign
        return running<WelcomeScreen>();
    }
    static engine::Node* item(WelcomeScreen* menu, int tag) { return menu->getMenu()->getChildByTag(tag); }
    // A tap on the middle of the item as it is drawn.
    static void tapItem(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Size size = node->getContentSize();
        const engine::Vec2 at = node->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f));
        testsupport::tap(at.x, at.y);
    }
    static std::vector<int> tags(WelcomeScreen* menu) {
        std::vector<int> out;
        for (engine::Node* child : menu->getMenu()->getChildren()) out.push_back(child->getTag());
        return out;
    }
};

// On the desktop the platform offers neither more games nor the promoted icon: those two are
// absent, not dead, and the others stand where they always stand.
TEST_F(WelcomeScreenTest, ItemsFollowWhatThePlatformOffersAndKeepTheirPlaces) {
    struct Case {
        bool icon, more;
        std::vector<int> tags;
    };
    std::map<int, engine::Vec2> placesWithNothingOffered;
    for (const Case& c : {Case{false, false, {0, 2, 3, 5, 7}}, Case{true, true, {0, 2, 3, 4, 5, 6, 7}},
                          Case{false, true, {0, 2, 3, 5, 6, 7}}}) {
        SCOPED_TRACE(std::to_string(c.icon) + std::to_string(c.more));
        choosing_.icon = c.icon;
        choosing_.moreGames = c.more;
        WelcomeScreen* menu = showMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(tags(menu), c.tags);
        for (engine::Node* child : menu->getMenu()->getChildren()) {
            if (child->getTag() == 4 || child->getTag() == 6) continue;
            if (placesWithNothingOffered.count(child->getTag()))
                EXPECT_EQ(child->getPosition(), placesWithNothingOffered[child->getTag()]) << child->getTag();
            else
                placesWithNothingOffered[child->getTag()] = child->getPosition();
        }
    }
    // The places at 1136 x 640.
    const float w = 1136.f, h = 640.f;
    EXPECT_EQ(placesWithNothingOffered[2], engine::Vec2(w - 60.f, h - 320.f));
    EXPECT_EQ(placesWithNothingOffered[3], engine::Vec2(w - 60.f, h - 200.f));
    EXPECT_EQ(placesWithNothingOffered[5], engine::Vec2(w - 60.f, h - 80.f));
    EXPECT_EQ(placesWithNothingOffered[7], engine::Vec2(w / 2.f - 397.f, h / 2.f - 207.1f));
    WelcomeScreen* menu = running<WelcomeScreen>();
    engine::Node* start = item(menu, 0);
    EXPECT_EQ(start->getPosition(), engine::Vec2(w / 2.f, h / 2.f + start->getContentSize().height / 2.f));
    EXPECT_FLOAT_EQ(start->getRotation(), 0.f);  // swung back from 180 degrees
    EXPECT_EQ(item(menu, 6)->getPosition(), engine::Vec2(w / 2.f - 413.f, h / 2.f + 163.f));
}

TEST_F(WelcomeScreenTest, EveryPictureOfTheMenuIsFound) {
    choosing_.icon = true;
    choosing_.moreGames = true;
    testsupport::LogCapture log;
    WelcomeScreen* menu = showMenu();
    ASSERT_NE(menu, nullptr);
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find("cannot"), std::string::npos) << line;
    std::vector<std::string> frames;
    for (engine::Node* n : testsupport::findAllByClass(menu, "Sprite")) frames.push_back(n->inspectFrameName());
    // The switch shows one of its two pictures at a time.
    for (engine::MenuItem* sub : dynamic_cast<engine::MenuItemToggle*>(item(menu, 5))->getSubItems())
        frames.push_back(dynamic_cast<engine::MenuItemSprite*>(sub)->getNormalImage()->inspectFrameName());
    for (const char* picture : {"welcomebg.png", "logo.png", "wStart.png", "wStartSelect.png", "wRate.png", "wHelp.png",
                                "newGameBtn.png", "newGameRemind.png", "menu_btn_music_on.png", "menu_btn_music_off.png",
                                "moreBtn.png", "topBtn.png"})
        EXPECT_NE(std::find(frames.begin(), frames.end(), picture), frames.end()) << picture;
}

TEST_F(WelcomeScreenTest, TheSoundSwitchShowsTheStoredSwitchAndTurnsItOver) {
    engine::UserDefault::getInstance().setBoolForKey("sound", false);  // switched off in an earlier run
    Audio::destroyInstance();
    WelcomeScreen* menu = showMenu();
    ASSERT_NE(menu, nullptr);
    auto* toggle = dynamic_cast<engine::MenuItemToggle*>(item(menu, 5));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    auto* shown = dynamic_cast<engine::MenuItemSprite*>(toggle->getSelectedItem());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getNormalImage()->inspectFrameName(), "menu_btn_music_off.png");
    tapItem(toggle);
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_TRUE(Audio::sharedAudio()->getSound());
    EXPECT_TRUE(engine::UserDefault::getInstance().getBoolForKey("sound", false));
    tapItem(toggle);
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    EXPECT_FALSE(engine::UserDefault::getInstance().getBoolForKey("sound", true));
}

TEST_F(WelcomeScreenTest, RateAndLeaderboardAreAskedForHalfASecondLater) {
    WelcomeScreen* menu = showMenu();
    ASSERT_NE(menu, nullptr);
    for (const auto& [tag, call] : {std::pair<int, const char*>{2, "rate"}, {7, "showLeaderboard"}}) {
        SCOPED_TRACE(call);
        const size_t clicks = countEffect("sound/normalClick.mp3");
        tapItem(item(menu, tag));
        EXPECT_EQ(countEffect("sound/normalClick.mp3"), clicks + 1);
        testsupport::stepFrames(28);
        EXPECT_EQ(choosing_.count(call), 0u);
        testsupport::stepFrames(2);
        EXPECT_EQ(choosing_.count(call), 1u);
    }
}

TEST_F(WelcomeScreenTest, TheNewGameButtonHidesItselfWhenTheIconIsNoLongerOffered) {
    choosing_.icon = true;
    WelcomeScreen* menu = showMenu();
    ASSERT_NE(menu, nullptr);
    engine::Node* newGame = item(menu, 4);
    ASSERT_NE(newGame, nullptr);
    EXPECT_EQ(newGame->getPosition(), engine::Vec2(1136.f - 60.f, 640.f - 440.f));
    tapItem(newGame);
    EXPECT_EQ(choosing_.count("showIcon"), 1u);
    EXPECT_TRUE(newGame->isVisible());
    choosing_.icon = false;
    tapItem(newGame);
    EXPECT_EQ(choosing_.count("showIcon"), 1u);
    EXPECT_FALSE(newGame->isVisible());
}

// Back closes the help overlay first; the next Back asks the platform to leave, and for
// 0.5 s after that the start sign only clicks.
TEST_F(WelcomeScreenTest, BackClosesTheHelpThenAsksToLeaveAndGuardsTheStart) {
    WelcomeScreen* menu = showMenu();
    ASSERT_NE(menu, nullptr);
    tapItem(item(menu, 3));
    ASSERT_NE(menu->getChildByTag(WelcomeScreen::kTagHelpLayer), nullptr);
    EXPECT_TRUE(testsupport::pressBack());
    EXPECT_EQ(menu->getChildByTag(WelcomeScreen::kTagHelpLayer), nullptr);
    EXPECT_EQ(choosing_.count("exitGame"), 0u);
    EXPECT_TRUE(menu->isStartAllowed());

    testsupport::pressBack();
    EXPECT_EQ(choosing_.count("exitGame"), 1u);
    EXPECT_FALSE(menu->isStartAllowed());
    const size_t clicks = countEffect("sound/normalClick.mp3");
    testsupport::stepFrames(20);
    tapItem(item(menu, 0));
    EXPECT_EQ(countEffect("sound/normalClick.mp3"), clicks + 1);
    testsupport::stepFrames(1);
    EXPECT_EQ(running<WelcomeScreen>(), menu);
    EXPECT_FALSE(engine::Director::getInstance()->isTransitionRunning());
    EXPECT_FALSE(menu->isLeaving());

    testsupport::stepFrames(10);  // the guard ends 0.5 s after the request
    EXPECT_TRUE(menu->isStartAllowed());
    tapItem(item(menu, 0));
    EXPECT_TRUE(menu->isLeaving());
    testsupport::stepFrames(1);
    EXPECT_TRUE(engine::Director::getInstance()->isTransitionRunning());
    // Leaving: Back goes nowhere (the fade holds it back, and the menu ignores it anyway).
    testsupport::pressBack();
    menu->keyBackClicked();
    EXPECT_EQ(choosing_.count("exitGame"), 1u);
}

TEST_F(WelcomeScreenTest, TheStartSignFadesToTheCharacterSelectionInOneSecond) {
    WelcomeScreen* menu = showMenu();
    ASSERT_NE(menu, nullptr);
    tapItem(item(menu, 0));
    testsupport::stepFrames(1);
    auto* fade = dynamic_cast<engine::TransitionFade*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.f);
    // Taps during the fade reach nobody: the help button does not open the help.
    tapItem(item(menu, 3));
    EXPECT_EQ(menu->getChildByTag(WelcomeScreen::kTagHelpLayer), nullptr);
    testsupport::stepFrames(60);
    EXPECT_NE(running<ChangePlayer>(), nullptr);
}

TEST_F(WelcomeScreenTest, TheHelpClosesOnTheFirstTouchEvenWhileOpeningAndSwallowsTheRest) {
    WelcomeScreen* menu = showMenu();
    ASSERT_NE(menu, nullptr);
    tapItem(item(menu, 3));
    auto* help = dynamic_cast<HelpLayer*>(menu->getChildByTag(WelcomeScreen::kTagHelpLayer));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->getZOrder(), 0);
    ASSERT_NE(help->getPicture(), nullptr);
    EXPECT_EQ(help->getPicture()->inspectFrameName(), "tip.png");
    EXPECT_EQ(help->getCover()->getOpacity(), 190);
    testsupport::stepFrames(10);  // still growing
    EXPECT_GT(help->getPicture()->getScale(), 0.f);
    EXPECT_LT(help->getPicture()->getScale(), 1.f);
    help->retain();
    // A touch on the start sign beneath closes the help and nothing else.
    tapItem(item(menu, 0));
    EXPECT_TRUE(help->isClosing());
    EXPECT_EQ(help->getCover(), nullptr);
    EXPECT_FALSE(menu->isLeaving());
    testsupport::stepFrames(6);
    testsupport::tap(100, 100);  // a second touch while closing changes nothing
    EXPECT_TRUE(help->isClosing());
    EXPECT_FALSE(menu->isLeaving());
    testsupport::stepFrames(5);
    EXPECT_EQ(menu->getChildByTag(WelcomeScreen::kTagHelpLayer), help);  // 11 of the 12 frames
    testsupport::stepFrames(2);
    EXPECT_EQ(menu->getChildByTag(WelcomeScreen::kTagHelpLayer), nullptr);
    EXPECT_EQ(help->getParent(), nullptr);
    help->release();
    // The menu is back in charge.
    tapItem(item(menu, 3));
    EXPECT_NE(menu->getChildByTag(WelcomeScreen::kTagHelpLayer), nullptr);
}

}  // namespace
}  // namespace startscreens

namespace startscreens {
namespace {

// The desktop's own platform: no more games, no promoted game and no rating page, so none
// of those buttons is there; its cup opens the device's own board of best scores at once,
// and Back asks before leaving (the desktop would leave at once).
TEST_F(WelcomeScreenTest, OnTheDesktopAbsentOffersAreAbsentButtonsTheCupShowsTheBoardAndBackAsks) {
    DesktopActivity desktop;
    desktop.setControlNames(ControlAction::Back, ControlNames{{"Esc", "Backspace"}, {"B"}});
    PlatformActivity::setCurrent(&desktop);
    WelcomeScreen* menu = showMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(tags(menu), (std::vector<int>{0, 3, 5, 7}));

    // An empty board says so; Back closes it.
    tapItem(item(menu, 7));
    auto* board = dynamic_cast<BestScoresLayer*>(menu->getChildByTag(WelcomeScreen::kTagBestScores));
    ASSERT_NE(board, nullptr);
    EXPECT_NE(board->getPanel()->getChildByTag(BestScoresLayer::kTagEmpty), nullptr);
    // It says how it closes, naming the desktop's Back key.
    auto* hint = dynamic_cast<engine::LabelTTF*>(board->getChildByTag(BestScoresLayer::kTagCloseHint));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getString(), InterNational::getInstance()->localizedText("board_close_keys", {{"back", "Esc"}}));
    testsupport::pressBack();
    EXPECT_EQ(menu->getChildByTag(WelcomeScreen::kTagBestScores), nullptr);
    // Matches played: best first, at most ten; a touch closes the board.
    for (int score : {1200, 5400, 300, 9000, 4100, 800, 2600, 7000, 150, 3300, 6100, 50})
        BestScores::record(BestScores::Entry{score, 1, 2, score > 3000});
    tapItem(item(menu, 7));
    board = dynamic_cast<BestScoresLayer*>(menu->getChildByTag(WelcomeScreen::kTagBestScores));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getPanel()->getChildByTag(BestScoresLayer::kTagEmpty), nullptr);
    std::vector<std::string> scores;
    for (int place = 0; place < 12; ++place)
        if (auto* row = dynamic_cast<engine::LabelTTF*>(board->getPanel()->getChildByTag(BestScoresLayer::kTagRow + place)))
            scores.push_back(row->getString());
    EXPECT_EQ(scores, (std::vector<std::string>{"9000", "7000", "6100", "5400", "4100", "3300", "2600", "1200", "800", "300"}));
    testsupport::tap(10.f, 10.f);
    EXPECT_EQ(menu->getChildByTag(WelcomeScreen::kTagBestScores), nullptr);
    EXPECT_EQ(std::count(desktop.calls().begin(), desktop.calls().end(), "showLeaderboard()"), 0);
    // The close hint stays on the screen and clear of the last row, at every design size.
    for (const engine::Size size : {engine::Size(960, 640), engine::Size(1024, 768), engine::Size(1136, 640)}) {
        SCOPED_TRACE(size.width);
        setWindow(size, size);
        BestScoresLayer* sized = BestScoresLayer::create();
        ASSERT_NE(sized, nullptr);
        engine::Node* line = sized->getChildByTag(BestScoresLayer::kTagCloseHint);
        engine::Node* last = sized->getPanel()->getChildByTag(BestScoresLayer::kTagRow + 9);
        ASSERT_NE(line, nullptr);
        ASSERT_NE(last, nullptr);
        const engine::Rect hintBox = line->boundingBox();
        const float lastBottom = sized->getPanel()->convertToWorldSpace(last->boundingBox().origin).y;
        EXPECT_GE(hintBox.getMinY(), 0.f);
        EXPECT_LT(hintBox.getMaxY(), lastBottom);
    }
    setWindow(engine::Size(1136, 640), engine::Size(1136, 640));
    {
        // Where the platform names no key, the touch words, in both languages.
        DesktopActivity touchOnly;
        PlatformActivity::setCurrent(&touchOnly);
        for (const char* head : {"CN_", "EN_"}) {
            InterNational::getInstance()->setFileHead(head);
            BestScoresLayer* touchBoard = BestScoresLayer::create();
            ASSERT_NE(touchBoard, nullptr);
            auto* words = dynamic_cast<engine::LabelTTF*>(touchBoard->getChildByTag(BestScoresLayer::kTagCloseHint));
            ASSERT_NE(words, nullptr);
            EXPECT_EQ(words->getString(), InterNational::getInstance()->localizedText("board_close_touch"));
            EXPECT_NE(words->getString().find(head[0] == 'C' ? "点击" : "Tap"), std::string::npos);
        }
        PlatformActivity::setCurrent(&desktop);
    }

    // Back asks; Back again (or its own back button) stays; its quit button leaves.
    testsupport::pressBack();
    auto* question = dynamic_cast<MessageDialog*>(menu->getChildByTag(WelcomeScreen::kTagQuitQuestion));
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getLabel()->getString(), InterNational::getInstance()->localizedText("quit_question"));
    ASSERT_NE(question->getChoice(), nullptr);
    EXPECT_EQ(std::count(desktop.calls().begin(), desktop.calls().end(), "exitGame()"), 0);
    testsupport::pressBack();
    EXPECT_EQ(menu->getChildByTag(WelcomeScreen::kTagQuitQuestion), nullptr);
    EXPECT_TRUE(menu->isStartAllowed());
    testsupport::pressBack();
    question = dynamic_cast<MessageDialog*>(menu->getChildByTag(WelcomeScreen::kTagQuitQuestion));
    ASSERT_NE(question, nullptr);
    tapItem(question->getButton());
    EXPECT_EQ(menu->getChildByTag(WelcomeScreen::kTagQuitQuestion), nullptr);
    EXPECT_EQ(std::count(desktop.calls().begin(), desktop.calls().end(), "exitGame()"), 0);
    testsupport::pressBack();
    question = dynamic_cast<MessageDialog*>(menu->getChildByTag(WelcomeScreen::kTagQuitQuestion));
    ASSERT_NE(question, nullptr);
    tapItem(question->getChoice());
    EXPECT_EQ(std::count(desktop.calls().begin(), desktop.calls().end(), "exitGame()"), 1);
    EXPECT_FALSE(menu->isStartAllowed());
    engine::Director::getInstance()->reset();
    PlatformActivity::setCurrent(&choosing_);
}

// A damaged board in the settings keeps what reads and drops the rest.
TEST(BestScoresTest, DamagedEntriesAreSkipped) {
    const auto board = BestScores::decode("500,1,2,1;x,1,2,0;900,3,4,0;70,11,2,1;;40,1,2;-5,1,1,1;60,0,9,0");
    ASSERT_EQ(board.size(), 3u);
    EXPECT_EQ(board[0].score, 900);
    EXPECT_EQ(board[0].character, 3);
    EXPECT_FALSE(board[0].won);
    EXPECT_EQ(board[1].score, 500);
    EXPECT_TRUE(board[1].won);
    EXPECT_EQ(board[2].score, 60);
    EXPECT_EQ(BestScores::decode(BestScores::encode(board)).size(), 3u);
}

// The help's rows carry their words from the string table in both languages; a platform
// with keys gets each row's keys and gamepad buttons and the menus' keys too, a phone none.
// Every row's words stay inside their field on the picture.
TEST_F(WelcomeScreenTest, TheHelpWritesItsRowsAndNamesTheKeysWhereThereAreKeys) {
    for (const bool keys : {false, true}) {
        choosing_.controls.clear();
        if (keys) choosing_.nameDesktopKeys();
        for (const char* head : {"EN_", "CN_"}) {
            SCOPED_TRACE(std::string(head) + (keys ? " with keys" : " touch only"));
            InterNational::getInstance()->setFileHead(head);
            WelcomeScreen* menu = showMenu();
            ASSERT_NE(menu, nullptr);
            tapItem(item(menu, 3));
            auto* help = dynamic_cast<HelpLayer*>(menu->getChildByTag(WelcomeScreen::kTagHelpLayer));
            ASSERT_NE(help, nullptr);
            engine::Sprite* picture = help->getPicture();
            const float top = picture->getContentSize().height;
            const char* rows[] = {"help_walk", "help_jump", "help_hit", "help_power", "help_auto"};
            for (int row = 0; row < HelpLayer::kRowCount; ++row) {
                SCOPED_TRACE(rows[row]);
                auto* words = dynamic_cast<engine::LabelTTF*>(picture->getChildByTag(HelpLayer::kTagRowWords + row));
                ASSERT_NE(words, nullptr);
                // Worded for pressing where there are keys, for tapping on a phone.
                const std::string key = std::string(rows[row]) + (keys && (row == 3 || row == 4) ? "_keys" : "");
                EXPECT_EQ(words->getString(), InterNational::getInstance()->localizedText(key));
                EXPECT_FALSE(words->getString().empty());
                auto* keyLine = dynamic_cast<engine::LabelTTF*>(picture->getChildByTag(HelpLayer::kTagRowKeys + row));
                EXPECT_EQ(keyLine != nullptr, keys);
                // The row's field, in the picture's coordinates.
                const float centre = top - (HelpLayer::kFirstRowY + HelpLayer::kRowStep * static_cast<float>(row));
                for (engine::LabelTTF* label : {words, keyLine}) {
                    if (!label) continue;
                    const engine::Size size = label->getContentSize();
                    const float left = label->getPositionX() - label->getAnchorPoint().x * size.width;
                    const float bottom = label->getPositionY() - label->getAnchorPoint().y * size.height;
                    EXPECT_GE(left, HelpLayer::kFieldX - 1.f) << label->getString();
                    EXPECT_LE(left + size.width, HelpLayer::kFieldX + HelpLayer::kFieldWidth + 1.f) << label->getString();
                    EXPECT_GE(bottom, centre - HelpLayer::kRowHeight / 2.f) << label->getString();
                    EXPECT_LE(bottom + size.height, centre + HelpLayer::kRowHeight / 2.f) << label->getString();
                }
            }
            if (keys) {
                auto* walk = dynamic_cast<engine::LabelTTF*>(picture->getChildByTag(HelpLayer::kTagRowKeys));
                ASSERT_NE(walk, nullptr);
                const std::string want = head == std::string("EN_")
                                             ? "Keys: \u2190 \u2192 / A D   Gamepad: D-pad \u2190 \u2192"
                                             : "\u952e\u76d8\uff1a\u2190 \u2192 / A D   \u624b\u67c4\uff1aD-pad \u2190 \u2192";
                EXPECT_EQ(walk->getString(), want);
                // The automatic-moving toggle's own key and gamepad button.
                auto* toggle = dynamic_cast<engine::LabelTTF*>(picture->getChildByTag(HelpLayer::kTagRowKeys + 4));
                ASSERT_NE(toggle, nullptr);
                EXPECT_EQ(toggle->getString(), head == std::string("EN_") ? "Keys: Tab   Gamepad: LS"
                                                                           : "\u952e\u76d8\uff1aTab   \u624b\u67c4\uff1aLS");
                auto* menus = dynamic_cast<engine::LabelTTF*>(picture->getChildByTag(HelpLayer::kTagMenusLine));
                ASSERT_NE(menus, nullptr);
                EXPECT_NE(menus->getString().find("Esc"), std::string::npos);
                EXPECT_NE(menus->getString().find("Enter"), std::string::npos);
            } else {
                EXPECT_EQ(picture->getChildByTag(HelpLayer::kTagMenusLine), nullptr);
            }
        }
    }
    InterNational::getInstance()->setFileHead("EN_");
}

}  // namespace
}  // namespace startscreens
