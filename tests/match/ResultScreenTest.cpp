// ResultScreenTest.cpp: the screens at the end of a match: the result screen after a win and
// after a loss (titles, heads, rounds, the count-up, the gold paid at once and stored, the
// ad requests, the buttons), the unlock screen that comes first when a character is won,
// the end of the ladder, and a payment the saved data refuses.
#include <sqlite3.h>

#include <cmath>

#include "engine/core/Box.h"
#include "engine/input/GameKeyDispatcher.h"
#include "engine/nodes/LayerColor.h"
#include "engine/ui/Menu.h"
#include "engine/ui/LabelTTF.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/SceneInspector.h"
#include "match/MatchFixture.h"
#include "services/InterNational.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/nodes/TransitionFade.h"
#include "screens/GameShop.h"
#include "screens/LoadRes.h"
#include "screens/LoadingLayer.h"
#include "engine/ui/MenuFocus.h"
#include "screens/OverLayer.h"
#include "screens/UnlockLayer.h"

namespace matchtest {
namespace {

class ResultScreenTest : public MatchTest {
protected:
    static OverLayer* overLayer(GameScene* match) {
        return dynamic_cast<OverLayer*>(match->getChildByTag(GameScene::kTagOverLayer));
    }
    static engine::UserDefault& store() { return engine::UserDefault::getInstance(); }
    static bool frameShown(engine::Node* root, const std::string& frame) {
        const engine::NodeRecord record = engine::SceneInspector::inspect(root);
        std::vector<const engine::NodeRecord*> stack{&record};
        while (!stack.empty()) {
            const engine::NodeRecord* r = stack.back();
            stack.pop_back();
            if (r->frame == frame && r->effectiveVisible) return true;
            for (const auto& child : r->children) stack.push_back(&child);
        }
        return false;
    }
    // Until the count-up has ended and the buttons have grown (or `maxFrames` pass).
    static bool runToButtons(OverLayer* over, int maxFrames = 600) {
        return runUntil([over] { return over->getBackButton() && over->getBackButton()->getScale() == 1.f; },
                        maxFrames);
    }
    // Plays the match to its end by points: the user wins 2:0 or loses 1:2.
    GameScene* playToTheEnd(bool userWins, int user = 3, int opponent = 0) {
        GameScene* match = start(user, opponent);
        EXPECT_TRUE(runToServe(match));
        auto round = [&](bool player1) {
            for (int i = 0; i < 5; ++i) {
                landFor(player1);
                if (match->getRounds1() == 2 || match->getRounds2() == 2) return;
                EXPECT_TRUE(runToNextPoint(match));
            }
        };
        if (userWins) {
            round(true);
            round(true);
        } else {
            round(true);
            round(false);
            round(false);
        }
        EXPECT_TRUE(runUntil([match] { return match->isMatchOver(); }, 200));
        return match;
    }
};

// A win and a loss played to the end: what the screen shows, what it pays and asks for.
TEST_F(ResultScreenTest, WinAndLossPlayedToTheEnd) {
    struct Row {
        bool userWins;
        const char* title;
        const char* halo;
        const char* rounds;
        const char* place;
    };
    const Row rows[] = {
        {true, "over_win.png", "over_win_halo.png", "2/0", "success"},
        {false, "over_lose.png", "over_lose_halo.png", "1/2", "fail"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.place);
        platform_.names.clear();
        platform_.args.clear();
        PublicData::sharedCenter()->setScore(0);
        const int goldBefore = PublicData::sharedCenter()->getGold();
        GameScene* match = playToTheEnd(row.userWins);
        OverLayer* over = overLayer(match);
        ASSERT_NE(over, nullptr);
        EXPECT_EQ(over->getZOrder(), 2000);
        EXPECT_EQ(over->isWon(), row.userWins);
        EXPECT_EQ(over->getScore(), match->getScore1().getCurrentValue());
        // Paid at once, before anything is counted.
        const int earned = over->getGoldEarned();
        EXPECT_GE(earned, 75);
        EXPECT_LE(earned, 99);
        EXPECT_EQ(PublicData::sharedCenter()->getGold(), goldBefore + earned);
        EXPECT_EQ(over->getGoldLabel()->getString(), "0");
        EXPECT_FALSE(over->getGoldLabel()->isVisible());

        // The title and halo grow in 0.2 s each, then the bar shows and counts up.
        testsupport::stepFrames(26);
        EXPECT_TRUE(frameShown(over, row.title));
        EXPECT_TRUE(frameShown(over, row.halo));
        EXPECT_TRUE(frameShown(over, "head0003.png"));
        EXPECT_TRUE(frameShown(over, "head0000.png"));
        EXPECT_EQ(over->getRoundsLabel()->getString(), row.rounds);
        EXPECT_TRUE(over->getGoldLabel()->isVisible());
        EXPECT_EQ(over->getBackButton()->getScale(), 0.f);
        // A keyboard player: no focus while the buttons are still to come.
        engine::MenuFocus* focus = engine::Director::getInstance()->getMenuFocus();
        focus->keyUsed();
        EXPECT_EQ(focus->focusedItem(), nullptr);

        ASSERT_TRUE(runToButtons(over));
        char text[16];
        std::snprintf(text, sizeof text, "%d", over->getScore());
        EXPECT_EQ(over->getScoreLabel()->getString(), text);
        std::snprintf(text, sizeof text, "%d", earned);
        EXPECT_EQ(over->getGoldLabel()->getString(), text);
        EXPECT_EQ(over->getNextButton() != nullptr, row.userWins);
        EXPECT_EQ(platform_.count("hasVideo"), 1u);  // no video here: no offer
        EXPECT_EQ(testsupport::findByClass(over, "GameShop"), nullptr);
        const std::vector<BridgeArg> ad = platform_.lastArgs("showPauseAd");
        ASSERT_EQ(ad.size(), 6u);
        EXPECT_TRUE(ad[0].b);
        EXPECT_EQ(ad[1].s, row.place);
        const float a = 640.f / 2.f - 50.f;
        EXPECT_FLOAT_EQ(ad[2].f, std::trunc(3.f * a) / 1136.f);
        EXPECT_FLOAT_EQ(ad[3].f, a / 640.f);
        EXPECT_EQ(ad[4].f, -1.f);
        EXPECT_EQ(ad[5].f, 0.f);
        testsupport::stepFrames(40);  // the next button's 0.2 s, the 0.4 s wait, then the interstitial
        const std::vector<BridgeArg> interstitial = platform_.lastArgs("showInterstitial");
        ASSERT_EQ(interstitial.size(), 3u);
        EXPECT_EQ(interstitial[1].i, 2);
        EXPECT_EQ(interstitial[2].s, row.place);
        EXPECT_EQ(platform_.count("showBanner"), 0u);  // only on frames 320 pixels wide
        // The keys start on the way on: the next match after a win, back after a loss.
        EXPECT_EQ(focus->focusedItem(), row.userWins ? over->getNextButton() : over->getBackButton());

        // The progress score starts again; the Back key does nothing over the result.
        EXPECT_EQ(PublicData::sharedCenter()->getScore(), 0);
        testsupport::pressBack();
        EXPECT_EQ(testsupport::findByClass(match, "PauseLayer"), nullptr);
        // Nothing more is paid however long the screen stays.
        testsupport::stepFrames(300);
        EXPECT_EQ(PublicData::sharedCenter()->getGold(), goldBefore + earned);
    }
}

// The gold survives a restart; a score of 0 ends its count-up at once while the gold rolls on.
TEST_F(ResultScreenTest, GoldStoredForTheNextStartAndAScoreOfZero) {
    GameScene* match = start(1, 2);
    const int goldBefore = PublicData::sharedCenter()->getGold();
    OverResult result;
    result.score = 0;
    result.userRounds = 0;
    result.opponentRounds = 2;
    OverLayer* over = OverLayer::create(result);
    ASSERT_NE(over, nullptr);
    match->addChild(over, 2000, GameScene::kTagOverLayer);
    const int earned = over->getGoldEarned();
    testsupport::stepFrames(26);
    testsupport::stepFrames(1);
    EXPECT_EQ(over->getScoreLabel()->getString(), "0");
    EXPECT_NE(over->getGoldLabel()->getString(), std::to_string(earned));  // still rolling
    EXPECT_TRUE(runToButtons(over));
    EXPECT_EQ(over->getGoldLabel()->getString(), std::to_string(earned));

    engine::Director::getInstance()->reset();
    PublicData::deleteMe();
    EXPECT_EQ(PublicData::sharedCenter()->getGold(), goldBefore + earned);
}

// A payment the saved data refuses is shown as not saved and not counted up as gold.
TEST_F(ResultScreenTest, RefusedPaymentIsShownAsFailure) {
    for (const char* head : {"EN_", "CN_"}) {
        SCOPED_TRACE(head);
        InterNational::getInstance()->setFileHead(head);
        GameScene* match = start(0, 1);
        const int goldBefore = PublicData::sharedCenter()->getGold();
        // Every write of the config row now fails, as on a full or damaged disk.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir_.path() + "rallyhawk.db").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "create trigger if not exists refuse before update on config "
                               "begin select raise(abort, 'disk full'); end;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);

        testsupport::LogCapture log;
        OverResult result;
        result.score = 1500;
        result.userRounds = 2;
        OverLayer* over = OverLayer::create(result);
        ASSERT_NE(over, nullptr);
        match->addChild(over, 2000, GameScene::kTagOverLayer);
        EXPECT_FALSE(over->isPaymentStored());
        EXPECT_TRUE(log.contains("gold not stored"));
        const std::string failure = InterNational::getInstance()->localizedText("gold_not_saved");
        EXPECT_FALSE(failure.empty());
        bool shown = false;
        for (engine::Node* node : testsupport::findAllByClass(over, "LabelTTF"))
            shown = shown || static_cast<engine::LabelTTF*>(node)->getString() == failure;
        EXPECT_TRUE(shown);
        ASSERT_TRUE(runToButtons(over));
        EXPECT_EQ(over->getGoldLabel()->getString(), "0");
        EXPECT_EQ(over->getScoreLabel()->getString(), "1500");
        EXPECT_EQ(PublicData::sharedCenter()->getGold(), goldBefore);
    }
}

// A win at the top of the ladder: the unlock screen first (it takes every touch, the pause
// button beneath it included), then the result screen of that match with its gold, which
// was paid when the match ended.
TEST_F(ResultScreenTest, WinThatUnlocksShowsTheUnlockScreenFirst) {
    store().setIntegerForKey("unlock1", 2);
    store().setIntegerForKey("unlock2", 9);
    const int goldBefore = PublicData::sharedCenter()->getGold();
    GameScene* match = playToTheEnd(true, 4, 9);
    auto* unlock = dynamic_cast<UnlockLayer*>(testsupport::findByClass(match, "UnlockLayer"));
    ASSERT_NE(unlock, nullptr);
    EXPECT_EQ(unlock->getZOrder(), 2000);
    EXPECT_EQ(overLayer(match), nullptr);
    EXPECT_TRUE(frameShown(unlock, "body0003.png"));
    EXPECT_TRUE(frameShown(unlock, "over_lock.png"));
    // The match's gold is stored at its end, as the video bonus is: leaving during the 2.4 s
    // of the unlock screen loses none of it.
    const int paid = PublicData::sharedCenter()->getGold() - goldBefore;
    EXPECT_GE(paid, 75);
    EXPECT_LE(paid, 99);

    const size_t clicks = countEffect("sound/normalClick.mp3");
    engine::Node* pause = testsupport::findByTag(match, GameScene::kTagPauseButton);
    const engine::Vec2 at = pause->getParent()->convertToWorldSpace(pause->getPosition());
    testsupport::tap(at.x, at.y);
    testsupport::pressBack();
    EXPECT_EQ(countEffect("sound/normalClick.mp3"), clicks);
    EXPECT_EQ(testsupport::findByClass(match, "PauseLayer"), nullptr);

    // Five shakes of 0.2 s, the 0.4 s burst and 1 s: 2.4 s in all.
    testsupport::stepFrames(140);
    EXPECT_NE(testsupport::findByClass(match, "UnlockLayer"), nullptr);
    ASSERT_TRUE(runUntil([&] { return overLayer(match) != nullptr; }, 10));
    EXPECT_EQ(testsupport::findByClass(match, "UnlockLayer"), nullptr);
    OverLayer* over = overLayer(match);
    EXPECT_TRUE(over->isWon());
    // The result screen shows that payment and pays nothing again.
    EXPECT_EQ(over->getGoldEarned(), paid);
    EXPECT_TRUE(over->isPaymentStored());
    EXPECT_EQ(PublicData::sharedCenter()->getGold(), goldBefore + paid);
    // The heads are of the match just played, not of the new choice.
    testsupport::stepFrames(30);
    EXPECT_TRUE(frameShown(over, "head0004.png"));
    EXPECT_TRUE(frameShown(over, "head0009.png"));
}

// The end of the ladder changes the stored characters before the result screen is built:
// its heads still show who played.
TEST_F(ResultScreenTest, LastOpponentOfTheLadder) {
    store().setIntegerForKey("unlock1", 9);
    store().setIntegerForKey("unlock2", 9);
    GameScene* match = playToTheEnd(true, 4, 9);
    EXPECT_EQ(PublicData::sharedCenter()->getCheckedEquip(true, EQUIP_HERO), 9);
    EXPECT_EQ(PublicData::sharedCenter()->getCheckedEquip(false, EQUIP_HERO), 0);
    OverLayer* over = overLayer(match);
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(testsupport::findByClass(match, "UnlockLayer"), nullptr);
    ASSERT_TRUE(runToButtons(over));
    EXPECT_TRUE(frameShown(over, "head0004.png"));
    EXPECT_TRUE(frameShown(over, "head0009.png"));
    EXPECT_FALSE(frameShown(over, "head0000.png"));
    EXPECT_NE(over->getNextButton(), nullptr);
}

// Next: through the fade and the between-matches loading layer to a new match against the
// ladder's next opponent, its skill atlas loaded. Back: the loading screen to the selection.
TEST_F(ResultScreenTest, NextAndBackLeadOnThroughTheLoadingScreens) {
    auto press = [](engine::Node* button) {
        const engine::Vec2 at = button->getParent()->convertToWorldSpace(button->getPosition());
        testsupport::tap(at.x, at.y);
    };
    auto running = [] { return engine::Director::getInstance()->getRunningScene(); };
    store().setIntegerForKey("unlock2", 0);
    GameScene* match = playToTheEnd(true, 3, 0);
    OverLayer* over = overLayer(match);
    ASSERT_NE(over, nullptr);
    ASSERT_TRUE(runToButtons(over));
    testsupport::stepFrames(20);
    EXPECT_EQ(PublicData::sharedCenter()->getCheckedEquip(false, EQUIP_HERO), 1);  // the next rung
    press(over->getNextButton());
    press(over->getNextButton());  // a second tap changes nothing
    EXPECT_EQ(countEffect("sound/next.mp3"), 1u);
    testsupport::stepFrames(1);
    EXPECT_NE(dynamic_cast<engine::TransitionFade*>(running()), nullptr);
    ASSERT_TRUE(runUntil([&] { return MatchStarter::matchIn(running()) != nullptr; }, 200));
    GameScene* next = MatchStarter::matchIn(running());
    EXPECT_FALSE(next->isMatchOver());
    EXPECT_EQ(next->getRounds1(), 0);
    EXPECT_EQ(static_cast<int>(next->getPlayer2()->getSkillType()), 1);
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->isFileLoaded("skill1.plist"));
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->isFileLoaded("skill3.plist"));

    // Back from a lost match's result screen.
    GameScene* lost = playToTheEnd(false, 3, 1);
    OverLayer* result = overLayer(lost);
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(runToButtons(result));
    press(result->getBackButton());
    testsupport::stepFrames(1);
    auto* loading = dynamic_cast<LoadRes*>(testsupport::findByClass(running(), "LoadRes"));
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getLoadingType(), LOADING_SELECT);
}

// Over the result the match takes no key, with automatic moving on or off, so the host hands
// the arrows and Enter (also the hit key) on to the result screen's buttons.
TEST_F(ResultScreenTest, PlayingKeysGoToTheResultScreensButtons) {
    engine::GameKeyDispatcher& keys = engine::GameKeyDispatcher::getInstance();
    for (bool autoMove : {false, true}) {
        SCOPED_TRACE(autoMove ? "automatic moving" : "own moving");
        GameScene* match = start(3, 0);
        ASSERT_TRUE(runToServe(match));
        if (autoMove) match->changeControlMethod();
        landFor(true);
        ASSERT_TRUE(runToNextPoint(match));
        // The deciding points of both rounds.
        for (int i = 0; i < 20 && !match->isMatchOver(); ++i) {
            landFor(true);
            if (match->getRounds1() == 2) break;
            ASSERT_TRUE(runToNextPoint(match));
        }
        ASSERT_TRUE(runUntil([match] { return match->isMatchOver(); }, 200));
        OverLayer* over = overLayer(match);
        ASSERT_NE(over, nullptr);
        ASSERT_TRUE(runToButtons(over));
        for (engine::GameKey key : {engine::GameKey::Left, engine::GameKey::Right, engine::GameKey::Jump,
                                    engine::GameKey::Hit, engine::GameKey::Power, engine::GameKey::AutoMove}) {
            EXPECT_FALSE(keys.dispatch(key, true)) << engine::gameKeyName(key);
            EXPECT_FALSE(keys.dispatch(key, false)) << engine::gameKeyName(key);
        }
    }
}

// At every design size, won and lost, in both languages: once the buttons have grown, the
// back and next arrows cover nothing else the screen draws (the pills over the numbers, the
// numbers, their words, the panel, the heads), and the pills stay off the panel.
TEST_F(ResultScreenTest, ButtonsCoverNothingAtEveryDesignSize) {
    const engine::Size sizes[] = {{1024, 768}, {960, 640}, {1066, 640}, {1136, 640}};
    for (const engine::Size& size : sizes) {
        for (const char* head : {"EN_", "CN_"}) {
            for (const bool won : {true, false}) {
                SCOPED_TRACE(std::to_string(int(size.width)) + "x" + std::to_string(int(size.height)) + " " + head +
                             (won ? " won" : " lost"));
                setWindow(size, size);
                InterNational::getInstance()->setFileHead(head);
                GameScene* match = start(0, 1);
                OverResult result;
                result.score = 98765;
                result.userRounds = won ? 2 : 1;
                result.opponentRounds = won ? 0 : 2;
                OverLayer* over = OverLayer::create(result);
                ASSERT_NE(over, nullptr);
                match->addChild(over, 2000, GameScene::kTagOverLayer);
                ASSERT_TRUE(runToButtons(over));
                testsupport::stepFrames(30);
                ASSERT_NE(over->getScoreCaption(), nullptr);
                ASSERT_NE(over->getGoldCaption(), nullptr);
                std::vector<engine::Node*> buttons{over->getBackButton()};
                if (won) buttons.push_back(over->getNextButton());
                for (engine::Node* button : buttons) {
                    ASSERT_NE(button, nullptr);
                    const engine::Rect at = testsupport::drawnBox(button);
                    for (engine::Node* other : over->getChildren()) {
                        // The dimming and the buttons' own menu cover the whole window.
                        if (!other->isVisible() || dynamic_cast<engine::LayerColor*>(other) ||
                            dynamic_cast<engine::Menu*>(other))
                            continue;
                        const engine::Rect box = testsupport::drawnBox(other);
                        EXPECT_FALSE(testsupport::boxesOverlap(at, box))
                            << "button " << button->getTag() << " over a " << other->className() << " at "
                            << box.getMinX() << ".." << box.getMaxX() << ", " << box.getMinY() << ".." << box.getMaxY();
                    }
                }
                engine::Node* panel = nullptr;
                for (engine::Node* n : testsupport::findAllByClass(over, "Sprite"))
                    if (n->inspectFrameName() == "over_score_bg.png") panel = n;
                ASSERT_NE(panel, nullptr);
                for (engine::Node* pill : {static_cast<engine::Node*>(over->getScoreCaption()), static_cast<engine::Node*>(over->getGoldCaption())})
                    EXPECT_FALSE(testsupport::boxesOverlap(testsupport::drawnBox(pill), testsupport::drawnBox(panel)));
            }
        }
    }
    InterNational::getInstance()->setFileHead("EN_");
}

// On a window 960 points wide the numbers beside the panel keep clear of the buttons.
class NarrowResultScreenTest : public ResultScreenTest {
protected:
    engine::Size frameSize() const override { return engine::Size(960.f, 640.f); }
};

TEST_F(NarrowResultScreenTest, NumbersStayClearOfTheButtons) {
    GameScene* match = start(0, 1);
    OverResult result;
    result.score = 98765;
    result.userRounds = 2;
    OverLayer* over = OverLayer::create(result);
    ASSERT_NE(over, nullptr);
    match->addChild(over, 2000, GameScene::kTagOverLayer);
    ASSERT_TRUE(runToButtons(over));
    auto box = [](engine::Node* node) {
        const engine::Size size = node->getContentSize();
        const float w = size.width * std::fabs(node->getScaleX());
        const engine::Vec2 at = node->getParent()->convertToWorldSpace(node->getPosition());
        const float left = at.x - w * node->getAnchorPoint().x;
        return std::pair<float, float>(left, left + w);
    };
    EXPECT_EQ(over->getScoreLabel()->getString(), "98765");
    EXPECT_GE(box(over->getScoreLabel()).first, box(over->getBackButton()).second);
    EXPECT_LE(box(over->getGoldLabel()).second, box(over->getNextButton()).first);
    EXPECT_LE(box(over->getScoreLabel()).second, 960.f / 2.f - 200.f);
    // Words under the numbers say which is the score and which the gold, in both languages,
    // each under its own number and clear of the buttons.
    for (const char* head : {"EN_", "CN_"}) {
        SCOPED_TRACE(head);
        InterNational::getInstance()->setFileHead(head);
        OverLayer* again = OverLayer::create(result);
        ASSERT_NE(again, nullptr);
        match->addChild(again, 2001);
        const std::pair<int, const char*> words[2] = {{OverLayer::kTagScoreWords, "over_score"},
                                                      {OverLayer::kTagGoldWords, "over_gold"}};
        for (const auto& [tag, key] : words) {
            auto* label = dynamic_cast<engine::LabelTTF*>(again->getChildByTag(tag));
            ASSERT_NE(label, nullptr) << key;
            EXPECT_EQ(label->getString(), InterNational::getInstance()->localizedText(key));
            EXPECT_FALSE(label->getString().empty());
            engine::Node* number = tag == OverLayer::kTagScoreWords ? static_cast<engine::Node*>(again->getScoreLabel())
                                                                      : again->getGoldLabel();
            EXPECT_NEAR(label->getPositionX(), number->getPositionX(), 40.f);
            EXPECT_LT(label->getPositionY(), number->getPositionY());
            EXPECT_GE(box(label).first, box(over->getBackButton()).second) << key;
            EXPECT_LE(box(label).second, box(over->getNextButton()).first) << key;
        }
        again->removeFromParent();
    }
    InterNational::getInstance()->setFileHead("EN_");
}

}  // namespace
}  // namespace matchtest
