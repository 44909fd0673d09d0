// ShuttlecockTest.cpp: the shuttlecock's two bodies, joint, filters and tail; placing and
// launching it; and its contact rules: one point per rally, nothing while held or while a
// hit is in progress, the middle line, silent side walls and ceiling, the net's sound.
#include <box2d/box2d.h>

#include <cmath>

#include "ActorsFixture.h"
#include "actors/BallNet.h"
#include "actors/ScreenWall.h"
#include "actors/Shuttlecock.h"
#include "engine/nodes/MotionStreak.h"
#include "engine/nodes/Sprite.h"

namespace {

using actorstest::kW;
using engine::Vec2;

// Puts a shuttlecock and a wall body into the fixture's scene and world, then checks them either
// by stepping frames or by calling the shuttlecock's contact handlers directly. A flying test
// usually calls serveAt, sets a velocity and steps, while a PointListener collects the points as
// they are posted. Whether a landing counts depends on two flags in the shared PublicData object,
// pointDecided and hitInProgress, and on the shuttlecock's own held flag. SetUp clears the two
// shared flags; a test that wants a further point must clear pointDecided itself before the next
// landing.
class ShuttlecockTest : public actorstest::ActorsTest {
protected:
    // The base SetUp runs first because it provides the scene used below. The wall is not added to
    // that scene, so the fixture keeps the pointer and TearDown gives up its reference.
    void SetUp() override {
        ActorsTest::SetUp();
        PublicData::sharedCenter()->pointDecided = false;
        PublicData::sharedCenter()->hitInProgress = false;
        wall_ = ScreenWall::create();
        ASSERT_NE(wall_, nullptr);
        // This placement fixes numbers used further down: side faces at x 113 and 1023, the
        // ceiling at y 1250, and a shuttlecock lying on the floor at about y 185.
        wall_->setDisplayPosition(Vec2(100.f, 135.f));
        shuttle = Shuttlecock::create();
        ASSERT_NE(shuttle, nullptr);
        scene->addChild(shuttle, 2000);
    }
    // The null check covers a SetUp that stopped at its first assertion: TearDown still runs then,
    // with wall_ unset.
    void TearDown() override {
        ActorsTest::TearDown();
        if (wall_) wall_->release();
    }

    // In play at (x, y) points, upright, at rest and awake (a hit wakes it by its launch; a
    // shuttlecock put down at rest would hang where it fell asleep).
    void serveAt(float x, float y) {
        // Making the shuttlecock active also clears its held flag, so a test that wants it held
        // must call setHeld after serveAt, not before.
        shuttle->setActive(true);
        shuttle->setVisible(true);
        // Box2D works in metres at 32 points each: serveAt(800, 300) puts the bodies at (25,
        // 9.375).
        shuttle->setTransform(b2Vec2(x / 32.f, y / 32.f), 0.f);
        shuttle->setLinearVelocity(b2Vec2_zero);
        shuttle->getBody()->SetAwake(true);
        shuttle->getCorkBody()->SetAwake(true);
    }
    // Frames until one more point notification (or the limit).
    int untilPoint(const actorstest::PointListener& points, int limit) {
        // Counting starts from the posts already there, so one listener can serve for a second
        // point in the same test. When no point comes the result equals limit, but a point in the
        // very last frame gives the same number, so callers check the posts themselves.
        const size_t before = points.posts.size();
        int n = 0;
        while (points.posts.size() == before && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }

    Shuttlecock* shuttle = nullptr;

private:
    ScreenWall* wall_ = nullptr;
};

TEST_F(ShuttlecockTest, TwoBodiesPinnedTogetherBothReportingAsTheShuttlecock) {
    b2Body* main = shuttle->getBody();
    b2Body* cork = shuttle->getCorkBody();
    ASSERT_TRUE(main && cork);
    EXPECT_EQ(main->GetType(), b2_dynamicBody);
    EXPECT_EQ(cork->GetType(), b2_dynamicBody);
    // A contact names a body, not a node. Both bodies must lead back to the same object, or
    // touches of one of them would not be taken as the shuttlecock's.
    EXPECT_EQ(gbox2d::GB2Node::fromBody(main), shuttle);
    EXPECT_EQ(gbox2d::GB2Node::fromBody(cork), shuttle);
    EXPECT_STREQ(shuttle->nameForObject(), "Shuttlecock");

    ASSERT_NE(main->GetFixtureList(), nullptr);
    // Box2D never lets two fixtures with the same negative group index collide. The cork carries
    // -1 as well, so the overlapping shapes of the two bodies do not push each other apart.
    for (b2Fixture* f = main->GetFixtureList(); f; f = f->GetNext()) EXPECT_EQ(f->GetFilterData().groupIndex, -1);
    b2Fixture* corkFixture = cork->GetFixtureList();
    ASSERT_NE(corkFixture, nullptr);
    EXPECT_EQ(corkFixture->GetNext(), nullptr);
    ASSERT_EQ(corkFixture->GetType(), b2Shape::e_circle);
    // 0.3125 m x 32 is a radius of 10 points.
    EXPECT_FLOAT_EQ(corkFixture->GetShape()->m_radius, 0.3125f);
    EXPECT_FLOAT_EQ(corkFixture->GetDensity(), 2.f);
    EXPECT_FLOAT_EQ(corkFixture->GetFriction(), 0.f);
    EXPECT_FLOAT_EQ(corkFixture->GetRestitution(), 0.f);
    EXPECT_FALSE(corkFixture->IsSensor());
    EXPECT_EQ(corkFixture->GetFilterData().categoryBits, 1);
    // This mask accepts every category, but Box2D looks at a shared non-zero group index first, so
    // the -1 below still wins between the two bodies.
    EXPECT_EQ(corkFixture->GetFilterData().maskBits, 0xFFFF);
    EXPECT_EQ(corkFixture->GetFilterData().groupIndex, -1);

    b2JointEdge* edge = main->GetJointList();
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->next, nullptr);
    b2Joint* joint = edge->joint;
    ASSERT_EQ(joint->GetType(), e_revoluteJoint);
    EXPECT_EQ(joint->GetBodyA(), main);
    EXPECT_EQ(joint->GetBodyB(), cork);
    EXPECT_FALSE(joint->GetCollideConnected());
    // The cast is valid only because the type assertion above ends the test for any other joint.
    auto* revolute = static_cast<b2RevoluteJoint*>(joint);
    // With neither limit nor motor the joint holds the two bodies at one point but leaves their
    // angles free of each other.
    EXPECT_FALSE(revolute->IsLimitEnabled());
    EXPECT_FALSE(revolute->IsMotorEnabled());
    // The pin sits at the main body's origin, which is why putting both bodies at one position, as
    // setTransform does, leaves the joint unstretched.
    EXPECT_EQ(revolute->GetLocalAnchorA(), b2Vec2(0.f, 0.f));

    EXPECT_EQ(shuttle->getDisplayNode()->inspectFrameName(), "shuttlecock2.png");
    EXPECT_FALSE(shuttle->getDisplayNode()->isVisible()) << "hidden until a serve";
    engine::MotionStreak* tail = shuttle->getTail();
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(tail->getParent(), shuttle);
    EXPECT_FALSE(tail->isVisible());
    EXPECT_FLOAT_EQ(tail->getFadeTime(), 0.2f);
    EXPECT_FLOAT_EQ(tail->getMinSegment(), 14.f);
    EXPECT_FLOAT_EQ(tail->getStrokeWidth(), 20.f);
    EXPECT_EQ(tail->getColor(), engine::Color3B::white());
    EXPECT_EQ(tail->getBlendFunc(), engine::BlendFunc::additive());
    EXPECT_NE(tail->inspectFrameName().find("shuttlecockeff.png"), std::string::npos);
    EXPECT_EQ(shuttle->getSkillType(), SKILL_NONE);
    EXPECT_TRUE(shuttle->getAlive());
    EXPECT_FALSE(shuttle->getHeld());
}

TEST_F(ShuttlecockTest, SetTransformMovesBothBodiesAndRestartsTheTail) {
    serveAt(300.f, 400.f);
    shuttle->setLinearVelocity(b2Vec2(20.f, 5.f));
    // Ten frames of flight give the tail some points to lose; without them the count of zero after
    // the jump would prove nothing.
    frames(10);
    engine::MotionStreak* tail = shuttle->getTail();
    ASSERT_GT(tail->getPointCount(), 2u);

    const float angle = 0.5f;
    shuttle->setTransform(b2Vec2(25.f, 10.f), angle);
    EXPECT_EQ(shuttle->getBody()->GetPosition(), b2Vec2(25.f, 10.f));
    EXPECT_EQ(shuttle->getCorkBody()->GetPosition(), b2Vec2(25.f, 10.f));
    EXPECT_FLOAT_EQ(shuttle->getBody()->GetAngle(), angle);
    EXPECT_FLOAT_EQ(shuttle->getCorkBody()->GetAngle(), angle);
    EXPECT_FLOAT_EQ(shuttle->getLocationX(), 800.f);
    EXPECT_FLOAT_EQ(shuttle->getLocationY(), 320.f);
    // The tail's point is 40 points behind the cork along the body's up axis.
    EXPECT_NEAR(tail->getPositionX(), 800.f - 40.f * std::sin(angle), 1e-3f);
    // At 0.5 radians the up axis is about (-0.479, 0.878), so 40 points along it from (800, 320)
    // is about (780.8, 355.1).
    EXPECT_NEAR(tail->getPositionY(), 320.f + 40.f * std::cos(angle), 1e-3f);
    EXPECT_EQ(tail->getPointCount(), 0u) << "no streak across the jump";
    frames(1);
    ASSERT_GE(tail->getPointCount(), 1u);
    // The first point of the new trail is at the new place, not at the old one.
    EXPECT_NEAR(tail->getPositionX(), 800.f - 40.f * std::sin(angle), 20.f);
    // Ten frames at 20 m/s cover at most about 107 points from x 300, so a tail still at the old
    // place would be far below 700.
    EXPECT_GT(tail->getPositionX(), 700.f);
}

TEST_F(ShuttlecockTest, DisplayAndTailFollowTheMainBody) {
    serveAt(400.f, 500.f);
    shuttle->setLinearVelocity(b2Vec2(15.f, 0.f));
    frames(12);
    const b2Vec2 origin = shuttle->getBody()->GetPosition();
    const float a = shuttle->angle();
    engine::Node* sprite = shuttle->getDisplayNode();
    EXPECT_FLOAT_EQ(sprite->getPositionX(), origin.x * 32.f);
    EXPECT_FLOAT_EQ(sprite->getPositionY(), origin.y * 32.f);
    // The sprite turns in degrees with the opposite sign to Box2D's counter-clockwise radians,
    // hence the minus and the factor 180/pi.
    EXPECT_NEAR(sprite->getRotation(), -a * 57.29578f, 1e-3f);
    EXPECT_NEAR(shuttle->getTail()->getPositionX(), origin.x * 32.f - 40.f * std::sin(a), 1e-3f);
    EXPECT_NEAR(shuttle->getTail()->getPositionY(), origin.y * 32.f + 40.f * std::cos(a), 1e-3f);
    EXPECT_GT(shuttle->getTail()->getPointCount(), 1u) << "the trail is kept while flying";
}

TEST_F(ShuttlecockTest, WokenCorkDragsTheSleepingMainBodyThroughTheJoint) {
    serveAt(400.f, 500.f);
    b2Body* main = shuttle->getBody();
    b2Body* cork = shuttle->getCorkBody();
    main->SetAwake(false);
    cork->SetAwake(false);
    main->SetLinearVelocity(b2Vec2(3.f, 3.f));  // wakes the main body; set before sleeping again
    main->SetAwake(false);
    // The launch goes to the cork alone. The main body must stay asleep here, so that the movement
    // checked below can only have come through the joint.
    shuttle->setLinearVelocity(b2Vec2(10.f, 0.f));
    EXPECT_FALSE(main->IsAwake()) << "the main body is stopped, not woken";
    EXPECT_EQ(main->GetLinearVelocity(), b2Vec2_zero);
    EXPECT_TRUE(cork->IsAwake());
    EXPECT_EQ(cork->GetLinearVelocity(), b2Vec2(10.f, 0.f));
    const float startX = main->GetPosition().x;
    // When Box2D steps an awake body it also wakes the dynamic bodies joined to it, so the first
    // frame is enough to bring the main body in.
    frames(6);
    EXPECT_TRUE(main->IsAwake());
    // Six frames are 0.1 s, in which a cork at a steady 10 m/s would cover 1 m. Half of that
    // leaves room for drag and for the mass it has to pull.
    EXPECT_GT(main->GetPosition().x - startX, 0.5f) << "pulled along";
    EXPECT_NEAR(main->GetPosition().x, cork->GetPosition().x, 0.02f) << "pinned together";

    // A zero velocity stops the cork and wakes nothing.
    shuttle->readyKickOff();
    EXPECT_EQ(cork->GetLinearVelocity(), b2Vec2_zero);
    EXPECT_TRUE(shuttle->getAlive());
}

TEST_F(ShuttlecockTest, SetActiveHoldsTheShuttlecock) {
    serveAt(400.f, 500.f);
    shuttle->setActive(false);
    EXPECT_FALSE(shuttle->getBody()->IsEnabled());
    EXPECT_FALSE(shuttle->getCorkBody()->IsEnabled());
    // One call does both jobs: it takes the bodies out of the simulation and raises the held flag
    // that keeps landings from counting.
    EXPECT_TRUE(shuttle->getHeld());
    frames(30);
    EXPECT_FLOAT_EQ(shuttle->getLocationY(), 500.f) << "an inactive shuttlecock does not fall";
    shuttle->setActive(true);
    EXPECT_TRUE(shuttle->getBody()->IsEnabled() && shuttle->getCorkBody()->IsEnabled());
    EXPECT_FALSE(shuttle->getHeld());
    shuttle->setVisible(true);
    EXPECT_TRUE(shuttle->getDisplayNode()->isVisible() && shuttle->getTail()->isVisible());
}

TEST_F(ShuttlecockTest, OutlivingTheWorldTouchesNoBody) {
    serveAt(400.f, 500.f);
    // From here on the shuttlecock is still in the scene without bodies. Its getters must give
    // null or zero, and the setters below must return without using the old pointers.
    gbox2d::GB2Engine::deleteME();  // the match's end: the world and both bodies go
    EXPECT_EQ(shuttle->getBody(), nullptr);
    EXPECT_EQ(shuttle->getCorkBody(), nullptr);
    EXPECT_FLOAT_EQ(shuttle->getLocationX(), 0.f);
    shuttle->setTransform(b2Vec2(1.f, 1.f), 0.f);
    shuttle->setLinearVelocity(b2Vec2(1.f, 1.f));
    shuttle->setActive(false);
    shuttle->readyKickOff();
    // The held flag belongs to the shuttlecock and not to a body, so setActive records it even
    // with the world gone.
    EXPECT_TRUE(shuttle->getHeld());
}

TEST_F(ShuttlecockTest, FloorDecidesOnePointPerRally) {
    actorstest::PointListener points;
    testsupport::LogCapture log;
    serveAt(800.f, 300.f);
    shuttle->setLinearVelocity(b2Vec2(8.f, 0.f));  // lands and rolls on player 2's half
    untilPoint(points, 120);
    // Two more seconds of lying and rolling give further floor contacts the chance to post a
    // second point.
    frames(120);
    ASSERT_EQ(points.posts.size(), 1u) << "later floor contacts find the point decided";
    EXPECT_EQ(points.posts[0], "PLAYER1WIN");
    EXPECT_TRUE(PublicData::sharedCenter()->pointDecided);
    // A single line shows that the later contacts were turned away before the handler reached its
    // log.
    EXPECT_EQ(log.count("Shuttlecock beginContactWithScreenWall----------------->"), 1u);

    // The next serve clears the flag; a landing on player 1's half is player 2's point.
    PublicData::sharedCenter()->pointDecided = false;
    serveAt(300.f, 300.f);
    untilPoint(points, 120);
    ASSERT_EQ(points.posts.size(), 2u);
    EXPECT_EQ(points.posts[1], "PLAYER2WIN");
}

TEST_F(ShuttlecockTest, NothingIsDecidedWhileHeldOrWhileAHitIsInProgress) {
    actorstest::PointListener points;
    PublicData* data = PublicData::sharedCenter();
    struct Case {
        bool held, hit;
    };
    // One flag is raised at a time, so each is shown to be enough by itself.
    for (const Case& c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.held ? "held" : "hit in progress");
        serveAt(700.f, 300.f);
        shuttle->setHeld(c.held);
        data->hitInProgress = c.hit;
        // The fall from y 300 to 185 is about 3.6 m, some 23 frames at gravity 50 without drag, so
        // 90 frames leave ample time to land.
        frames(90);
        EXPECT_NEAR(shuttle->getLocationY(), 185.f, 2.f) << "it did land";
        EXPECT_TRUE(points.posts.empty());
        EXPECT_FALSE(data->pointDecided);
        // No frame runs between clearing the flags and the next serveAt, which lifts the
        // shuttlecock off the floor; a step taken here would let the ignored landing count after
        // all.
        shuttle->setHeld(false);
        data->hitInProgress = false;
    }
}

TEST_F(ShuttlecockTest, ALandingThatCouldNotCountDecidesOnceItMay) {
    // Box2D reports the begin of a contact once: a shuttlecock that landed while a hit was in
    // progress (or while held) and stays on the floor must still end the point once the
    // flag clears, or the rally never ends.
    actorstest::PointListener points;
    testsupport::LogCapture log;
    PublicData* data = PublicData::sharedCenter();
    struct Case {
        bool held, hit;
        float x;
        const char* winner;
    };
    // The two cases cover both flags and both halves. The winner is the player on the other side:
    // a landing at x 663, right of the middle, is player 1's point.
    for (const Case& c : {Case{false, true, 663.f, "PLAYER1WIN"}, Case{true, false, 300.f, "PLAYER2WIN"}}) {
        SCOPED_TRACE(c.held ? "held" : "hit in progress");
        points.posts.clear();
        data->pointDecided = false;
        serveAt(c.x, 300.f);
        shuttle->setHeld(c.held);
        data->hitInProgress = c.hit;
        frames(90);
        ASSERT_NEAR(shuttle->getLocationY(), 185.f, 2.f) << "it lies on the floor";
        ASSERT_TRUE(shuttle->touchesFloor());
        ASSERT_TRUE(points.posts.empty());
        shuttle->setHeld(false);
        data->hitInProgress = false;
        // Nothing moves and no new contact begins in this frame, so the point must come from the
        // floor contact that still lasts.
        frames(1);
        ASSERT_EQ(points.posts.size(), 1u) << "decided in the first step it may count";
        EXPECT_EQ(points.posts[0], c.winner);
        EXPECT_TRUE(data->pointDecided);
        frames(60);
        EXPECT_EQ(points.posts.size(), 1u) << "and only once";
    }
    EXPECT_EQ(log.count("Shuttlecock beginContactWithScreenWall----------------->"), 2u);

    // A landing ignored during a hit that then lifts off again decides nothing later.
    points.posts.clear();
    data->pointDecided = false;
    serveAt(700.f, 200.f);
    data->hitInProgress = true;
    frames(30);
    ASSERT_TRUE(shuttle->touchesFloor());
    // The shuttlecock leaves the floor while the hit is still in progress. When the flag clears
    // there is no lasting contact left, and the earlier landing must not have been stored.
    shuttle->setLinearVelocity(b2Vec2(0.f, 30.f));
    frames(2);
    ASSERT_FALSE(shuttle->touchesFloor());
    data->hitInProgress = false;
    frames(1);
    EXPECT_TRUE(points.posts.empty());
    EXPECT_FALSE(data->pointDecided);
}

TEST_F(ShuttlecockTest, MiddleLineCountsForPlayer2) {
    actorstest::PointListener points;
    struct Case {
        float x;
        const char* winner;
    };
    const Case cases[] = {{kW / 2.f, "PLAYER2WIN"}, {kW / 2.f + 0.5f, "PLAYER1WIN"}, {kW / 2.f - 0.5f, "PLAYER2WIN"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        points.posts.clear();
        PublicData::sharedCenter()->pointDecided = false;
        // The half is judged by the sprite's position, so moving the sprite is enough and no
        // flight is needed. A landing exactly on the line goes to player 2; half a point further
        // right it goes to player 1.
        shuttle->getDisplayNode()->setPosition(c.x, 185.f);
        shuttle->beginContactWithScreenWall(nullptr, nullptr);
        ASSERT_EQ(points.posts.size(), 1u);
        EXPECT_EQ(points.posts[0], c.winner);
    }
}

TEST_F(ShuttlecockTest, SideWallsAndCeilingDecideNothing) {
    actorstest::PointListener points;
    testsupport::LogCapture log;
    struct Case {
        const char* name;
        float x, y, vx, vy;
        bool horizontal;  // which velocity component the wall turns back
    };
    // The walls' inner faces are at x 113 and 1023, the ceiling's at y 1250.
    const Case cases[] = {{"left wall", 200.f, 500.f, -40.f, 0.f, true},
                          {"right wall", 940.f, 500.f, 40.f, 0.f, true},
                          {"ceiling", 568.f, 1150.f, 0.f, 60.f, false}};
    world->SetGravity(b2Vec2_zero);  // straight into the wall
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        serveAt(c.x, c.y);
        shuttle->setLinearVelocity(b2Vec2(c.vx, c.vy));
        bool bounced = false;
        // The left wall is 87 points away and 40 m/s is 1280 points a second, so contact comes
        // after about 4 frames and 60 is a generous limit.
        for (int i = 0; i < 60 && !bounced; ++i) {
            frames(1);
            const b2Vec2 v = shuttle->getCorkBody()->GetLinearVelocity();
            // The product stays positive while the cork keeps its launch direction: -38 x -40 is
            // 1520. A dead stop gives 0 and counts as turned back, just as a rebound does.
            bounced = c.horizontal ? v.x * c.vx <= 0.f : v.y * c.vy <= 0.f;
        }
        EXPECT_TRUE(bounced);
        EXPECT_TRUE(points.posts.empty());
        EXPECT_FALSE(log.contains("beginContactWith"));
    }
}

TEST_F(ShuttlecockTest, RacketAndFigureContactsOnlyLog) {
    struct Case {
        bool alive, decided, hit;
        bool logs;
    };
    // Only the first case meets all three conditions: alive, point still open, no hit in progress.
    // Each other case breaks exactly one of them.
    const Case cases[] = {{true, false, false, true},
                          {false, false, false, false},
                          {true, true, false, false},
                          {true, false, true, false}};
    PublicData* data = PublicData::sharedCenter();
    for (const Case& c : cases) {
        testsupport::LogCapture log;
        shuttle->setAlive(c.alive);
        data->pointDecided = c.decided;
        data->hitInProgress = c.hit;
        shuttle->beginContactWithRacket(nullptr, nullptr);
        EXPECT_EQ(log.contains("Shuttlecock beginContactWithRacket----------------->"), c.logs)
            << c.alive << c.decided << c.hit;
    }
    testsupport::LogCapture log;
    // hitInProgress is still set from the last case, so this also shows that the figure's contact
    // logs during a hit.
    shuttle->beginContactWithPlayer(nullptr, nullptr);
    EXPECT_TRUE(log.contains("beginContactWithPlayer----------------->"));
}

TEST_F(ShuttlecockTest, TouchingTheNetShakesItWithItsSound) {
    BallNet* net = BallNet::createNet("BallNet", "BallNet0001.png");
    ASSERT_NE(net, nullptr);
    net->setDisplayPosition(Vec2(kW / 2.f, 206.f));
    scene->addChild(net);
    // Height 260 lies below the tape at 296, so the shuttlecock meets the net itself. At 25 m/s it
    // covers about 13 points a frame and gets there well within the 20 frames.
    serveAt(kW / 2.f - 100.f, 260.f);
    shuttle->setLinearVelocity(b2Vec2(25.f, 0.f));
    for (int i = 0; i < 20 && net->getShakeCounter() == 0; ++i) frames(1);
    EXPECT_GT(net->getShakeCounter(), 0);
    // The extra second gives repeated touches time to play the sound again, which the exact count
    // below would show.
    frames(60);
    EXPECT_EQ(effectCount("sound/HitNet.mp3"), 1u);
    EXPECT_LT(shuttle->getLocationX(), kW / 2.f) << "stopped by the net";
}

}  // namespace
