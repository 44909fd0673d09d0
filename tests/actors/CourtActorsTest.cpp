// CourtActorsTest.cpp: the net and its shake, the floor, side walls and ceiling, and the
// racket body.
#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "ActorsFixture.h"
#include "actors/BallNet.h"
#include "actors/Player.h"
#include "actors/Racket.h"
#include "actors/ScreenWall.h"

namespace {

using actorstest::kH;
using actorstest::kW;
using engine::Vec2;

// Checks the court's fixed parts and the racket against a real Box2D world, in points at 32 to the
// metre. The net tests start a shake and step frames to follow its counter, pictures and sound.
// The wall test measures every body that ScreenWall creates through box(), and the racket test
// moves a racket over a figure and looks for unwanted speed. Nodes come from the actors' own
// factories, and the inherited fixture supplies the scene, world and frame stepping.
class CourtActorsTest : public actorstest::ActorsTest {
protected:
    BallNet* addNet() {
        BallNet* net = BallNet::createNet("BallNet", "BallNet0001.png");
        EXPECT_NE(net, nullptr);
        // EXPECT only records the failure, so callers must check for null themselves before using
        // the net.
        if (!net) return nullptr;
        net->setDisplayPosition(Vec2(kW / 2.f, 206.f));
        scene->addChild(net);
        return net;
    }
    // The world box of a body's polygon corners (without Box2D's skin), in points.
    static b2AABB box(const b2Body* body) {
        b2AABB all;
        // The box starts inside out, so the first corner replaces both bounds. A body without
        // fixtures would return it that way.
        all.lowerBound.Set(1e9f, 1e9f);
        all.upperBound.Set(-1e9f, -1e9f);
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            // The cast is unchecked: every fixture of the body must be a polygon.
            const auto* polygon = static_cast<const b2PolygonShape*>(f->GetShape());
            for (int i = 0; i < polygon->m_count; ++i) {
                // Body-local metres become world metres, then points: a corner at y 5.46875 m
                // gives 175.
                const b2Vec2 p = 32.f * b2Mul(body->GetTransform(), polygon->m_vertices[i]);
                all.lowerBound = b2Min(all.lowerBound, p);
                all.upperBound = b2Max(all.upperBound, p);
            }
        }
        return all;
    }
};

TEST_F(CourtActorsTest, NetShowsFramesSixToOneOnceForTwoTouches) {
    BallNet* net = addNet();
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(net->getBody()->GetType(), b2_staticBody);
    EXPECT_TRUE(net->getBody()->IsFixedRotation());
    EXPECT_STREQ(net->nameForObject(), "BallNet");
    engine::Node* sprite = net->getDisplayNode();
    EXPECT_EQ(sprite->inspectFrameName(), "BallNet0001.png");

    net->playNetAction();
    EXPECT_EQ(net->getShakeCounter(), 6);
    std::vector<std::string> shown;
    // Thirty frames are 0.5 s. With a tick every three frames, the six pictures take 18 frames and
    // the seventh tick comes at frame 21, so the shake is over well before the loop ends.
    for (int frame = 1; frame <= 30; ++frame) {
        frames(1);
        if (frame == 6) net->playNetAction();  // a second touch 0.1 s later
        const std::string name = sprite->inspectFrameName();
        // Only changes are recorded, so a picture held for three frames appears once. Had the
        // second touch restarted the shake, BallNet0006.png would appear twice.
        if (shown.empty() || shown.back() != name) shown.push_back(name);
    }
    const std::vector<std::string> expected = {"BallNet0001.png", "BallNet0006.png", "BallNet0005.png",
                                               "BallNet0004.png", "BallNet0003.png", "BallNet0002.png",
                                               "BallNet0001.png"};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(effectCount("sound/HitNet.mp3"), 1u) << "one sound per shake";
    EXPECT_EQ(net->getShakeCounter(), 0);
    EXPECT_FALSE(net->isScheduled("BallNet::tick")) << "the seventh tick ends the shake";
    // At rest again, the next touch shakes and sounds anew.
    net->playNetAction();
    EXPECT_EQ(net->getShakeCounter(), 6);
    EXPECT_EQ(effectCount("sound/HitNet.mp3"), 2u);
}

TEST_F(CourtActorsTest, NetShakeFramesAreFiftyMillisecondsApart) {
    BallNet* net = addNet();
    ASSERT_NE(net, nullptr);
    net->playNetAction();
    // Six pictures over 0.3 s: 0.05 s is three frames at 60 frames per second.
    std::vector<int> counterByFrame;
    for (int frame = 0; frame < 22; ++frame) {
        frames(1);
        counterByFrame.push_back(net->getShakeCounter());
    }
    // Index i holds the counter after i + 1 frames, so index 2 is frame 3, the first tick, which
    // takes the counter from 6 to 5.
    EXPECT_EQ(counterByFrame[2], 5);
    EXPECT_EQ(counterByFrame[5], 4);
    EXPECT_EQ(counterByFrame[17], 0);
    // Frame 17 still shows 1 and frame 18 shows 0, which puts the sixth tick at exactly 18 / 60 =
    // 0.3 s.
    EXPECT_EQ(counterByFrame[16], 1);
}

TEST_F(CourtActorsTest, NetWithoutAFrameNameStillStands) {
    // The capture has to exist before createNet, which logs during creation.
    testsupport::LogCapture log;
    BallNet* net = BallNet::createNet("BallNet", nullptr);
    ASSERT_NE(net, nullptr);
    EXPECT_TRUE(log.contains("Assert failed: createSprite is param is null"));
    EXPECT_TRUE(log.contains("Classes/Shared/Tools"));
    EXPECT_EQ(net->getDisplayNode(), nullptr);
    ASSERT_NE(net->getBody(), nullptr);
    EXPECT_NE(net->getBody()->GetFixtureList(), nullptr);
}

TEST_F(CourtActorsTest, WallsFloorAndCeilingSurroundTheScreen) {
    ScreenWall* wall = ScreenWall::create();
    ASSERT_NE(wall, nullptr);
    // Draining carries out any pending autorelease, so the count read next holds only lasting
    // references.
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(wall->getReferenceCount(), 1u) << "not autoreleased: the caller owns it";
    wall->setDisplayPosition(Vec2(100.f, 135.f));
    EXPECT_STREQ(wall->nameForObject(), "ScreenWall");

    // The floor: 95 .. 175 high, 100 - W .. 100 + W wide, carrying the wall node.
    b2Body* floor = wall->getBody();
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->GetType(), b2_staticBody);
    EXPECT_EQ(gbox2d::GB2Node::fromBody(floor), wall);
    // The node's y of 135 is the floor's centre: 40 points either way give 95 and 175, and 175 is
    // the line figures stand on.
    const b2AABB f = box(floor);
    EXPECT_NEAR(f.upperBound.y, 175.f, 1e-3f);
    EXPECT_NEAR(f.lowerBound.y, 95.f, 1e-3f);
    EXPECT_NEAR(f.lowerBound.x, 100.f - kW, 1e-2f);
    EXPECT_NEAR(f.upperBound.x, 100.f + kW, 1e-2f);
    EXPECT_FLOAT_EQ(floor->GetFixtureList()->GetDensity(), 0.f);

    // The others carry no node: side walls with inner faces at 113 and 1023, the ceiling's
    // lower face at 1250.
    std::vector<b2Body*> others;
    // Telling the floor apart by pointer keeps the test independent of the order in which Box2D
    // lists bodies. The count of three relies on the world having held nothing before the wall was
    // created.
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext())
        if (b != floor) others.push_back(b);
    ASSERT_EQ(others.size(), 3u);
    int sides = 0, ceilings = 0;
    for (b2Body* b : others) {
        EXPECT_EQ(gbox2d::GB2Node::fromBody(b), nullptr);
        EXPECT_EQ(b->GetType(), b2_staticBody);
        const b2AABB a = box(b);
        const b2Fixture* fx = b->GetFixtureList();
        // Height tells the kinds apart: the side walls are over 1000 points tall, while the
        // ceiling is wide and low.
        if (a.upperBound.y - a.lowerBound.y > 1000.f) {
            ++sides;
            const bool left = a.upperBound.x < kW / 2.f;
            // The inner face is the left wall's right edge but the right wall's left edge, so a
            // different bound is checked on each side.
            EXPECT_NEAR(left ? a.upperBound.x : a.lowerBound.x, left ? 113.f : 1023.f, 1e-2f);
            EXPECT_NEAR(a.upperBound.y, 2.f * kH, 1e-2f);
            EXPECT_FLOAT_EQ(fx->GetFriction(), 0.2f);
            EXPECT_FLOAT_EQ(fx->GetRestitution(), 0.5f);
            EXPECT_EQ(fx->GetFilterData().categoryBits, 1);
            EXPECT_EQ(fx->GetFilterData().maskBits, 0xFFFF);
            // In Box2D, two fixtures sharing the same negative group never collide, whatever their
            // category and mask bits say. Against any other group those bits decide, so the wall
            // still stops the rest.
            EXPECT_EQ(fx->GetFilterData().groupIndex, -2) << "bananas fly through";
        } else {
            ++ceilings;
            EXPECT_NEAR(a.lowerBound.y, 1250.f, 1e-2f);
            EXPECT_NEAR(a.lowerBound.x, 0.f, 1e-2f);
            EXPECT_NEAR(a.upperBound.x, kW, 1e-2f);
            EXPECT_FLOAT_EQ(fx->GetFriction(), 0.2f);
            EXPECT_FLOAT_EQ(fx->GetRestitution(), 0.f);
            EXPECT_EQ(fx->GetFilterData().groupIndex, 0);
        }
    }
    EXPECT_EQ(sides, 2);
    EXPECT_EQ(ceilings, 1);
    // The floor body still points at the wall node, so the world must go before the last reference
    // to the wall is released.
    gbox2d::GB2Engine::deleteME();
    wall->release();
}

TEST_F(CourtActorsTest, RacketIsPlacedNotPulledAndNeverPushesItsFigure) {
    Racket* racket = Racket::create("racket");
    ASSERT_NE(racket, nullptr);
    scene->addChild(racket);
    EXPECT_STREQ(racket->nameForObject(), "Racket");
    EXPECT_FALSE(racket->getSide());
    EXPECT_EQ(racket->getDisplayNode()->inspectFrameName(), "racket.png");
    b2Body* body = racket->getBody();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetType(), b2_dynamicBody);
    ASSERT_NE(body->GetFixtureList(), nullptr);

    // The match sets the racket's place every frame; in between it must not gather speed.
    Player* figure = Player::create(true, "A");
    ASSERT_NE(figure, nullptr);
    figure->setDisplayPosition(Vec2(300.f, 300.f));
    figure->stopUpdatePhysics();
    // Without gravity the figure hangs still, so any speed it shows must come from the racket.
    figure->getBody()->SetGravityScale(0.f);
    scene->addChild(figure, 999);
    for (int i = 0; i < 120; ++i) {
        // The racket sits 40 points above the figure's origin, and its angle runs from 0 to -9.5
        // radians and starts over every 20 frames, so the overlap is tried in many positions.
        racket->setTransform(b2Vec2(300.f / 32.f, 340.f / 32.f), -0.5f * static_cast<float>(i % 20));
        frames(1);
    }
    // The loop lasts 2 s; a body falling freely at 50 m/s² would reach about 100 m/s in that time,
    // so gravity building up between placements would show clearly.
    EXPECT_LT(body->GetLinearVelocity().Length(), 1e-3f);
    EXPECT_LT(figure->linearVelocity().Length(), 1e-3f) << "the racket overlaps its figure without pushing it";
    EXPECT_NEAR(figure->physicsPosition().x * 32.f, 300.f, 1e-3f);
    racket->setSide(true);
    EXPECT_TRUE(racket->getSide());
}

}  // namespace
