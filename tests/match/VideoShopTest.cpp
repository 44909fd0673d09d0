// VideoShopTest.cpp: the reward-video offer on the result screen: the countdown that runs
// out, a video watched to its end paying once (whenever "watched" arrives, however often),
// the offer closed before "watched" comes, and no offer on the desktop, which has no video.
#include <algorithm>

#include "hosts/desktop/DesktopActivity.h"
#include "services/GameCenter.h"
#include "engine/core/Language.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/SceneInspector.h"
#include "match/MatchFixture.h"
#include "services/InterNational.h"
#include "engine/ui/LabelTTF.h"
#include "screens/GameShop.h"
#include "screens/OverLayer.h"

namespace matchtest {
namespace {

class VideoShopTest : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        platform_.trueAnswers.insert("hasVideo");
    }
    // The result screen of a match won 2:1 with 2400 points, over a match of characters 2 and
    // 3 (null when it could not be made); the gold held before it is in goldBefore_.
    OverLayer* wonResult() {
        match_ = start(2, 3);
        goldBefore_ = PublicData::sharedCenter()->getGold();
        OverResult result;
        result.score = 2400;
        result.userRounds = 2;
        result.opponentRounds = 1;
        OverLayer* over = OverLayer::create(result);
        if (over) match_->addChild(over, 2000, GameScene::kTagOverLayer);
        return over;
    }
    // A won match's result screen over a match, run until the offer shows.
    OverLayer* resultWithOffer() {
        OverLayer* over = wonResult();
        EXPECT_NE(over, nullptr);
        if (!over) return nullptr;
        EXPECT_TRUE(runUntil([&] { return shop(over) != nullptr; }, 300));
        return over;
    }
    static GameShop* shop(OverLayer* over) {
        return dynamic_cast<GameShop*>(testsupport::findByClass(over, "GameShop"));
    }
    static void pressVideo(GameShop* offer) {
        engine::Node* button = offer->getVideoButton();
        const engine::Vec2 at = button->getParent()->convertToWorldSpace(button->getPosition());
        testsupport::tap(at.x, at.y);
    }
    GameScene* match_ = nullptr;
    int goldBefore_ = 0;
};

TEST_F(VideoShopTest, OfferThatRunsOutLeadsToTheButtonsAndTheInterstitial) {
    OverLayer* over = resultWithOffer();
    GameShop* offer = shop(over);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getZOrder(), OverLayer::kZShop);
    EXPECT_TRUE(offer->isVideoAvailable());
    EXPECT_TRUE(offer->getVideoButton()->isEnabled());
    EXPECT_EQ(offer->getTimeBar()->getPercentage(), 100.f);
    EXPECT_EQ(over->getBackButton()->getScale(), 0.f);
    EXPECT_EQ(platform_.count("showPauseAd"), 0u);
    // Touches elsewhere reach nothing beneath, the result screen's buttons included.
    testsupport::tap(70.f, 320.f);
    EXPECT_EQ(engine::Director::getInstance()->getNextScene(), nullptr);

    // 1 % every 0.08 s: 101 steps, about 8.1 s, long enough to read and decide.
    testsupport::stepFrames(60);
    EXPECT_NEAR(offer->getTimeBar()->getPercentage(), 100.f - 1.f * 12, 1.01f);
    testsupport::stepFrames(400);  // 7.7 s in all: still offered
    ASSERT_EQ(shop(over), offer);
    ASSERT_TRUE(runUntil([&] { return shop(over) == nullptr; }, 60));
    EXPECT_EQ(platform_.count("showPauseAd"), 1u);
    ASSERT_TRUE(runUntil([&] { return platform_.count("showInterstitial") == 1; }, 120));
    EXPECT_EQ(over->getBackButton()->getScale(), 1.f);
    EXPECT_EQ(over->getNextButton()->getScale(), 1.f);
    EXPECT_FALSE(over->isRewardTaken());
    EXPECT_EQ(platform_.count("playVideo"), 0u);
    // A "watched" that comes now finds nobody: nothing is paid, nothing breaks.
    WatchedVedio(true);
    testsupport::stepFrames(200);
    EXPECT_FALSE(over->isRewardTaken());
    EXPECT_EQ(PublicData::sharedCenter()->getGold(), goldBefore_ + over->getGoldEarned());
}

// One press plays one video; the countdown stops while it plays, so a "watched" long after
// the offer would have run out still pays, at once and once; no interstitial follows.
TEST_F(VideoShopTest, WatchedVideoPaysOnceWhenItComesAndNoInterstitial) {
    OverLayer* over = resultWithOffer();
    GameShop* offer = shop(over);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getChildByTag(GameShop::kTagPlaying), nullptr);
    pressVideo(offer);
    // Seen at once: the button dims and the offer says the video starts, the same frame.
    auto* playing = dynamic_cast<engine::LabelTTF*>(offer->getChildByTag(GameShop::kTagPlaying));
    ASSERT_NE(playing, nullptr);
    EXPECT_EQ(playing->getString(), InterNational::getInstance()->localizedText("video_playing"));
    EXPECT_FALSE(playing->getString().empty());
    EXPECT_LT(offer->getVideoButton()->getOpacity(), 255);
    pressVideo(offer);
    EXPECT_EQ(platform_.count("playVideo"), 1u);
    EXPECT_TRUE(offer->isWaitingForVideo());
    EXPECT_FALSE(offer->getVideoButton()->isEnabled());
    const float bar = offer->getTimeBar()->getPercentage();
    testsupport::stepFrames(360);  // 6 s of video: longer than the whole offer
    ASSERT_EQ(shop(over), offer);
    EXPECT_EQ(offer->getTimeBar()->getPercentage(), bar);

    const int paidForTheMatch = goldBefore_ + over->getGoldEarned();
    WatchedVedio(true);  // handed to the game thread: posted at the start of the next frame
    testsupport::stepFrames(1);
    EXPECT_EQ(shop(over), nullptr);
    EXPECT_TRUE(over->isRewardTaken());
    const int bonus = over->getBonus();
    EXPECT_GE(bonus, 200);
    EXPECT_LE(bonus, 499);
    // Stored when granted, although the label only grows 2 s later.
    EXPECT_EQ(PublicData::sharedCenter()->getGold(), paidForTheMatch + bonus);
    WatchedVedio(true);
    testsupport::stepFrames(1);
    over->addMoreCoin();
    EXPECT_EQ(over->getBonus(), bonus);
    EXPECT_EQ(PublicData::sharedCenter()->getGold(), paidForTheMatch + bonus);

    const std::string earned = std::to_string(over->getGoldEarned());
    testsupport::stepFrames(114);
    EXPECT_EQ(over->getGoldLabel()->getString(), earned);
    EXPECT_EQ(over->getGoldCounter().getCurrentValue(), over->getGoldEarned());
    testsupport::stepFrames(10);  // 2 s after "watched": the counter grows and rolls
    EXPECT_EQ(over->getGoldCounter().getCurrentValue(), over->getGoldEarned() + bonus);
    EXPECT_GT(over->getGoldLabel()->getScale(), 1.f);
    ASSERT_TRUE(runUntil([&] { return over->getBackButton()->getScale() == 1.f; }, 300));
    EXPECT_EQ(over->getGoldLabel()->getString(), std::to_string(over->getGoldEarned() + bonus));
    testsupport::stepFrames(60);
    EXPECT_EQ(platform_.count("showInterstitial"), 0u);
    EXPECT_EQ(platform_.count("showPauseAd"), 1u);
    EXPECT_EQ(shop(over), nullptr);  // not offered again
    EXPECT_EQ(PublicData::sharedCenter()->getGold(), paidForTheMatch + bonus);
}

// The offer closed before "watched" arrives: after its wait for the video, or with the whole
// scene gone. Neither pays, and nothing freed is touched (the address sanitizer run sees it).
TEST_F(VideoShopTest, OfferClosedBeforeWatchedArrives) {
    OverLayer* over = resultWithOffer();
    pressVideo(shop(over));
    const int paid = goldBefore_ + over->getGoldEarned();
    testsupport::stepFrames(static_cast<int>(GameShop::kVideoWaitSeconds * 60.f) + 5);
    EXPECT_EQ(shop(over), nullptr);
    EXPECT_FALSE(over->isRewardTaken());
    WatchedVedio(true);
    ASSERT_TRUE(runUntil([&] { return platform_.count("showInterstitial") == 1; }, 200));
    EXPECT_EQ(PublicData::sharedCenter()->getGold(), paid);

    over = resultWithOffer();
    pressVideo(shop(over));
    const int paidAgain = goldBefore_ + over->getGoldEarned();
    engine::Director::getInstance()->reset();  // the match and its screens are gone
    WatchedVedio(true);
    testsupport::stepFrames(1);
    EXPECT_EQ(engine::NotificationCenter::getInstance().observerCount(), 0u);
    EXPECT_EQ(PublicData::sharedCenter()->getGold(), paidAgain);
}

// The offer's title follows the device language; without a video its button is off.
TEST_F(VideoShopTest, TitleByLanguageAndNoVideoButton) {
    start(0, 1);
    const engine::LanguageType saved = engine::getCurrentLanguage();
    for (const auto& [language, title] : {std::pair{engine::LanguageType::Chinese, "videoTitleC.png"},
                                          std::pair{engine::LanguageType::English, "videoTitleE.png"}}) {
        engine::setCurrentLanguage(language);
        GameShop* offer = GameShop::create();
        ASSERT_NE(offer, nullptr);
        EXPECT_NE(engine::SceneInspector::toJson(engine::SceneInspector::inspect(offer)).find(title),
                  std::string::npos);
    }
    engine::setCurrentLanguage(saved);
    platform_.trueAnswers.clear();
    GameShop* offer = GameShop::create();
    EXPECT_FALSE(offer->getVideoButton()->isEnabled());
    EXPECT_NE(engine::SceneInspector::toJson(engine::SceneInspector::inspect(offer)).find("videoOff.png"),
              std::string::npos);
}

// The desktop has no video to show: its result screen makes no offer, asks for no video and
// pays no extra gold; the buttons come straight after the count-up.
TEST_F(VideoShopTest, DesktopMakesNoOfferAndPaysNoVideoGold) {
    DesktopActivity desktop;
    PlatformActivity::setCurrent(&desktop);
    OverLayer* over = wonResult();
    ASSERT_NE(over, nullptr);
    const int paid = PublicData::sharedCenter()->getGold();
    bool offered = false;
    ASSERT_TRUE(runUntil([&] {
        offered = offered || shop(over) != nullptr;
        return over->getNextButton() && over->getNextButton()->getScale() == 1.f;
    }, 600));
    EXPECT_FALSE(offered);
    testsupport::stepFrames(300);
    EXPECT_FALSE(over->isRewardTaken());
    EXPECT_EQ(over->getBonus(), 0);
    EXPECT_EQ(PublicData::sharedCenter()->getGold(), paid);
    const auto& calls = desktop.calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "hasVideo()"), calls.end());
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "playVideo()"), calls.end());
    engine::Director::getInstance()->reset();
    PlatformActivity::setCurrent(&platform_);
}

}  // namespace
}  // namespace matchtest
