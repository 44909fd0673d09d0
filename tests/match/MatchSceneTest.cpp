// MatchSceneTest.cpp: the court and heads-up display as built, the lifecycle of the
// per-frame step, the racket swing counted in frames, the Back key, and the small-frame
// device's background and banner.
#include "GBox2d/GB2ShapeCache.h"
#include "actors/BallNet.h"
#include "actors/Racket.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemToggle.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/core/Scheduler.h"
#include "match/MatchFixture.h"
#include "physics-ext/b2BuoyancyController.h"
#include "physics-ext/b2Controller.h"
#include "physics-ext/b2ControllerEdge.h"
#include "Shared/GameRandom.h"
#include "services/InterNational.h"

#include <algorithm>
#include <set>

#include <box2d/b2_world.h>

namespace matchtest {
namespace {

// Runs with the fixture's default 1136 x 640 frame and an equal design size, so the positions
// expected below are points of that window.
class MatchSceneTest : public MatchTest {};

TEST_F(MatchSceneTest, CourtAndDisplayAsBuiltOnAWideWindow) {
    GameRandom::seedAll(12);
    GameScene* match = start(3, 6);
    ASSERT_NE(match, nullptr);
    EXPECT_FLOAT_EQ(match->getPlayer1()->displayPosition().x, 268.f);
    EXPECT_FLOAT_EQ(match->getPlayer2()->displayPosition().x, 868.f);
    EXPECT_FLOAT_EQ(match->getNet()->displayPosition().x, 568.f);
    EXPECT_FLOAT_EQ(match->getNet()->displayPosition().y, 206.f);
    EXPECT_EQ(match->getPlayer2()->getDisplayNode()->getScaleX(), -1.f);
    EXPECT_EQ(match->getPlayer1()->getDisplayNode()->getZOrder(), 1000);
    EXPECT_FALSE(match->getRacket1()->getSide());
    EXPECT_TRUE(match->getRacket2()->getSide());
    EXPECT_EQ(match->getPlayer1()->getSkillType(), SKILL_FOG);
    EXPECT_EQ(match->getPlayer2()->getSkillType(), SKILL_SCIENTIST);

    // Only the shuttlecock is under the air drag, and the world pulls at 50 m/s^2.
    b2Controller* drag = match->getBuoyancyController();
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(drag->GetBodyCount(), 1);
    EXPECT_EQ(drag->GetBodyList()->body, match->getShuttlecock()->getBody());
    EXPECT_EQ(drag->GetWorld()->GetGravity().y, -50.f);
    auto* air = dynamic_cast<b2BuoyancyController*>(drag);
    ASSERT_NE(air, nullptr);
    EXPECT_EQ(air->normal, b2Vec2(0.f, 0.2f));
    EXPECT_EQ(air->offset, 4.375f);  // the surface at 700 points
    EXPECT_EQ(air->density, 0.3f);
    EXPECT_EQ(air->velocity, b2Vec2(0.f, 0.f));
    EXPECT_EQ(air->linearDrag, 2.f);
    EXPECT_EQ(air->angularDrag, 6.f);
    EXPECT_FALSE(air->useDensity);
    EXPECT_TRUE(air->useWorldGravity);

    // Heads-up display.
    engine::Node* pause = testsupport::findByTag(match, GameScene::kTagPauseButton);
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->getPosition(), engine::Vec2(1096.f, 570.f));
    engine::MenuItemToggle* toggle = match->getControlToggle();
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->getPosition(), engine::Vec2(1036.f, 460.f));
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    EXPECT_FALSE(toggle->isEnabled());
    GamePad* pad = match->getGamePad();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->getPosition(), engine::Vec2(0.f, 45.f));
    EXPECT_FALSE(pad->getEnabled());
    EXPECT_EQ(pad->getChildByTag(GameScene::kTagJumpButton)->getPosition(), engine::Vec2(941.f, 100.f));
    EXPECT_FALSE(match->getPowerButton()->isVisible());
    EXPECT_EQ(match->getPointLabel1()->getString(), "00");
    EXPECT_EQ(match->getScoreLabel2()->getString(), "0");

    // Greetings over both figures from the string table, player 2's read normally.
    std::set<std::string> greetings;
    for (const char* key : {"greet_have_at_you", "greet_come_on", "greet_beat_you", "greet_who_is_afraid",
                            "greet_ungelivable", "greet_challenge_you"})
        greetings.insert(InterNational::getInstance()->localizedText(key));
    EXPECT_EQ(greetings.count(""), 0u);
    int bubbles = 0;
    for (engine::Node* node : testsupport::findAllByClass(match, "LabelTTF")) {
        const std::string text = node->inspectText();
        if (greetings.count(text)) {
            ++bubbles;
            EXPECT_EQ(node->getScaleX() * node->getParent()->getScaleX(), 1.f);
        }
    }
    EXPECT_EQ(bubbles, 2);

    // The score board slides in over 0.6 s.
    const float boardHeight = match->getScoreBoard()->getContentSize().height;
    testsupport::stepFrames(40);
    EXPECT_NEAR(match->getScoreBoard()->getPositionY(), 640.f - boardHeight / 2.f - 20.f, 0.01);
}

// The round banner and the greetings speak the player's language: both come from the string
// table, and the banner's bitmap font holds every character of either language's banner.
TEST_F(MatchSceneTest, BannerAndGreetingsInBothLanguages) {
    for (const char* head : {"EN_", "CN_"}) {
        SCOPED_TRACE(head);
        InterNational::getInstance()->setFileHead(head);
        const std::string want = head == std::string("EN_") ? "Round 1" : "第 1 局";
        EXPECT_EQ(InterNational::getInstance()->localizedText("round_banner", {{"n", "1"}}), want);
        GameScene* match = start(0, 1);
        ASSERT_NE(match, nullptr);
        std::string banner;
        for (int frame = 0; frame < 120 && banner.empty(); ++frame) {
            testsupport::stepFrames(1);
            if (engine::Node* band = match->getChildByTag(GameScene::kTagRoundBanner))
                for (engine::Node* label : testsupport::findAllByClass(band, "LabelBMFont"))
                    banner = label->inspectText();
        }
        EXPECT_EQ(banner, want);
        std::set<std::string> texts;
        for (const char* key : {"greet_have_at_you", "greet_come_on", "greet_beat_you", "greet_who_is_afraid",
                                "greet_ungelivable", "greet_challenge_you"})
            texts.insert(InterNational::getInstance()->localizedText(key));
        int greetings = 0;
        for (engine::Node* node : testsupport::findAllByClass(match, "LabelTTF")) {
            const std::string text = node->inspectText();
            if (!texts.count(text)) continue;
            ++greetings;
            const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
            EXPECT_EQ(ascii, head == std::string("EN_")) << text;
        }
        EXPECT_EQ(greetings, 2);
    }
}

TEST_F(MatchSceneTest, TheStepWaitsForTheFirstBannerAndNoPowerBeforeTheServe) {
    GameScene* match = start();
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    // start() has already run one frame on the stage, so this shows that entering alone does not
    // schedule the step.
    EXPECT_FALSE(scheduler->hasUpdate(match));
    EXPECT_TRUE(match->isKeypadEnabled());
    ASSERT_TRUE(runToServe(match));
    EXPECT_TRUE(scheduler->hasUpdate(match));
    EXPECT_TRUE(match->getControlToggle()->isEnabled());
    // Nobody serves during these 120 frames, so the state stays at 0 and neither meter may fill,
    // although the step is now running.
    testsupport::stepFrames(120);
    EXPECT_EQ(match->getPlayer1()->getPowerMeter(), 0.f);
    EXPECT_EQ(match->getPlayer2()->getPowerMeter(), 0.f);
    EXPECT_EQ(match->getServeState(), 0);
    EXPECT_FALSE(match->getGamePad()->getChildByTag(GameScene::kTagJumpButton)->isVisible());
}

// Before the first round starts the figures drop onto the court under the round banner:
// each racket is in its figure's hand all the while, drawn there too, never at the origin.
TEST_F(MatchSceneTest, RacketsAreInTheHandsDuringTheFirstRoundBanner) {
    GameScene* match = start();
    ASSERT_NE(match, nullptr);
    int frames = 0;
    for (; !match->getGamePad()->getEnabled() && frames < 400; ++frames) {
        for (auto [player, racket] : {std::pair{match->getPlayer1(), match->getRacket1()},
                                      std::pair{match->getPlayer2(), match->getRacket2()}}) {
            const b2Vec2 grip = player->physicsPosition() + b2Vec2(0.f, 40.f / 32.f);
            EXPECT_LT((racket->physicsPosition() - grip).Length(), 0.5f) << "frame " << frames;
            if (frames > 0) {
                EXPECT_GT(racket->getDisplayNode()->getPosition().y, 100.f) << "frame " << frames;
            }
        }
        testsupport::stepFrames(1);
    }
    EXPECT_GT(frames, 60);  // the banner lasts 1.8 s
}

TEST_F(MatchSceneTest, RacketSwingsAreCountedInFrames) {
    GameScene* match = start();
    ASSERT_TRUE(runToServe(match));
    match->swing(true);  // the serve swings underhand from -260
    EXPECT_EQ(match->getRacketAngle1(), -260.f);
    for (int frame = 1; frame <= 16; ++frame) testsupport::stepFrames(1);
    EXPECT_EQ(match->getRacketAngle1(), -20.f);
    // The racket body turns with the swing: 15 degrees a frame is its angular velocity.
    EXPECT_NEAR(match->getRacket1()->getBody()->GetAngularVelocity(), 15.f * 3.14159265f / 180.f * 60.f, 1e-3);
    testsupport::stepFrames(1);
    EXPECT_EQ(match->getRacketAngle1(), -5.f);
    testsupport::stepFrames(5);
    EXPECT_EQ(match->getRacketAngle1(), -5.f);
    EXPECT_EQ(match->getRacket1()->getBody()->GetAngularVelocity(), 0.f);  // the swing is over
    EXPECT_FALSE(match->getPlayer1()->getSwingActive());

    // Overhead from 90 down to -140 in 23 frames; the racket body turns along.
    Player* p1 = match->getPlayer1();
    p1->setLastHitter(true);  // no hit gets in the way
    match->getShuttlecock()->setTransform(b2Vec2(p1->displayPosition().x / 32.f, 500.f / 32.f), 0.f);
    match->getShuttlecock()->setActive(false);
    match->swing(true);
    ASSERT_TRUE(p1->getOverheadSwing());
    EXPECT_EQ(match->getRacketAngle1(), 90.f);
    testsupport::stepFrames(22);
    EXPECT_EQ(match->getRacketAngle1(), -130.f);
    EXPECT_NEAR(match->getRacket1()->getAngle(), -130.f * 3.14159265f / 180.f, 1e-4);
    EXPECT_TRUE(p1->getSwingActive());
    testsupport::stepFrames(1);
    EXPECT_EQ(match->getRacketAngle1(), -140.f);
    testsupport::stepFrames(1);
    EXPECT_FALSE(p1->getSwingActive());
    EXPECT_EQ(match->getRacketAngle1(), -140.f);
}

TEST_F(MatchSceneTest, RacketBodiesMoveWithTheFiguresHandsThroughPlayAndBetweenPoints) {
    GameScene* match = start();
    ASSERT_TRUE(runToServe(match));
    // What a shuttlecock launched against a racket leaves on its body (a seeded match measured
    // 36 and -23 metres a second, then the racket flew off the court after the point).
    struct Side {
        Racket* racket;
        Player* figure;
    };
    const Side sides[] = {{match->getRacket1(), match->getPlayer1()}, {match->getRacket2(), match->getPlayer2()}};
    auto kick = [&] {
        for (const Side& s : sides) {
            s.racket->getBody()->SetLinearVelocity(b2Vec2(36.f, -23.f));
            s.racket->getBody()->SetAngularVelocity(-7.f);
        }
    };
    // One frame: each racket ends in its figure's hand, moving as the hand moved in that frame
    // and not turning (no swing), whatever the contact left on it.
    auto frameInHand = [&](const char* when) {
        engine::Vec2 before[2];
        float angle[2];
        for (int i = 0; i < 2; ++i) {
            before[i] = sides[i].figure->displayPosition();
            angle[i] = sides[i].racket->getAngle();
        }
        testsupport::stepFrames(1);
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(std::string(when) + (i == 0 ? ", player 1" : ", player 2"));
            const Side& s = sides[i];
            const engine::Vec2 hand = s.figure->displayPosition() + engine::Vec2(0.f, 40.f);
            const b2Vec2 at = s.racket->physicsPosition();
            EXPECT_NEAR(at.x * 32.f, hand.x, 1.f);
            EXPECT_NEAR(at.y * 32.f, hand.y, 1.f);
            const engine::Vec2 moved = s.figure->displayPosition() - before[i];
            EXPECT_NEAR(s.racket->linearVelocity().x, moved.x / 32.f * 60.f, 0.01f);
            EXPECT_NEAR(s.racket->linearVelocity().y, moved.y / 32.f * 60.f, 0.01f);
            EXPECT_EQ(s.racket->getBody()->GetAngularVelocity(), 0.f);
            EXPECT_FLOAT_EQ(s.racket->getAngle(), angle[i]);
        }
    };
    testsupport::stepFrames(1);  // placed once by the match's own step
    kick();
    frameInHand("in play");
    landFor(true);
    testsupport::stepFrames(1);
    kick();
    for (int frame = 0; frame < 30; ++frame) frameInHand("between points");  // half a second of the pause
    ASSERT_TRUE(match->isPointOver() || match->isPointScored());
}

TEST_F(MatchSceneTest, ComputerRacketSwingsMirroredInTenDegreeFrames) {
    GameScene* match = start();
    ASSERT_TRUE(runToServe(match));
    Player* p1 = match->getPlayer1();
    Player* p2 = match->getPlayer2();
    Shuttlecock* ball = match->getShuttlecock();
    // Nobody may hit, so only the racket step acts on the swings.
    p1->setLastHitter(true);
    p2->setLastHitter(true);
    // One swing of the computer's racket: where the shuttlecock hangs, the first and last angle in
    // degrees, and the frames between them.
    struct Row {
        const char* name;
        float ballAbove;  // the shuttlecock's height over the figure when it swings
        float start, end;
        int frames;
    };
    // Overhead (above the figure's y + 90) from -90 up to 140; underhand from 260 down to 10,
    // both by 10 a frame; the frame after the last step ends the swing.
    const Row rows[] = {{"overhead", 120.f, -90.f, 140.f, 23}, {"underhand", 90.f, 260.f, 10.f, 25}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Read afresh for each row, since frames have run in between and the height must be
        // relative to where the figure stands now.
        const engine::Vec2 at = p2->displayPosition();
        ball->setTransform(b2Vec2(at.x / 32.f, (at.y + row.ballAbove) / 32.f), 0.f);
        ball->setActive(false);
        match->swing(false);
        EXPECT_EQ(match->getRacketAngle2(), row.start);
        // The sign of the start angle tells the rows apart: the overhead swing starts below zero,
        // the underhand one above.
        EXPECT_EQ(p2->getOverheadSwing(), row.start < 0.f);
        testsupport::stepFrames(row.frames - 1);
        // One frame short of the end the racket is 10 degrees away, on the side it came from: -90
        // + 22 * 10 = 130 for overhead, 260 - 24 * 10 = 20 for underhand.
        EXPECT_EQ(match->getRacketAngle2(), row.end + (row.start < 0.f ? -10.f : 10.f));
        EXPECT_NEAR(match->getRacket2()->getAngle(), match->getRacketAngle2() * 3.14159265f / 180.f, 1e-4);
        testsupport::stepFrames(1);
        EXPECT_EQ(match->getRacketAngle2(), row.end);
        EXPECT_TRUE(p2->getSwingActive());
        testsupport::stepFrames(1);
        EXPECT_EQ(match->getRacketAngle2(), row.end);
        EXPECT_FALSE(p2->getSwingActive());
    }
}

TEST_F(MatchSceneTest, BackOpensThePauseUnlessTheTutorialRunsOrTheMatchIsOver) {
    GameScene* match = start();
    ASSERT_TRUE(runToServe(match));
    // Counts the pause screens under the match at the moment of the call, so it can be asked again
    // after each press.
    auto pauseScreens = [match] { return testsupport::findAllByClass(match, "PauseLayer").size(); };
    // The pause button acts as the Back key.
    match->menuCallback(testsupport::findByTag(match, GameScene::kTagPauseButton));
    EXPECT_EQ(pauseScreens(), 1u);
    EXPECT_EQ(countEffect("sound/normalClick.mp3"), 1u);
    // A second press while it is shown opens nothing more.
    match->menuCallback(testsupport::findByTag(match, GameScene::kTagPauseButton));
    testsupport::pressBack();
    EXPECT_EQ(pauseScreens(), 1u);
    // Takes the open pause screen away; otherwise the checks below could not tell a refused press
    // from one ignored because the screen is already there.
    testsupport::findByClass(match, "PauseLayer")->removeFromParent();

    // A plain node is enough to play the end of the match, because the Back key is refused on
    // account of the tag kTagOverLayer. Once the node is gone, the same key opens the pause again.
    engine::Node* over = engine::Node::create();
    match->addChild(over, 2000, GameScene::kTagOverLayer);
    match->keyBackClicked();
    EXPECT_EQ(pauseScreens(), 0u);
    over->removeFromParent();
    EXPECT_TRUE(testsupport::pressBack());
    EXPECT_EQ(pauseScreens(), 1u);
}

TEST_F(MatchSceneTest, LeavingTheStageStopsListeningForPoints) {
    GameScene* match = start();
    ASSERT_TRUE(runToServe(match));
    // Keeps the match alive past the reset, which lets go of the running scene; without this the
    // points would be read from a destroyed object. The release at the end balances it.
    match->retain();
    engine::Director::getInstance()->reset();  // the scene leaves the stage
    // Posts the same notification that scores a point during play. A match still listening would
    // count it and show 1 instead of 0.
    landFor(true);
    EXPECT_EQ(match->getPoints1(), 0);
    match->release();
}

// A 320 x 240 frame with a 1024 x 768 design, both 4:3. SetUp reads the two sizes through the
// virtual methods, so overriding them is all the change needed.
class SmallFrameTest : public MatchTest {
protected:
    engine::Size frameSize() const override { return engine::Size(320.f, 240.f); }
    engine::Size designSize() const override { return engine::Size(1024.f, 768.f); }
};

TEST_F(SmallFrameTest, SmallBackgroundAndTheBannerAroundTheMatch) {
    GameScene* match = start();
    ASSERT_NE(match, nullptr);
    bool small = false;
    // The background is recognised by its z-order of -1 among the match's direct children.
    for (engine::Node* node : match->getChildren())
        if (node->getZOrder() == -1) small = node->inspectFrameName().find("s_gameBg0.png") != std::string::npos;
    EXPECT_TRUE(small);
    // Entering the match must make exactly one platform call, hiding the banner; the reset below
    // takes the scene off the stage, and the banner has to come back.
    ASSERT_EQ(platform_.names.size(), 1u);
    EXPECT_EQ(platform_.names[0], "hideBanner");
    engine::Director::getInstance()->reset();
    EXPECT_EQ(platform_.names.back(), "showBanner");
}

TEST_F(MatchSceneTest, WideFramesShowTheNormalBackgroundAndNoBanner) {
    GameScene* match = start();
    bool normal = false;
    for (engine::Node* node : match->getChildren())
        if (node->getZOrder() == -1) {
            // The small picture's name also contains "gameBg0.png", so the first search alone
            // would accept it; the second rules out the "s_" variant.
            normal = node->inspectFrameName().find("gameBg0.png") != std::string::npos &&
                     node->inspectFrameName().find("s_gameBg") == std::string::npos;
            // The picture's own width times its scale must fill the 1136 points of the window.
            EXPECT_FLOAT_EQ(node->getContentSize().width * node->getScale(), 1136.f);
        }
    EXPECT_TRUE(normal);
    engine::Director::getInstance()->reset();
    // Checked after the reset, so the recorded calls cover both entering and leaving the match.
    // Other platform calls are allowed as long as their names do not mention a banner.
    for (const std::string& name : platform_.names) EXPECT_EQ(name.find("Banner"), std::string::npos) << name;
}

}  // namespace
}  // namespace matchtest
