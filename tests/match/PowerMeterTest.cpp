// PowerMeterTest.cpp: the meters fill, clamp and arm; the user's power button; a super hit
// from the hit to the launch of its shuttlecock.
#include "engine/nodes/ProgressTimer.h"
#include "match/MatchFixture.h"

namespace matchtest {
namespace {

class PowerMeterTest : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        match = start(4, 0);
        ASSERT_TRUE(runToServe(match));
        p1 = match->getPlayer1();
        p2 = match->getPlayer2();
    }
    GameScene* match = nullptr;
    Player* p1 = nullptr;
    Player* p2 = nullptr;
};

TEST_F(PowerMeterTest, MetersClampAndArmInTheFrameTheyPassAHundred) {
    p1->setPowerMeter(100.f);
    match->updateProgressBar();
    EXPECT_FALSE(match->getPowerButton()->isVisible());  // exactly 100 is not yet full
    p1->setPowerMeter(100.5f);
    match->updateProgressBar();
    EXPECT_EQ(p1->getPowerMeter(), 100.f);
    EXPECT_EQ(match->getPowerBar1()->getPercentage(), 100.f);
    EXPECT_TRUE(match->getPowerButton()->isVisible());
    EXPECT_TRUE(match->getMeterHalo(true)->isVisible());
    EXPECT_TRUE(match->getMeterFire(true)->isVisible());
    p1->setPowerMeter(101.f);
    match->updateProgressBar();
    EXPECT_EQ(countEffect("sound/full.mp3"), 1u);  // the full sound plays once
    EXPECT_FALSE(p1->getSuperHit());

    // The button arms the user's super hit and hides itself.
    match->powerCallback(match->getPowerButton());
    EXPECT_TRUE(p1->getSuperHit());
    EXPECT_FALSE(match->getPowerButton()->isVisible());
    EXPECT_TRUE(p1->getHaloA()->isVisible());

    // The computer arms itself at once, without a sound.
    p2->setPowerMeter(100.2f);
    match->updateProgressBar();
    EXPECT_TRUE(p2->getSuperHit());
    EXPECT_EQ(match->getPowerBar2()->getPercentage(), 100.f);
    EXPECT_TRUE(p2->getHaloA()->isVisible());
    EXPECT_TRUE(match->getMeterHalo(false)->isVisible());
    EXPECT_EQ(countEffect("sound/superClick.mp3"), 1u);  // the user's click only
}

TEST_F(PowerMeterTest, PlayAddsPowerOnlyWhileTheShuttlecockIsInPlay) {
    match->onABClickDown(BUTTON_B);
    // In play: 0.1 each per frame, and 0.02 more to the side whose half the shuttlecock is over.
    testsupport::stepFrames(1);
    EXPECT_NEAR(p1->getPowerMeter(), 0.12f, 1e-4);
    EXPECT_NEAR(p2->getPowerMeter(), 0.1f, 1e-4);
    // The serve accepted in that frame is carried out in the next one: 1.8 for the hit.
    testsupport::stepFrames(1);
    EXPECT_NEAR(p1->getPowerMeter(), 0.12f + 1.8f + 0.12f, 1e-4);
    EXPECT_NEAR(p2->getPowerMeter(), 0.2f, 1e-4);
}

TEST_F(PowerMeterTest, SuperHitOfTheUserFromTheHitToTheLaunch) {
    testsupport::LogCapture log;
    match->swing(true);
    ASSERT_TRUE(runUntil([&] { return !match->isServePending(); }, 30));
    // A return that finds the super hit armed.
    p1->setLastHitter(false);
    p1->setSuperHit(true);
    PublicData::sharedCenter()->hitInProgress = false;
    const int score = match->getScore1().getCurrentValue();
    match->player1HitOk();
    Shuttlecock* ball = match->getShuttlecock();
    EXPECT_TRUE(log.contains("player1 super hit"));
    EXPECT_FALSE(ball->getDisplayNode()->isVisible());
    EXPECT_TRUE(ball->getHeld());
    EXPECT_TRUE(match->isSuperHitInFlight());
    EXPECT_FALSE(p1->getSuperHit());
    EXPECT_EQ(p1->getPowerMeter(), 0.f);
    EXPECT_EQ(match->getDirection(), 3);
    EXPECT_FALSE(match->getGamePad()->getEnabled());
    EXPECT_GE(match->getScore1().getCurrentValue() - score, 300);
    EXPECT_LT(match->getScore1().getCurrentValue() - score, 400);
    EXPECT_EQ(ball->getSkillType(), SKILL_MAGIC);
    ASSERT_NE(match->getChildByTag(GameScene::kTagDarkLayer), nullptr);

    // No power while it flies; the figure rises to 400 and charges.
    const float meter2 = p2->getPowerMeter();
    match->addPlayer2Power(5.f);
    testsupport::stepFrames(1);
    EXPECT_EQ(p2->getPowerMeter(), meter2);
    testsupport::stepFrames(29);
    EXPECT_NEAR(p1->getDisplayNode()->getPositionY(), 400.f, 0.5);
    EXPECT_EQ(p1->getType(), PLAYER_SUPER_CHARGE);

    // The beam at 1.4 s, the shuttlecock launched from near its end at 1.95 s.
    ASSERT_TRUE(runUntil([&] { return ball->getDisplayNode()->isVisible(); }, 120));
    EXPECT_TRUE(match->getGamePad()->getEnabled());
    EXPECT_FALSE(match->isSuperHitInFlight());
    EXPECT_FALSE(ball->getHeld());
    EXPECT_EQ(match->getChildByTag(GameScene::kTagDarkLayer), nullptr);
    const b2Vec2 v = ball->getCorkBody()->GetLinearVelocity();
    // Launched at (20, -20) m/s; one step of the joint, drag and gravity has passed since.
    EXPECT_GT(v.x, 10.f);
    EXPECT_LT(v.y, -10.f);
    EXPECT_GT(ball->getLocationX(), half() + 150.f);
    EXPECT_LT(ball->getLocationX(), half() + 370.f);
    EXPECT_TRUE(log.contains("rand x = "));
    // The direction stays at 3 until the user touches one again.
    EXPECT_EQ(match->getDirection(), 3);
}

}  // namespace
}  // namespace matchtest
