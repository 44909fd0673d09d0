// SkillsTest.cpp: the ten skills as a super hit's shuttlecock delivers them, stepped at 60
// frames per second with the real content: what each does to the figure it strikes, where
// its picture hangs, and the frame in which it ends; guards, replacement, the end at a serve,
// and a skill that arrives with a point (reported from inside the physics step).
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <cmath>

#include "actors/Banana.h"
#include "engine/core/Box.h"
#include "match/MatchFixture.h"
#include "Shared/GameRandom.h"

namespace matchtest {
namespace {

// One skill: which figure it changes and how, and how long it lasts.
struct SkillCase {
    SkillType skill;
    bool hitsAttacker;   // accelerate speeds up the one who played it
    float speedScale;    // while it runs
    bool stunned;        // no stepping (at the end of the frame series for the stars' skills)
    bool reversed;
    bool knockBack;      // velocity away from the net at once
    bool tintedAtEnd;    // blue after the frame series
    float seconds;       // from the strike to resumeSpeed
    const char* holder;  // where the picture hangs: "layer", "display" or "body" (the physics node)
    float scaleP1, scaleP2;  // the picture's x scale on each side
};

const SkillCase kSkills[] = {
    {SKILL_FIST, false, 1.f, false, false, true, false, 0.8f, "layer", 1.f, -1.f},
    {SKILL_ACCELERATE, true, 1.5f, false, false, false, false, 9.2f, "display", 1.f, -1.f},
    {SKILL_FOG, false, 0.5f, false, false, false, false, 5.2f, "layer", 1.4f, -1.4f},
    {SKILL_MAGIC, false, 1.f, true, false, false, false, 3.2f, "display", 1.f, 1.f},
    {SKILL_VAMPIRE, false, 1.f, false, true, false, false, 6.75f, "display", 1.f, 1.f},
    {SKILL_SCIENTIST, false, 1.f, false, false, false, false, 4.9f, "body", -1.f, 1.f},
    {SKILL_AMAZON, false, 1.f, true, false, false, false, 4.f, "display", 1.f, 1.f},
    {SKILL_ASSASSIN, false, 0.4f, false, false, false, true, 5.75f, "display", 1.f, 1.f},
    {SKILL_ICE, false, 0.4f, false, false, false, true, 6.4f, "display", 1.f, 1.f},
};

class SkillsTest : public MatchTest {
protected:
    // A match of `user` against `opponent` at its first serve (nobody moves until served).
    void startAt(int user, int opponent) {
        match = start(user, opponent);
        ASSERT_NE(match, nullptr);
        ASSERT_TRUE(runToServe(match));
        p1 = match->getPlayer1();
        p2 = match->getPlayer2();
    }
    // The shuttlecock carries `skill` and reaches the other side: player 2 when `onPlayer2`.
    void deliver(SkillType skill, bool onPlayer2) {
        match->getShuttlecock()->setSkillType(skill);
        match->effect(engine::Bool::create(onPlayer2));
    }
    // Frames until the figure's skill is over (no effect node left), at most `limit`.
    static int framesUntilEnded(Player* figure, int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            testsupport::stepFrames(1);
            if (!figure->getSkillEffect()) return frame;
        }
        return -1;
    }
    static int bananaBodies() {
        int n = 0;
        b2World* world = gbox2d::GB2Engine::sharedInstance()->getworld();
        for (b2Body* body = world->GetBodyList(); body; body = body->GetNext())
            if (dynamic_cast<Banana*>(gbox2d::GB2Node::fromBody(body))) ++n;
        return n;
    }
    static int bananaChildren(Player* figure) {
        int n = 0;
        for (engine::Node* child : figure->getChildren())
            if (dynamic_cast<Banana*>(child)) ++n;
        return n;
    }

    GameScene* match = nullptr;
    Player* p1 = nullptr;
    Player* p2 = nullptr;
};

TEST_F(SkillsTest, EachSkillChangesTheRightFigureAndEndsOnItsFrame) {
    for (const SkillCase& c : kSkills) {
        for (bool onPlayer2 : {true, false}) {
            SCOPED_TRACE("skill " + std::to_string(static_cast<int>(c.skill)) + (onPlayer2 ? " on player 2" : " on player 1"));
            // The attacker plays the character of the skill, so its atlas is the one loaded.
            const int attacker = static_cast<int>(c.skill);
            const int other = (attacker + 3) % 10;
            startAt(onPlayer2 ? attacker : other, onPlayer2 ? other : attacker);
            Player* struck = onPlayer2 ? p2 : p1;
            Player* changed = c.hitsAttacker ? (onPlayer2 ? p1 : p2) : struck;
            Player* untouched = changed == p1 ? p2 : p1;

            deliver(c.skill, onPlayer2);
            EXPECT_EQ(match->getShuttlecock()->getSkillType(), SKILL_NONE);
            engine::Node* picture = changed->getSkillEffect();
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(untouched->getSkillEffect(), nullptr);
            EXPECT_FLOAT_EQ(changed->getSpeedScale(), c.speedScale);
            EXPECT_EQ(changed->getHandReverse(), c.reversed);
            if (c.knockBack) {
                EXPECT_FLOAT_EQ(changed->linearVelocity().x, changed->isPlayer1() ? -20.f : 20.f);
            }
            const std::string holder = c.holder;
            engine::Node* expectedParent = holder == "layer"     ? static_cast<engine::Node*>(match)
                                           : holder == "display" ? changed->getDisplayNode()
                                                                 : static_cast<engine::Node*>(changed);
            EXPECT_EQ(picture->getParent(), expectedParent);
            EXPECT_FLOAT_EQ(picture->getScaleX(), changed->isPlayer1() ? c.scaleP1 : c.scaleP2);
            if (c.skill == SKILL_VAMPIRE) {
                ASSERT_NE(changed->getSkillNode(), nullptr);
                EXPECT_FLOAT_EQ(changed->getSkillNode()->getScaleX(), changed->isPlayer1() ? 1.f : -1.f);
            }

            // Two thirds in: the frame series has played (stars, tint, blocked steps) and it still runs.
            const int expected = static_cast<int>(std::lround(c.seconds * 60.f));
            const int part = expected * 2 / 3;
            testsupport::stepFrames(part);
            ASSERT_NE(changed->getSkillEffect(), nullptr);
            if (c.skill != SKILL_FIST) {
                EXPECT_EQ(changed->isStunned(), c.stunned);
                EXPECT_EQ(changed->getDizziness() != nullptr, c.stunned);
                EXPECT_EQ(changed->isTinted(), c.tintedAtEnd);
            }
            if (c.skill == SKILL_FOG) {
                EXPECT_EQ(picture->getOpacity(), 255);  // the cloud covers the half
            }
            if (c.skill == SKILL_SCIENTIST) {
                EXPECT_FALSE(changed->canMove(picture->getPositionX() + 79.f));  // the machine is in the way
            }
            if (c.skill == SKILL_VAMPIRE && changed == p1) {
                // Left is right: the pad's left arrow moves the user's figure towards the net.
                const float x = changed->displayPosition().x;
                match->onDirectClickDown(BUTTON_LEFT);
                testsupport::stepFrames(1);
                match->onDirectClickUp(BUTTON_LEFT);
                testsupport::stepFrames(1);  // the display follows the body at the next step
                EXPECT_GT(changed->displayPosition().x, x);
            } else if (c.skill == SKILL_VAMPIRE) {
                testsupport::stepFrames(2);  // (the computer's reversed moves: OpponentTest)
            }

            const int ended = framesUntilEnded(changed, expected);
            const int at = ended < 0 ? -1 : part + ended + (c.skill == SKILL_VAMPIRE ? 2 : 0);
            EXPECT_EQ(at, expected) << "resumeSpeed in frame " << at;
            EXPECT_FLOAT_EQ(changed->getSpeedScale(), 1.f);
            EXPECT_FALSE(changed->isStunned());
            EXPECT_FALSE(changed->getHandReverse());
            EXPECT_FALSE(changed->isTinted());
            EXPECT_EQ(changed->getDizziness(), nullptr);
            EXPECT_EQ(changed->getSkillNode(), nullptr);
        }
    }
}

TEST_F(SkillsTest, AGuardedSkillDoesNotStackAndTheShuttlecockLosesItAnyway) {
    startAt(9, 4);
    deliver(SKILL_ICE, true);
    engine::Node* block = p2->getSkillEffect();
    ASSERT_NE(block, nullptr);
    deliver(SKILL_MAGIC, true);
    EXPECT_EQ(match->getShuttlecock()->getSkillType(), SKILL_NONE);
    EXPECT_EQ(p2->getSkillEffect(), block);
    EXPECT_FALSE(p2->isStunned());
    EXPECT_FLOAT_EQ(p2->getSpeedScale(), 0.4f);
    // A shuttlecock without a skill changes nothing.
    match->effect(engine::Bool::create(true));
    EXPECT_EQ(p2->getSkillEffect(), block);
}

TEST_F(SkillsTest, FistAndAccelerateTakeTheOldEffectAwayAndRunTheirOwnTime) {
    startAt(1, 6);
    // Player 2 returns a super hit of the user's sprinter: the user speeds up.
    deliver(SKILL_ACCELERATE, true);
    engine::Node* first = p1->getSkillEffect();
    ASSERT_NE(first, nullptr);
    first->retain();
    testsupport::stepFrames(120);
    deliver(SKILL_ACCELERATE, true);
    // The old picture is gone from the screen, and its sequence no longer ends the new skill.
    EXPECT_EQ(first->getParent(), nullptr);
    first->release();
    EXPECT_NE(p1->getSkillEffect(), nullptr);
    EXPECT_NEAR(framesUntilEnded(p1, 700), 552, 1);

    // The computer's scientist puts a machine behind the user; a fist then replaces it.
    deliver(SKILL_SCIENTIST, false);  // (carried by player 2's shuttlecock in a real match)
    engine::Node* machine = p1->getSkillEffect();
    ASSERT_NE(machine, nullptr);
    machine->retain();
    deliver(SKILL_FIST, false);
    EXPECT_EQ(machine->getParent(), nullptr);
    machine->release();
    EXPECT_NEAR(framesUntilEnded(p1, 400), 48, 1);
}

TEST_F(SkillsTest, AServeEndsEveryRunningSkill) {
    startAt(5, 2);
    deliver(SKILL_VAMPIRE, true);
    p1->accelerate();
    p2->setDizziness();
    testsupport::stepFrames(90);
    ASSERT_TRUE(p2->getHandReverse());
    ASSERT_NE(p2->getSkillNode(), nullptr);
    match->kickOff();
    for (Player* figure : {p1, p2}) {
        EXPECT_EQ(figure->getSkillEffect(), nullptr);
        EXPECT_EQ(figure->getSkillNode(), nullptr);
        EXPECT_EQ(figure->getDizziness(), nullptr);
        EXPECT_FLOAT_EQ(figure->getSpeedScale(), 1.f);
        EXPECT_FALSE(figure->getHandReverse());
        EXPECT_FALSE(figure->isStunned());
    }
}

TEST_F(SkillsTest, ASkillArrivingWithThePointStrikesAfterThePhysicsStep) {
    // The monkey's bananas are bodies: made inside the step they would be refused.
    startAt(2, 7);
    match->getShuttlecock()->setSkillType(SKILL_MONKEY);
    Shuttlecock* ball = match->getShuttlecock();
    ball->setActive(true);
    ball->setVisible(true);
    ball->setTransform(b2Vec2((half() + 200.f) / 32.f, 260.f / 32.f), 0.f);
    ball->setLinearVelocity(b2Vec2(0.f, -5.f));
    testsupport::LogCapture log;
    ASSERT_TRUE(runUntil([&] { return match->getPoints1() == 1; }, 120));
    testsupport::stepFrames(2);
    EXPECT_TRUE(log.contains("Shuttlecock beginContactWithScreenWall"));
    EXPECT_FALSE(log.contains("locked"));
    EXPECT_EQ(ball->getSkillType(), SKILL_NONE);
    EXPECT_NE(p2->getBanana(0), nullptr);
    EXPECT_NE(p2->getBanana(1), nullptr);
    EXPECT_EQ(bananaBodies(), 2);
    EXPECT_TRUE(p2->getBananaArmed());
}

TEST_F(SkillsTest, AStrikeWaitingForThePhysicsStepIsDroppedByAReplay) {
    startAt(2, 7);
    Shuttlecock* ball = match->getShuttlecock();
    ball->setSkillType(SKILL_MONKEY);
    ball->setActive(true);
    ball->setVisible(true);
    ball->setTransform(b2Vec2((half() + 200.f) / 32.f, 260.f / 32.f), 0.f);
    ball->setLinearVelocity(b2Vec2(0.f, -5.f));
    // The point is in and its strike waits for the next action step; the match starts again first.
    ASSERT_TRUE(runUntil([&] { return match->getPoints1() == 1; }, 120));
    match->replay();
    testsupport::stepFrames(2);
    EXPECT_EQ(p2->getBanana(0), nullptr);
    EXPECT_EQ(p2->getBanana(1), nullptr);
    EXPECT_EQ(bananaBodies(), 0);
}

// --- bananas ------------------------------------------------------------------------------

TEST_F(SkillsTest, BananasFlyThroughTheWallLandAndStunTheFigureThatTouchesThemOnce) {
    startAt(2, 8);
    // By the net, out of the bananas' way (one that falls on a figure just lies there).
    p2->setTransform(b2Vec2((half() + 60.f) / 32.f, 171.f / 32.f), 0.f);
    deliver(SKILL_MONKEY, true);
    Banana* a = p2->getBanana(0);
    Banana* b = p2->getBanana(1);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->getTag(), 0);
    EXPECT_EQ(b->getTag(), 1);
    EXPECT_TRUE(p2->getBananaArmed());
    EXPECT_EQ(a->getBody()->GetFixtureList()->GetFilterData().groupIndex, -2);
    // Thrown from beyond the right edge, towards the court.
    EXPECT_GE(a->displayPosition().x, g_winSize.width + 100.f);
    EXPECT_LT(a->linearVelocity().x, 0.f);
    EXPECT_FALSE(a->getLanded());

    // A second monkey while the slots are full throws nothing.
    deliver(SKILL_MONKEY, true);
    EXPECT_EQ(p2->getBanana(0), a);
    EXPECT_EQ(bananaBodies(), 2);

    // Keep the figure out of the way until both have landed on the court.
    p2->setBananaArmed(false);
    ASSERT_TRUE(runUntil([&] { return a->getLanded() && b->getLanded(); }, 240));
    for (Banana* banana : {a, b}) {
        EXPECT_LT(banana->displayPosition().x, g_winSize.width);
        EXPECT_GT(banana->displayPosition().x, half());
    }
    EXPECT_EQ(p2->getDizziness(), nullptr);  // touches while disarmed did nothing
    // Laid apart on the floor, so that one step meets one banana.
    a->setTransform(b2Vec2((half() + 150.f) / 32.f, 190.f / 32.f), 0.f);
    b->setTransform(b2Vec2((half() + 400.f) / 32.f, 190.f / 32.f), 0.f);
    p2->setTransform(b2Vec2((half() + 275.f) / 32.f, 171.f / 32.f), 0.f);  // between the two
    testsupport::stepFrames(30);
    p2->setBananaArmed(true);

    // The figure steps onto the first banana: stars, stun, and that banana goes.
    const size_t dizzyBefore = countEffect("sound/dizzy.mp3");
    p2->setTransform(b2Vec2(a->displayPosition().x / 32.f, 171.f / 32.f), 0.f);  // a step onto it
    ASSERT_TRUE(runUntil([&] { return p2->getDizziness() != nullptr; }, 30))
        << "banana at " << a->displayPosition().x << "," << a->displayPosition().y << " landed " << a->getLanded()
        << " deleted " << a->isDeleted() << ", figure at " << p2->displayPosition().x << "," << p2->displayPosition().y;
    EXPECT_TRUE(p2->isStunned());
    EXPECT_EQ(p2->getBanana(0), nullptr);
    EXPECT_EQ(countEffect("sound/dizzy.mp3"), dizzyBefore + 1);
    engine::Node* stars = p2->getDizziness();
    const float x = p2->displayPosition().x;
    p2->moveLeft(1.f / 60.f, 0.f, false);
    testsupport::stepFrames(1);
    EXPECT_NEAR(p2->displayPosition().x, x, 1.f);  // stunned: no step (a step is 5 points)

    // Onto the second while dizzy: it goes, the stars do not start again.
    p2->setTransform(b2Vec2(b->displayPosition().x / 32.f, 171.f / 32.f), 0.f);
    ASSERT_TRUE(runUntil([&] { return p2->getBanana(1) == nullptr; }, 30));
    EXPECT_EQ(p2->getDizziness(), stars);
    EXPECT_EQ(countEffect("sound/dizzy.mp3"), dizzyBefore + 1);
    testsupport::stepFrames(2);
    EXPECT_EQ(bananaBodies(), 0);

    // The stars end after 5.1 s and take the stun with them.
    ASSERT_TRUE(runUntil([&] { return p2->getDizziness() == nullptr; }, 320));
    EXPECT_FALSE(p2->isStunned());
    EXPECT_FALSE(p2->getBananaArmed());
}

TEST_F(SkillsTest, EveryThrowPassesTheSideWallAndLandsOnTheStruckHalf) {
    // The throw draws its place and speed: a table of seeds on both halves, including the
    // places right at the floor's far end beyond the right edge.
    for (unsigned seed = 1; seed <= 12; ++seed) {
        for (bool onPlayer2 : {true, false}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + (onPlayer2 ? " right half" : " left half"));
            startAt(onPlayer2 ? 2 : 5, onPlayer2 ? 5 : 2);
            Player* struck = onPlayer2 ? p2 : p1;
            struck->setTransform(b2Vec2((half() + (onPlayer2 ? 60.f : -60.f)) / 32.f, 171.f / 32.f), 0.f);
            GameRandom::seedAll(seed);
            deliver(SKILL_MONKEY, onPlayer2);
            Banana* thrown[2] = {struck->getBanana(0), struck->getBanana(1)};
            ASSERT_NE(thrown[0], nullptr);
            ASSERT_NE(thrown[1], nullptr);
            struck->setBananaArmed(false);
            ASSERT_TRUE(runUntil([&] { return thrown[0]->getLanded() && thrown[1]->getLanded(); }, 240));
            testsupport::stepFrames(60);  // settled
            for (Banana* banana : thrown) {
                const float x = banana->displayPosition().x;
                EXPECT_GT(x, onPlayer2 ? half() : 0.f);
                EXPECT_LT(x, onPlayer2 ? g_winSize.width : half());
                EXPECT_GT(banana->displayPosition().y, 170.f);  // on the floor, not through it
            }
        }
    }
}

TEST_F(SkillsTest, OnlyALandedBananaTouchedOnAnArmedHalfCounts) {
    startAt(2, 3);
    deliver(SKILL_MONKEY, true);
    Banana* a = p2->getBanana(0);
    ASSERT_NE(a, nullptr);
    p2->beginContactWithBanana(a, nullptr);  // still in the air
    EXPECT_EQ(p2->getDizziness(), nullptr);
    a->setLanded(true);
    p2->setBananaArmed(false);
    p2->beginContactWithBanana(a, nullptr);  // landed, but this half is not armed
    EXPECT_EQ(p2->getDizziness(), nullptr);
    EXPECT_EQ(p2->getBanana(0), a);
    p2->setBananaArmed(true);
    p2->beginContactWithBanana(a, nullptr);
    EXPECT_NE(p2->getDizziness(), nullptr);
    EXPECT_TRUE(a->isDeleted());
}

TEST_F(SkillsTest, AFadedBananaKeepsItsSlotUntilTheServeWhichLetsItGoSafely) {
    // Run under the address sanitizer too: the slot refers to a banana that deleted itself.
    startAt(2, 0);
    deliver(SKILL_MONKEY, true);
    Banana* a = p2->getBanana(0);
    ASSERT_NE(a, nullptr);
    p2->setBananaArmed(false);  // nobody touches them: they fade after 5 s and delete themselves
    testsupport::stepFrames(6 * 60 + 2);
    EXPECT_TRUE(a->isDeleted());
    EXPECT_EQ(a->getBody(), nullptr);
    EXPECT_EQ(bananaBodies(), 0);
    // The slots still say "bananas on this half": no new ones are thrown.
    EXPECT_EQ(p2->getBanana(0), a);
    deliver(SKILL_MONKEY, true);
    EXPECT_EQ(bananaBodies(), 0);

    // The next serve empties the slots and lets the finished bananas go for good.
    match->kickOff();
    EXPECT_EQ(p2->getBanana(0), nullptr);
    EXPECT_EQ(p2->getBanana(1), nullptr);
    EXPECT_EQ(bananaChildren(p2), 0);
    testsupport::stepFrames(5);
    match->kickOff();  // empty slots: nothing to delete
    // And the half takes new bananas again.
    deliver(SKILL_MONKEY, true);
    EXPECT_EQ(bananaBodies(), 2);
    match->kickOff();
    testsupport::stepFrames(1);
    EXPECT_EQ(bananaBodies(), 0);
    match->kickOff();
    EXPECT_EQ(bananaChildren(p2), 0);
}

}  // namespace
}  // namespace matchtest
