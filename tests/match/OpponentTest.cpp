// OpponentTest.cpp: the computer's following, jumping and swinging rules, and the automatic
// moving of the user's figure.
#include "match/MatchFixture.h"

namespace matchtest {
namespace {

constexpr float kDt = 1.f / 60.f;

class OpponentTest : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        match = start(0, 0);
        ASSERT_TRUE(runToServe(match));
        p1 = match->getPlayer1();
        p2 = match->getPlayer2();
        ball = match->getShuttlecock();
        // The shuttlecock flies at 10 m/s, which bounds the computer's steps.
        ball->getBody()->SetLinearVelocity(b2Vec2(10.f, 0.f));
    }
    // -1 when the figure stepped left, 1 right, 0 not at all.
    static int stepOf(Player* figure, float before) {
        const float after = figure->getBody()->GetPosition().x * 32.f;
        return after < before - 0.01f ? -1 : (after > before + 0.01f ? 1 : 0);
    }
    int autoMove2(float ballOffset) {
        const float x = half() + 300.f;
        p2->setDisplayPosition(engine::Vec2(x, 171.f));
        ball->setTransform(b2Vec2((x + ballOffset) / 32.f, 300.f / 32.f), 0.f);
        match->player2AutoMove(kDt);
        return stepOf(p2, x);
    }
    int autoMove1(float ballOffset) {
        const float x = half() - 300.f;
        p1->setDisplayPosition(engine::Vec2(x, 171.f));
        ball->setTransform(b2Vec2((x + ballOffset) / 32.f, 300.f / 32.f), 0.f);
        match->player1AutoMove(kDt);
        return stepOf(p1, x);
    }

    GameScene* match = nullptr;
    Player* p1 = nullptr;
    Player* p2 = nullptr;
    Shuttlecock* ball = nullptr;
};

TEST_F(OpponentTest, FollowsWithADeadZoneThatGrowsWithTheSkill) {
    p2->setLastHitter(false);
    struct Row {
        SkillType skill;
        float offset;
        int step;
    };
    // Dead zone 2 (skill + 20): 40 for skill 0, 58 for skill 9; 10 less to the right.
    const Row rows[] = {
        {SKILL_FIST, -41.f, -1}, {SKILL_FIST, -40.f, 0}, {SKILL_FIST, 30.f, 0}, {SKILL_FIST, 31.f, 1},
        {SKILL_ICE, -59.f, -1},  {SKILL_ICE, -58.f, 0},  {SKILL_ICE, 48.f, 0},  {SKILL_ICE, 49.f, 1},
    };
    for (const Row& row : rows) {
        p2->setSkillType(row.skill);
        EXPECT_EQ(autoMove2(row.offset), row.step) << "skill " << row.skill << " offset " << row.offset;
    }
    // Hands reversed: it runs away from the shuttlecock.
    p2->setSkillType(SKILL_FIST);
    p2->setHandReverse(true);
    EXPECT_EQ(autoMove2(-41.f), 1);
    EXPECT_EQ(autoMove2(31.f), -1);
    p2->setHandReverse(false);
    // A clamped step is no longer than the shuttlecock's speed (points per frame).
    ball->getBody()->SetLinearVelocity(b2Vec2(-2.f, 0.f));
    autoMove2(-100.f);
    EXPECT_NEAR(p2->getBody()->GetPosition().x * 32.f, half() + 298.f, 0.01);
}

TEST_F(OpponentTest, WaitsAfterItsOwnHitAndJumpsOnlyOutsideTheServe) {
    const engine::Vec2 at = p2->displayPosition();
    // After its own hit it neither moves, jumps nor swings until the user has hit.
    p2->setLastHitter(true);
    EXPECT_EQ(autoMove2(-200.f), 0);
    ball->setTransform(b2Vec2((at.x - 50.f) / 32.f, (at.y + 50.f) / 32.f), 0.f);
    match->player2AutoHit();
    EXPECT_FALSE(p2->isAirborne());
    EXPECT_FALSE(p2->getSwingActive());

    // During a serve it may swing but does not jump.
    p2->setLastHitter(false);
    p2->setDisplayPosition(at);
    ASSERT_TRUE(match->isServePending());
    match->player2AutoHit();
    EXPECT_FALSE(p2->isAirborne());
    EXPECT_TRUE(p2->getSwingActive());
    EXPECT_EQ(match->getServeState(), 0);  // a swing, not a serve: the user serves

    // In a rally, within 300 points it jumps; beyond 120 it does not swing.
    match->swing(true);
    ASSERT_TRUE(runUntil([&] { return !match->isServePending(); }, 30));
    p2->setLastHitter(false);
    p2->setSwingActive(false);
    p2->setJumpAllowed(true);  // the user's ground shot drew the chance of this jump
    p2->setDisplayPosition(at);
    ball->setTransform(b2Vec2((at.x - 200.f) / 32.f, (at.y + 100.f) / 32.f), 0.f);
    match->player2AutoHit();
    EXPECT_TRUE(p2->isAirborne());
    EXPECT_FALSE(p2->getSwingActive());
}

TEST_F(OpponentTest, AutomaticMovingOfTheUserHasASixteenPointDeadZone) {
    p1->setLastHitter(false);
    EXPECT_EQ(autoMove1(40.f), 0);  // not in automatic mode
    match->changeControlMethod();
    ASSERT_TRUE(match->getAutoMove());
    EXPECT_EQ(autoMove1(16.f), 0);
    EXPECT_EQ(autoMove1(-16.f), 0);
    EXPECT_EQ(autoMove1(17.f), 1);
    EXPECT_EQ(autoMove1(-17.f), -1);
    p1->setHandReverse(true);  // not consulted here
    EXPECT_EQ(autoMove1(17.f), 1);
    p1->setHandReverse(false);
    p1->setLastHitter(true);
    EXPECT_EQ(autoMove1(100.f), 0);
}

}  // namespace
}  // namespace matchtest
