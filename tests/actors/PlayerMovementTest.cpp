// PlayerMovementTest.cpp: stepping within the court, the computer's clamped steps, the
// skill effect as an obstacle, jumping and landing, the chance rules of the computer's
// figure, the attributes from the equipment and the physics sync.
#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "ActorsFixture.h"
#include "actors/Player.h"
#include "actors/ScreenWall.h"
#include "engine/nodes/Sprite.h"
#include "Shared/GameRandom.h"
#include "support/ScriptedDraws.h"

namespace {

using engine::Vec2;

constexpr float kDt = 1.f / 60.f;

class PlayerMovementTest : public actorstest::ActorsTest {
protected:
    void SetUp() override {
        ActorsTest::SetUp();
        wall_ = ScreenWall::create();
        ASSERT_NE(wall_, nullptr);
        wall_->setDisplayPosition(Vec2(100.f, 135.f));
    }
    void TearDown() override {
        ActorsTest::TearDown();  // the world goes first: the floor points at the wall node
        if (wall_) wall_->release();
    }

    Player* add(bool isPlayer1, float x, float y = 175.5f) {
        Player* p = Player::create(isPlayer1, isPlayer1 ? "A" : "G");
        EXPECT_NE(p, nullptr);
        if (!p) return nullptr;
        p->setDisplayPosition(Vec2(x, y));
        scene->addChild(p, 999);
        return p;
    }
    // The x the body was put at (the display follows at the next physics step).
    static float bodyX(const Player* p) { return p->physicsPosition().x * 32.f; }
    static void place(Player* p, float x) { p->setDisplayPosition(Vec2(x, p->displayPosition().y)); }

    ScreenWall* wall_ = nullptr;
};

TEST_F(PlayerMovementTest, StepsStayInsideEachHalfAndACrossingStepIsRefusedWhole) {
    // On a 1136-point window player 1 steps within 148 .. 528 and player 2 within 608 .. 988.
    struct Case {
        bool isPlayer1;
        bool left;
        float limit;  // the court limit in that direction
    };
    const Case cases[] = {{true, true, 148.f}, {true, false, 528.f}, {false, true, 608.f}, {false, false, 988.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "player " << (c.isPlayer1 ? 1 : 2) << (c.left ? " left" : " right"));
        Player* p = add(c.isPlayer1, 568.f);
        ASSERT_NE(p, nullptr);
        const float d = p->getSpeed();  // points per frame at 60 frames per second
        const float sign = c.left ? -1.f : 1.f;
        auto step = [&] { c.left ? p->moveLeft(kDt, 0.f, false) : p->moveRight(kDt, 0.f, false); };

        // One step short of the limit: the step lands on it exactly.
        place(p, c.limit - sign * d);
        step();
        EXPECT_NEAR(bodyX(p), c.limit, 1e-3f);
        // Half a step short: the step would cross it and is refused whole.
        place(p, c.limit - sign * 0.5f * d);
        step();
        EXPECT_NEAR(bodyX(p), c.limit - sign * 0.5f * d, 1e-3f);
        EXPECT_EQ(p->getType(), PLAYER_RUN) << "pressing towards the limit still runs";

        // Held down from the middle of its half, the figure ends less than a step short.
        place(p, c.isPlayer1 ? 338.f : 798.f);
        for (int i = 0; i < 200; ++i) {
            step();
            frames(1);
        }
        const float shortBy = sign * (c.limit - p->displayPosition().x);
        EXPECT_GE(shortBy, 0.f);
        EXPECT_LT(shortBy, d);
        // Body and display first: the scene's reference is the node's last.
        p->deleteNow();
        scene->removeChild(p);
    }
}

TEST_F(PlayerMovementTest, StepLengthAndTheComputersClampedSteps) {
    Player* p = add(false, 800.f);
    ASSERT_NE(p, nullptr);
    const float speed = p->getSpeed();
    p->setSpeedScale(0.5f);
    struct Case {
        float dt, limit;
        bool clamped;
        float expected;
    };
    const Case cases[] = {
        {kDt, 0.f, false, 0.5f * speed},           // the controls: speed scale x speed per frame
        {2.f * kDt, 0.f, false, speed},            // a longer frame steps further
        {kDt, 100.f, true, speed},                 // clamped: no speed scale
        {kDt, -100.f, true, speed},                // the limit's sign does not matter
        {kDt, 1.5f, true, 1.5f},                   // never longer than |limit|
        {kDt, -2.f, true, 2.f},
        {3.f * kDt, 0.25f * speed, true, 0.25f * speed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt << " limit " << c.limit << " clamped " << c.clamped);
        place(p, 800.f);
        p->moveRight(c.dt, c.limit, c.clamped);
        EXPECT_NEAR(bodyX(p) - 800.f, c.expected, 1e-3f);
        place(p, 800.f);
        p->moveLeft(c.dt, c.limit, c.clamped);
        EXPECT_NEAR(800.f - bodyX(p), c.expected, 1e-3f);
    }
    // A step keeps the height and puts the body upright.
    p->setDisplayPosition(Vec2(800.f, 300.f));
    p->moveLeft(kDt, 0.f, false);
    EXPECT_FLOAT_EQ(p->physicsPosition().y * 32.f, 300.f);
    EXPECT_FLOAT_EQ(p->angle(), 0.f);

    // Stunned: no step, and the pose stays.
    p->setType(PLAYER_STAND);
    p->setStunned(true);
    place(p, 800.f);
    p->moveLeft(kDt, 0.f, false);
    p->moveRight(kDt, 5.f, true);
    EXPECT_FLOAT_EQ(bodyX(p), 800.f);
    EXPECT_EQ(p->getType(), PLAYER_STAND);
}

TEST_F(PlayerMovementTest, SkillEffectBlocksStepsWithinEightyPoints) {
    Player* p1 = add(true, 300.f);
    Player* p2 = add(false, 800.f);
    ASSERT_TRUE(p1 && p2);
    EXPECT_TRUE(p1->canMove(500.f)) << "no effect node, no obstacle";
    engine::Node* effect = engine::Node::create();
    effect->setPosition(500.f, 160.f);
    scene->addChild(effect);
    p1->setSkillEffect(effect);
    p2->setSkillEffect(effect);
    EXPECT_TRUE(p1->canMove(419.f));
    EXPECT_FALSE(p1->canMove(421.f));
    EXPECT_FALSE(p1->canMove(580.f)) << "exactly 80 points is still too near";
    EXPECT_TRUE(p2->canMove(581.f));
    EXPECT_FALSE(p2->canMove(579.f));

    // The same through real steps: to 419 yes, to 421 no.
    const float d = p1->getSpeed();
    place(p1, 419.f - d);
    p1->moveRight(kDt, 0.f, false);
    EXPECT_NEAR(bodyX(p1), 419.f, 1e-3f);
    place(p1, 421.f - d);
    p1->moveRight(kDt, 0.f, false);
    EXPECT_NEAR(bodyX(p1), 421.f - d, 1e-3f);
    // Player 2's half, 200 points further: from 781 it cannot step to 779.
    effect->setPositionX(700.f);
    place(p2, 783.f);
    p2->moveLeft(kDt, 2.f, true);
    EXPECT_NEAR(bodyX(p2), 781.f, 1e-3f);
    p2->moveLeft(kDt, 2.f, true);
    EXPECT_NEAR(bodyX(p2), 781.f, 1e-3f);
}

TEST_F(PlayerMovementTest, JumpsOnceUntilTheFloorContactBegins) {
    Player* p = add(true, 300.f, 250.f);
    ASSERT_NE(p, nullptr);
    frames(60);  // fall and land
    ASSERT_FALSE(p->isAirborne());
    ASSERT_NEAR(p->displayPosition().y, 175.f, 1.f);

    p->jump();
    EXPECT_TRUE(p->isAirborne());
    EXPECT_EQ(p->linearVelocity(), b2Vec2(0.f, 20.f));
    frames(5);
    const b2Vec2 rising = p->linearVelocity();
    p->jump();  // a second jump in the air does nothing
    EXPECT_EQ(p->linearVelocity(), rising);
    // Up at 20 m/s under 50 m/s^2: 0.8 s in the air, 4 m (128 points) high.
    float top = 0.f;
    int airborneFrames = 5;
    while (p->isAirborne() && airborneFrames < 120) {
        frames(1);
        ++airborneFrames;
        top = std::max(top, p->displayPosition().y);
    }
    EXPECT_FALSE(p->isAirborne());
    EXPECT_NEAR(top, 175.f + 128.f, 6.f);  // 123 in steps of 1/60 s
    EXPECT_NEAR(airborneFrames, 48, 2);
    p->jump();
    EXPECT_TRUE(p->isAirborne()) << "after landing it jumps again";
    frames(60);

    // halo2 counts as airborne: no jump until the next landing begins.
    ASSERT_FALSE(p->isAirborne());
    p->halo2();
    p->jump();
    EXPECT_FLOAT_EQ(p->linearVelocity().y, 0.f);
    frames(30);
    EXPECT_TRUE(p->isAirborne()) << "standing on the floor begins no new contact";
    p->setDisplayPosition(Vec2(300.f, 200.f));
    p->getBody()->SetAwake(true);  // a figure standing still has fallen asleep
    frames(30);
    EXPECT_FALSE(p->isAirborne());

    // A disallowed jump does nothing.
    p->setJumpAllowed(false);
    p->jump();
    EXPECT_FALSE(p->isAirborne());
}

TEST_F(PlayerMovementTest, SideWallsDoNotEndTheAirborneState) {
    // Pushed into the left wall (inner face at x 113) in the air: the wall has no node, so
    // the figure stays airborne until the floor.
    Player* p = add(true, 150.f, 400.f);
    ASSERT_NE(p, nullptr);
    p->jump();
    p->setLinearVelocity(b2Vec2(-20.f, 10.f));
    bool touchedWall = false;
    for (int i = 0; i < 120 && !touchedWall; ++i) {
        frames(1);
        touchedWall = p->linearVelocity().x > -1.f && p->displayPosition().y > 200.f;
    }
    ASSERT_TRUE(touchedWall);
    EXPECT_LT(p->displayPosition().x - 18.f, 115.f) << "the body's side is at the wall";
    EXPECT_TRUE(p->isAirborne());
    frames(90);
    EXPECT_FALSE(p->isAirborne());
}

TEST_F(PlayerMovementTest, ComputersJumpAndReturnChancesFollowItsSkill) {
    Player* p1 = add(true, 300.f);
    Player* p2 = add(false, 800.f);
    ASSERT_TRUE(p1 && p2);
    struct Case {
        int skill;
        double jump;    // allowed when u <= this
        double hit;     // succeeds when u < this
    };
    const Case cases[] = {{0, 0.25, 0.6}, {4, 0.45, 0.8}, {8, 0.65, 1.0}, {9, 0.7, 1.05}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        p2->setSkillType(static_cast<SkillType>(c.skill));
        int allowed = 0, hits = 0;
        for (unsigned seed = 1; seed <= 400; ++seed) {
            GameRandom::seedAll(seed);
            const double u = GameRandom::match().next() / 2147483648.0;
            GameRandom::seedAll(seed);
            testsupport::LogCapture log;
            p2->checkJump();
            char line[32];
            std::snprintf(line, sizeof line, "jump random %.2f", u);
            EXPECT_TRUE(log.contains(line));
            EXPECT_EQ(p2->getJumpAllowed(), u <= c.jump + 1e-7) << "u " << u;
            allowed += p2->getJumpAllowed();
            GameRandom::seedAll(seed);
            const bool hit = p2->hitSuccess();
            EXPECT_EQ(hit, u < c.hit - 1e-7 || (c.hit > 1.0 - 1e-7)) << "u " << u;
            hits += hit;
        }
        EXPECT_GT(allowed, 0);
        EXPECT_LT(allowed, 400);
        if (c.hit < 1.0) {
            EXPECT_LT(hits, 400);
        } else {
            EXPECT_EQ(hits, 400) << "from skill 8 on every return succeeds";
        }
    }
    // Player 1 may always jump, and draws nothing for it.
    GameRandom::seedAll(7);
    const int next = GameRandom::match().next();
    GameRandom::seedAll(7);
    p1->setJumpAllowed(false);
    p1->checkJump();
    EXPECT_TRUE(p1->getJumpAllowed());
    EXPECT_EQ(GameRandom::match().next(), next);
}

// The draws right at each threshold, scripted. u = r / 2^31 is exact in a double, so the
// rule is checked with integers: jump allowed when 20 r <= (skill + 5) 2^31, a return
// succeeds when 20 r < (skill + 12) 2^31.
TEST_F(PlayerMovementTest, ChancesHoldExactlyAtTheirThresholds) {
    Player* p2 = add(false, 800.f);
    ASSERT_NE(p2, nullptr);
    struct Case {
        bool jump;  // checkJump, else hitSuccess
        int skill;
        int r;
    };
    const Case cases[] = {
        {true, 9, 1503238553},    // u just under 0.7: allowed
        {true, 9, 1503238554},    // u just over 0.7: refused
        {true, 0, 536870912},     // u = 0.25 exactly: allowed
        {true, 0, 536870913},     // just over 0.25: refused
        {false, 0, 1288490188},   // u just under 0.6: succeeds
        {false, 0, 1288490189},   // u just over 0.6: fails
        {false, 8, 2147483647},   // the largest u: succeeds from skill 8 on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.jump ? "checkJump" : "hitSuccess") << " skill " << c.skill << " r "
                                        << c.r);
        p2->setSkillType(static_cast<SkillType>(c.skill));
        const int64_t twenty_r = 20 * static_cast<int64_t>(c.r);
        testsupport::ScriptedDraws draws(GameRandom::match(), {c.r});
        if (c.jump) {
            p2->checkJump();
            EXPECT_EQ(p2->getJumpAllowed(), twenty_r <= (c.skill + 5) * (int64_t{1} << 31));
        } else {
            EXPECT_EQ(p2->hitSuccess(), twenty_r < (c.skill + 12) * (int64_t{1} << 31));
        }
        EXPECT_EQ(draws.used(), 1u) << "one draw per decision";
    }
}

TEST_F(PlayerMovementTest, AttributesComeFromTheFiveEquippedItems) {
    PublicData* data = PublicData::sharedCenter();
    const int user[5] = {2, 5, 1, 4, 3};
    for (int kind = 0; kind < 5; ++kind) data->setCheckedEquip(true, kind, user[kind]);
    data->setCheckedEquip(true, EQUIP_HERO, 6);
    float speed = 0.f, power = 0.f, handling = 0.f;
    for (int kind = 0; kind < 5; ++kind) {
        const EquipInfo* info = data->getEquipInfo(kind, user[kind]);
        ASSERT_NE(info, nullptr);
        speed += info->speed;
        power += info->power;
        handling += info->handling;
    }
    Player* p = add(true, 300.f);
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->getSpeed(), 5.f + 0.18f * speed, 1e-4f);
    EXPECT_NEAR(p->getPower(), power + 60.f, 1e-4f);
    EXPECT_NEAR(p->getHandling(), handling, 1e-4f);
    // One frame's step is the speed in points.
    p->moveRight(kDt, 0.f, false);
    EXPECT_NEAR(bodyX(p) - 300.f, 5.f + 0.18f * speed, 1e-3f);
}

TEST_F(PlayerMovementTest, DisplayFollowsTheBodyOnlyWhilePhysicsSyncIsOn) {
    Player* p = add(true, 300.f, 400.f);
    ASSERT_NE(p, nullptr);
    p->stopUpdatePhysics();
    frames(20);
    EXPECT_FLOAT_EQ(p->displayPosition().y, 400.f) << "the display hovers";
    EXPECT_LT(p->physicsPosition().y * 32.f, 390.f) << "while the body falls";
    p->resumeUpdatePhysics();
    frames(1);
    EXPECT_FLOAT_EQ(p->displayPosition().y, p->physicsPosition().y * 32.f);
}

TEST_F(PlayerMovementTest, ReadyKickOffEndsSkillsAndRestoresSpeed) {
    Player* p = add(true, 300.f);
    ASSERT_NE(p, nullptr);
    engine::Sprite* effect = engine::Sprite::create();
    p->getDisplayNode()->addChild(effect);
    p->setSkillEffect(effect);
    engine::Sprite* stars = engine::Sprite::create();
    p->getDisplayNode()->addChild(stars);
    p->setDizzinessNode(stars);
    p->setSpeedScale(0.4f);
    p->setStunned(true);
    p->setHandReverse(true);
    p->setBananaArmed(true);
    p->readyKickOff();
    EXPECT_FLOAT_EQ(p->getSpeedScale(), 1.f);
    EXPECT_FALSE(p->isStunned());
    EXPECT_FALSE(p->getHandReverse());
    EXPECT_FALSE(p->getBananaArmed());
    EXPECT_EQ(p->getSkillEffect(), nullptr);
    EXPECT_EQ(effect->getParent(), nullptr);
    EXPECT_EQ(p->getDizziness(), nullptr);
    EXPECT_EQ(stars->getParent(), nullptr);
    EXPECT_TRUE(p->canMove(p->displayPosition().x + 10.f));
}

}  // namespace
