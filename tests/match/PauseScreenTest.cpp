// PauseScreenTest.cpp: the pause screen (fly-in, the director's pause, the captions in both
// languages, the ad moving the buttons, resume, replay, home), a resumed match going on from
// exactly where it stopped, and replay starting the match afresh: counts, markers and every
// call the old start left pending.
#include "engine/core/Box.h"
#include "engine/input/GameKeyDispatcher.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/LabelTTF.h"
#include "engine/nodes/SceneInspector.h"
#include "match/MatchFixture.h"
#include "screens/LoadRes.h"
#include "screens/PauseLayer.h"
#include "Shared/GameRandom.h"

namespace matchtest {
namespace {

class PauseScreenTest : public MatchTest {
protected:
    static PauseLayer* pauseLayer(GameScene* match) {
        return dynamic_cast<PauseLayer*>(testsupport::findByClass(match, "PauseLayer"));
    }
    // Opens the pause screen with Back and runs its fly-in; null when it did not open.
    static PauseLayer* pauseAndWait(GameScene* match) {
        testsupport::pressBack();
        PauseLayer* layer = pauseLayer(match);
        if (!layer || !runUntil([layer] { return layer->isReady(); }, 120)) return nullptr;
        return layer;
    }
    static void press(PauseLayer* layer, int tag) {
        engine::Node* button = layer->getButton(tag);
        const engine::Vec2 at = button->getParent()->convertToWorldSpace(button->getPosition());
        testsupport::tap(at.x, at.y);
    }
    // Plays to the end of a round won by `player1` (its marker flight pending).
    void winRound(GameScene* match, bool player1) {
        for (int i = 0; i < 5; ++i) {
            landFor(player1);
            if (i < 4) {
                ASSERT_TRUE(runToNextPoint(match));
            }
        }
    }
};

TEST_F(PauseScreenTest, FliesInThenPausesTheMatchUntilResumed) {
    struct Row {
        bool adShown;
        float rowHeight;
    };
    for (const Row& row : {Row{false, 320.f}, Row{true, 100.f}}) {
        SCOPED_TRACE(row.adShown);
        if (row.adShown) platform_.trueAnswers.insert("showPauseAd");
        GameScene* match = start(0, 1);
        ASSERT_TRUE(runToServe(match));
        testsupport::LogCapture log;
        EXPECT_TRUE(testsupport::pressBack());
        PauseLayer* layer = pauseLayer(match);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getZOrder(), GameScene::kZPauseLayer);
        EXPECT_EQ(layer->getRowHeight(), row.rowHeight);
        const std::vector<BridgeArg> ad = platform_.lastArgs("showPauseAd");
        ASSERT_EQ(ad.size(), 6u);
        EXPECT_EQ(ad[1].s, "pause");
        EXPECT_FLOAT_EQ(ad[3].f, (640.f - 170.f) / 640.f);
        EXPECT_FLOAT_EQ(ad[5].f, 170.f / 640.f);
        EXPECT_EQ(layer->getButton(PauseLayer::kTagHome)->getPosition(), engine::Vec2(1136.f + 250.f, row.rowHeight));
        EXPECT_EQ(layer->getOpacity(), 190);

        // The fly-in: the match runs on, the buttons and Back do nothing yet.
        const unsigned frames = engine::Director::getInstance()->getTotalFrames();
        EXPECT_FALSE(testsupport::pressBack());  // both Back keys are off during the fly-in
        press(layer, PauseLayer::kTagResume);
        testsupport::stepFrames(53);
        EXPECT_TRUE(log.contains("show pause ad"));
        EXPECT_FALSE(engine::Director::getInstance()->isPaused());
        EXPECT_EQ(testsupport::findAllByClass(match, "PauseLayer").size(), 1u);
        ASSERT_TRUE(runUntil([layer] { return layer->isReady(); }, 3));
        EXPECT_EQ(engine::Director::getInstance()->getTotalFrames() - frames, 54u);  // 0.9 s
        EXPECT_TRUE(engine::Director::getInstance()->isPaused());
        EXPECT_EQ(layer->getButton(PauseLayer::kTagResume)->getPosition(), engine::Vec2(568.f + 250.f, row.rowHeight));
        const std::vector<BridgeArg> interstitial = platform_.lastArgs("showInterstitial");
        ASSERT_EQ(interstitial.size(), 3u);
        EXPECT_EQ(interstitial[2].s, "pause");

        // Paused: nothing of the match moves.
        const std::string before = engine::SceneInspector::toJson(engine::SceneInspector::inspect(match));
        testsupport::stepFrames(120);
        EXPECT_EQ(engine::SceneInspector::toJson(engine::SceneInspector::inspect(match)), before);

        const size_t hides = platform_.count("hideNativeAd");
        if (row.adShown) press(layer, PauseLayer::kTagResume);
        else EXPECT_TRUE(testsupport::pressBack());  // Back resumes too, once the buttons are in
        EXPECT_FALSE(engine::Director::getInstance()->isPaused());
        EXPECT_EQ(pauseLayer(match), nullptr);
        EXPECT_GE(platform_.count("hideNativeAd"), hides + 1);
        EXPECT_TRUE(log.contains("PauseLayer::onExit"));
        EXPECT_TRUE(match->isKeypadEnabled());
        EXPECT_GE(countEffect("sound/normalClick.mp3"), 1u);
    }
}

TEST_F(PauseScreenTest, CaptionsFromTheStringTableInBothLanguages) {
    for (const char* head : {"EN_", "CN_"}) {
        SCOPED_TRACE(head);
        InterNational::getInstance()->setFileHead(head);
        GameScene* match = start(0, 1);
        match->keyBackClicked();
        PauseLayer* layer = pauseLayer(match);
        ASSERT_NE(layer, nullptr);
        std::vector<std::string> captions;
        for (engine::Node* node : testsupport::findAllByClass(layer, "LabelTTF"))
            captions.push_back(static_cast<engine::LabelTTF*>(node)->getString());
        InterNational* texts = InterNational::getInstance();
        const std::vector<std::string> want = {texts->localizedText("pause_home"), texts->localizedText("pause_replay"),
                                               texts->localizedText("pause_resume")};
        EXPECT_EQ(captions, want);
        for (const std::string& caption : captions) EXPECT_FALSE(caption.empty());
    }
}

// The keyboard's focus frame is drawn a few points outside a button: each caption must sit
// wholly below its button's frame, in both languages, or the frame crosses the word.
TEST_F(PauseScreenTest, CaptionsSitBelowTheFocusFrameOfTheirButtons) {
    const float frameReach = 7.f;  // the outer edge of the frame past the button's picture
    for (const char* head : {"EN_", "CN_"}) {
        SCOPED_TRACE(head);
        InterNational::getInstance()->setFileHead(head);
        GameScene* match = start(0, 1);
        ASSERT_TRUE(runToServe(match));
        PauseLayer* layer = pauseAndWait(match);
        ASSERT_NE(layer, nullptr);
        std::vector<engine::Node*> captions = testsupport::findAllByClass(layer, "LabelTTF");
        ASSERT_EQ(captions.size(), 3u);
        const int tags[3] = {PauseLayer::kTagHome, PauseLayer::kTagReplay, PauseLayer::kTagResume};
        for (int i = 0; i < 3; ++i) {
            engine::Node* button = layer->getButton(tags[i]);
            ASSERT_NE(button, nullptr);
            const engine::Vec2 centre = button->getParent()->convertToWorldSpace(button->getPosition());
            const float frameBottom = centre.y - button->getContentSize().height * button->getScaleY() / 2.f - frameReach;
            const engine::Vec2 at = captions[i]->getParent()->convertToWorldSpace(captions[i]->getPosition());
            const float captionTop = at.y + captions[i]->getContentSize().height / 2.f;
            EXPECT_GT(captions[i]->getContentSize().height, 0.f);
            EXPECT_LT(captionTop, frameBottom) << "caption " << i;
            EXPECT_NEAR(at.x, centre.x, 0.5f) << "caption " << i;
            EXPECT_GT(at.y - captions[i]->getContentSize().height / 2.f, 0.f) << "caption " << i;
        }
        // A match that cannot restart (an online one) takes the button away with its caption.
        layer->removeButton(PauseLayer::kTagReplay);
        EXPECT_FALSE(layer->getButton(PauseLayer::kTagReplay)->isVisible());
        EXPECT_FALSE(layer->getButton(PauseLayer::kTagReplay)->isEnabled());
        EXPECT_FALSE(captions[1]->isVisible());
        EXPECT_TRUE(captions[0]->isVisible() && captions[2]->isVisible());
        press(layer, PauseLayer::kTagResume);
    }
}

TEST_F(PauseScreenTest, RefusedInTheTutorialAndOnceTheDecidingPointIsIn) {
    GameScene* match = start(0, 1);
    ASSERT_TRUE(runToServe(match));
    winRound(match, true);
    ASSERT_TRUE(runToNextPoint(match));
    for (int i = 0; i < 4; ++i) {
        landFor(true);
        ASSERT_TRUE(runToNextPoint(match));
    }
    EXPECT_TRUE(match->canPause());
    landFor(true);  // the deciding point: gameOver follows 1.5 s later
    testsupport::pressBack();
    match->menuCallback(testsupport::findByTag(match, GameScene::kTagPauseButton));
    EXPECT_EQ(pauseLayer(match), nullptr);
    ASSERT_TRUE(runUntil([match] { return match->isMatchOver(); }, 100));

    engine::UserDefault::getInstance().setBoolForKey("tutorial", true);
    GameScene* lesson = startAsFromTheMenus(0, 1);
    ASSERT_TRUE(runUntil([lesson] { return lesson->isTutorialRunning(); }, 400));
    testsupport::pressBack();
    EXPECT_EQ(pauseLayer(lesson), nullptr);
}

TEST_F(PauseScreenTest, HomeLeadsToTheCharacterSelectionThroughTheLoadingScreen) {
    GameScene* match = start(0, 1);
    ASSERT_TRUE(runToServe(match));
    PauseLayer* layer = pauseAndWait(match);
    ASSERT_NE(layer, nullptr);
    press(layer, PauseLayer::kTagHome);
    press(layer, PauseLayer::kTagResume);  // a second tap before the scene changes does nothing
    EXPECT_FALSE(engine::Director::getInstance()->isPaused());
    testsupport::stepFrames(1);
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    EXPECT_EQ(MatchStarter::matchIn(running), nullptr);
    auto* loading = dynamic_cast<LoadRes*>(testsupport::findByClass(running, "LoadRes"));
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getLoadingType(), LOADING_SELECT);
    // The character selection, not the main menu, follows.
    EXPECT_TRUE(runUntil([] { return testsupport::findByClass(engine::Director::getInstance()->getRunningScene(),
                                                              "ChangePlayer") != nullptr; },
                         300));
}

// A match paused at a serve, in the middle of a rally and during a super hit stops at the
// press (the buttons' fly-in runs no match frames) and goes on from exactly there: after the
// same number of running frames it is the same, node for node and body for body, as a run of
// the same seed without the pause.
TEST_F(PauseScreenTest, ResumeGoesOnFromTheSameState) {
    enum class When { Serve, Rally, SuperHit };
    struct Snapshot {
        std::string scene;
        b2Vec2 cork, corkVelocity, player1, player2;
        int frameOfPause = -1;
    };
    // Runs a seeded autoplay match `frames` running frames past the first serve; with
    // `pauseAt` >= 0 it pauses there for two seconds and resumes. `when` picks the moment
    // when `pauseAt` is negative (the frame found is returned in the snapshot).
    auto run = [&](When when, int pauseAt, int frames) {
        PublicData::sharedCenter();  // its equipment draws must not fall inside the seeded run
        GameRandom::seedAll(21);
        GameScene* match = start(3, 6, true, 21);
        Snapshot out;
        if (!runToServe(match)) return out;
        if (when == When::SuperHit) match->getPlayer1()->setPowerMeter(100.f);
        for (int f = 0; f < frames; ++f) {
            if (pauseAt < 0 && out.frameOfPause < 0) {
                const bool now = (when == When::Serve) || (when == When::Rally && f >= 40 && match->getServeState() == 2) ||
                                 (when == When::SuperHit && match->isSuperHitInFlight());
                if (now) out.frameOfPause = f;
            }
            if (f == pauseAt) {
                // The match stops at the press: the fly-in's frames do not run it.
                PauseLayer* layer = pauseAndWait(match);
                if (!layer) return out;
                testsupport::stepFrames(120);
                press(layer, PauseLayer::kTagResume);
                if (pauseLayer(match)) return out;
            }
            testsupport::stepFrames(1);
        }
        out.scene = engine::SceneInspector::toJson(engine::SceneInspector::inspect(match));
        out.cork = match->getShuttlecock()->getCorkBody()->GetPosition();
        out.corkVelocity = match->getShuttlecock()->getCorkBody()->GetLinearVelocity();
        out.player1 = match->getPlayer1()->getBody()->GetPosition();
        out.player2 = match->getPlayer2()->getBody()->GetPosition();
        return out;
    };
    for (When when : {When::Serve, When::Rally, When::SuperHit}) {
        SCOPED_TRACE(static_cast<int>(when));
        const Snapshot plain = run(when, -1, 400);
        ASSERT_GE(plain.frameOfPause, 0);
        ASSERT_FALSE(plain.scene.empty());
        const Snapshot paused = run(when, plain.frameOfPause, 400);
        ASSERT_FALSE(paused.scene.empty());
        EXPECT_EQ(paused.scene, plain.scene);
        EXPECT_EQ(paused.cork, plain.cork);
        EXPECT_EQ(paused.corkVelocity, plain.corkVelocity);
        EXPECT_EQ(paused.player1, plain.player1);
        EXPECT_EQ(paused.player2, plain.player2);
    }
}

// A paused match takes no player input: the keys walk, jump and serve nothing (they are
// left to the pause screen's menu), and a direction held as the pause opened is let go, so
// the figure does not walk on by itself after the resume.
TEST_F(PauseScreenTest, APausedMatchTakesNoPlayerInput) {
    GameScene* match = start(0, 1);
    ASSERT_TRUE(runToServe(match));
    engine::GameKeyDispatcher& keys = engine::GameKeyDispatcher::getInstance();
    keys.dispatch(engine::GameKey::Right, true);  // held through the pause
    testsupport::stepFrames(2);
    ASSERT_EQ(match->getDirection(), 2);
    PauseLayer* layer = pauseAndWait(match);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(match->getDirection(), 0);
    const b2Vec2 stood = match->getPlayer1()->physicsPosition();
    for (engine::GameKey key : {engine::GameKey::Left, engine::GameKey::Jump, engine::GameKey::Hit,
                                engine::GameKey::Power}) {
        EXPECT_FALSE(keys.dispatch(key, true)) << engine::gameKeyName(key);
        testsupport::stepFrames(10);
        EXPECT_FALSE(keys.dispatch(key, false)) << engine::gameKeyName(key);
    }
    keys.dispatch(engine::GameKey::Right, false);
    press(layer, PauseLayer::kTagResume);
    EXPECT_EQ(pauseLayer(match), nullptr);
    testsupport::stepFrames(30);
    EXPECT_EQ(match->getDirection(), 0);
    EXPECT_EQ(match->getServeState(), 0);  // nothing served
    EXPECT_FALSE(match->getPlayer1()->isAirborne());
    EXPECT_LT(std::abs(match->getPlayer1()->physicsPosition().x - stood.x), 0.01f);
    // The pad works again.
    keys.dispatch(engine::GameKey::Left, true);
    testsupport::stepFrames(10);
    EXPECT_EQ(match->getDirection(), 1);
    keys.dispatch(engine::GameKey::Left, false);
}

// Replay from the pause screen: counts and markers back to the start, and nothing the old
// start left pending (next serve, marker flight, round start, gameOver) runs any more.
TEST_F(PauseScreenTest, ReplayResetsCountsMarkersAndPendingCalls) {
    GameScene* match = start(0, 1);
    ASSERT_TRUE(runToServe(match));
    winRound(match, true);
    ASSERT_TRUE(runToNextPoint(match));  // the marker has flown and sits on the first marker
    EXPECT_TRUE(match->getRoundFlag(0)->isVisible());
    EXPECT_NE(match->getChildByTag(GameScene::kTagFlyingMarker), nullptr);
    winRound(match, false);  // the second round's marker flight is now pending (2.5 s)
    testsupport::LogCapture log;
    PauseLayer* layer = pauseAndWait(match);
    ASSERT_NE(layer, nullptr);
    press(layer, PauseLayer::kTagReplay);
    EXPECT_EQ(match->getRounds1(), 0);
    EXPECT_EQ(match->getRounds2(), 0);
    EXPECT_EQ(match->getPoints1(), 0);
    EXPECT_EQ(match->getScore1().getCurrentValue(), 0);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(match->getRoundFlag(i)->isVisible()) << i;
    EXPECT_EQ(match->getChildByTag(GameScene::kTagFlyingMarker), nullptr);
    EXPECT_EQ(log.count("show round"), 1u);
    // Five seconds on: one banner, one round start, no marker flight, the user serves.
    testsupport::stepFrames(300);
    EXPECT_EQ(log.count("show round"), 1u);
    EXPECT_EQ(log.count("end position"), 0u);
    EXPECT_EQ(match->getChildByTag(GameScene::kTagFlyingMarker), nullptr);
    EXPECT_EQ(match->getServeState(), 0);
    EXPECT_EQ(match->getRounds2(), 0);
    EXPECT_TRUE(match->getGamePad()->getEnabled());

    // A point's next serve pending when the match is replayed does not come.
    landFor(false);
    log.clear();
    match->replay();
    testsupport::stepFrames(150);
    EXPECT_EQ(log.count("player2WinReay"), 0u);
    EXPECT_EQ(match->getPoints2(), 0);

    // Nor does the end of a match decided just before a replay.
    ASSERT_TRUE(runToServe(match));
    winRound(match, true);
    ASSERT_TRUE(runToNextPoint(match));
    winRound(match, true);
    EXPECT_EQ(match->getRounds1(), 2);
    const int lastScore = engine::UserDefault::getInstance().getIntegerForKey("lastScore", 0);
    match->replay();
    testsupport::stepFrames(300);
    EXPECT_FALSE(match->isMatchOver());
    EXPECT_EQ(match->getChildByTag(GameScene::kTagOverLayer), nullptr);
    EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey("lastScore", 0), lastScore);
    EXPECT_EQ(match->getRounds1(), 0);
}

// Replay while the shuttlecock is in play or a super hit is under way: nothing of the old
// rally counts in the new match, and the figures stand on their own again.
TEST_F(PauseScreenTest, ReplayStopsTheRallyAndASuperHit) {
    GameScene* match = start(0, 1);
    ASSERT_TRUE(runToServe(match));
    match->swing(true);  // the serve: the shuttlecock flies
    testsupport::stepFrames(5);
    match->replay();
    ASSERT_TRUE(runToServe(match));
    EXPECT_EQ(match->getPoints1() + match->getPoints2(), 0);
    EXPECT_FALSE(match->isPointOver());

    // A super hit: the figure rises and charges; replay cuts it short.
    match->swing(true);
    ASSERT_TRUE(runUntil([&] { return !match->isServePending(); }, 30));
    Player* p1 = match->getPlayer1();
    p1->setLastHitter(false);
    p1->setSuperHit(true);
    PublicData::sharedCenter()->hitInProgress = false;
    match->player1HitOk();
    ASSERT_TRUE(match->isSuperHitInFlight());
    testsupport::stepFrames(40);
    match->replay();
    EXPECT_FALSE(match->isSuperHitInFlight());
    EXPECT_EQ(match->getChildByTag(GameScene::kTagDarkLayer), nullptr);
    ASSERT_TRUE(runToServe(match));
    testsupport::stepFrames(120);  // the old super hit would have launched by now
    EXPECT_EQ(match->getPoints1() + match->getPoints2(), 0);
    EXPECT_FALSE(match->getShuttlecock()->getDisplayNode()->isVisible());
    // The figure stands on the floor again and follows its body.
    EXPECT_NEAR(p1->getDisplayNode()->getPositionY(), p1->displayPosition().y, 1.f);
    match->swing(true);
    EXPECT_EQ(match->getServeState(), 2);
}

}  // namespace
}  // namespace matchtest
