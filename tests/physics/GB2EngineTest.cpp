// GB2EngineTest.cpp: the per-frame update (step, display sync, deferred deletion), pausing,
// removal of all objects (never inside the step) and the fresh world after deleteME.
#include <algorithm>
#include <cmath>
#include <vector>
#include <gtest/gtest.h>

#include "GBox2d/GB2Collision.h"
#include "GBox2d/GB2ContactCallback.h"
#include "GBox2d/GB2Engine.h"
#include "GBox2d/GB2Node.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "physics/PhysicsFixture.h"

namespace {

using gbox2d::GB2Engine;
using gbox2d::GB2Node;
using physicstest::PhysicsTest;

// Records, each time it is synchronised, whether another node still had its body and its
// display on the layer at that moment.
class WatchingNode : public GB2Node {
public:
    // The returned node is autoreleased, so a caller must add it to the layer or retain it before
    // the pool drains.
    static WatchingNode* create(engine::Node* display) {
        auto* n = new WatchingNode();
        n->initWithShapeNameAndSprite(nullptr, b2_dynamicBody, display);
        n->autorelease();
        return n;
    }
    // The base class copies the body's pose to the display first; only then is the watched node
    // sampled. Each sync adds one entry to both vectors, so index 0 belongs to the first update
    // after watched is set.
    void updateDisplayFromPhysics(float dt) override {
        GB2Node::updateDisplayFromPhysics(dt);
        ++syncs;
        if (watched) {
            watchedHadBody.push_back(watched->getBody() != nullptr);
            watchedHadDisplay.push_back(watched->getDisplayNode() && watched->getDisplayNode()->getParent());
        }
    }
    GB2Node* watched = nullptr;
    int syncs = 0;
    std::vector<bool> watchedHadBody;
    std::vector<bool> watchedHadDisplay;
};

using GB2EngineUpdate = PhysicsTest;

// Box2D updates the velocity before the position, so 0.1 s gives v = 0 - 10 * 0.1 = -1 and then y
// = 10 - 1 * 0.1 = 9.9. The next 0.05 s adds -0.5, giving -1.5. A fixed step of 1/60 s would leave
// v near -0.17 after the first call.
TEST_F(GB2EngineUpdate, StepsByTheFramesOwnDeltaAndSyncsTheDisplay) {
    GB2Node* node = withDisc(GB2Node::initWithNode(display()));
    layer_->addChild(node);
    node->setPhysicsPosition(b2Vec2(2.0f, 10.0f));
    // Box2D counts angles counter-clockwise and the display clockwise, so this positive spin must
    // show as a negative rotation. Without it both would be 0 and the sign would go unchecked.
    node->getBody()->SetAngularVelocity(1.0f);

    engine_->update(0.1f);
    EXPECT_FLOAT_EQ(node->linearVelocity().y, -1.0f);  // gravity -10 for exactly 0.1 s
    EXPECT_FLOAT_EQ(node->physicsPosition().y, 9.9f);
    engine_->update(0.05f);
    EXPECT_FLOAT_EQ(node->linearVelocity().y, -1.5f);

    // Display: origin x 32, rotation as clockwise degrees.
    EXPECT_FLOAT_EQ(node->displayPosition().x, node->physicsPosition().x * 32.0f);
    EXPECT_FLOAT_EQ(node->displayPosition().y, node->physicsPosition().y * 32.0f);
    EXPECT_FLOAT_EQ(node->getDisplayNode()->getRotation(), -node->angle() * 57.29578f);
    EXPECT_LT(node->getDisplayNode()->getRotation(), 0.0f);
}

// Here the delta reaches the engine through the scheduler alone. One tick must both step the body
// to 9.9 and sync the display to 9.9 * 32, just as a direct update does.
TEST_F(GB2EngineUpdate, TheSchedulerRunsItEveryFrame) {
    GB2Node* node = withDisc(GB2Node::initWithNode(display()));
    layer_->addChild(node);
    node->setPhysicsPosition(b2Vec2(0.0f, 10.0f));
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    ASSERT_TRUE(scheduler->hasUpdate(engine_));
    scheduler->update(0.1f);
    EXPECT_FLOAT_EQ(node->physicsPosition().y, 9.9f);
    EXPECT_FLOAT_EQ(node->displayPosition().y, 9.9f * 32.0f);
}

TEST_F(GB2EngineUpdate, ADeletedNodeGoesAtTheEndOfTheFrameAfterEveryNodeWasSynced) {
    // Box2D lists the newest body first, so the doomed node is met before the watcher.
    WatchingNode* watcher = WatchingNode::create(display());
    // Created second so that it comes first in the body list. If the engine deleted nodes while
    // walking that list, the watcher would find the doomed body already gone.
    GB2Node* doomed = GB2Node::initWithNode(display());
    layer_->addChild(watcher);
    layer_->addChild(doomed);
    watcher->watched = doomed;
    engine::Node* doomedDisplay = doomed->getDisplayNode();
    // This extra reference keeps the display alive after the engine drops it, so that its parent
    // can still be read below; it is given back at the end.
    doomedDisplay->retain();
    // Four children at this point: adding a physics node lists both the node and its display. The
    // deletion takes out one display, which leaves three.
    const size_t childrenBefore = layer_->getChildrenCount();

    doomed->setDeleteLater(true);
    engine_->update(1.0f / 60.0f);

    // Has to stop the test on failure, because the next lines read index 0 of the recorded
    // vectors.
    ASSERT_EQ(watcher->syncs, 1);
    EXPECT_TRUE(watcher->watchedHadBody[0]);
    EXPECT_TRUE(watcher->watchedHadDisplay[0]);
    EXPECT_EQ(doomed->getBody(), nullptr);
    EXPECT_EQ(doomed->getDisplayNode(), nullptr);
    EXPECT_EQ(doomedDisplay->getParent(), nullptr);
    EXPECT_EQ(world_->GetBodyCount(), 1);
    // The physics node itself stays in the layer's child list; only its display left.
    EXPECT_EQ(layer_->getChildrenCount(), childrenBefore - 1);
    EXPECT_EQ(layer_->getChildren().end(),
              std::find(layer_->getChildren().begin(), layer_->getChildren().end(), doomedDisplay));
    EXPECT_NE(layer_->getChildren().end(),
              std::find(layer_->getChildren().begin(), layer_->getChildren().end(), doomed));
    doomedDisplay->release();

    engine_->update(1.0f / 60.0f);  // nothing left to delete, nothing breaks
    EXPECT_EQ(watcher->syncs, 2);
}

TEST_F(GB2EngineUpdate, ANodeIsSyncedOnceAndADisplayMovedByHandGoesBackToItsBody) {
    // A node with a second body, as the shuttlecock with its cork, and a body at rest.
    WatchingNode* node = WatchingNode::create(display());
    layer_->addChild(node);
    b2Body* cork = bareBody(b2Vec2(4.0f, 0.0f));
    GB2Node::setBodyNode(cork, node);
    node->setPhysicsPosition(b2Vec2(1.0f, 2.0f));
    node->getBody()->SetType(b2_staticBody);
    engine_->update(1.0f / 60.0f);
    EXPECT_EQ(node->syncs, 1);
    engine_->update(1.0f / 60.0f);
    EXPECT_EQ(node->syncs, 2);
    EXPECT_EQ(node->displayPosition(), engine::Vec2(32.0f, 64.0f));

    // Nothing moved the body; the display still shows it again after a hand moved it.
    engine::Node* shown = node->getDisplayNode();
    shown->setPosition(engine::Vec2(5.0f, 5.0f));
    shown->setRotation(30.0f);
    engine_->update(1.0f / 60.0f);
    EXPECT_EQ(node->displayPosition(), engine::Vec2(32.0f, 64.0f));
    EXPECT_EQ(shown->getRotation(), 0.0f);
    // The angle shown is the body's to the bit: no turn is -0 degrees.
    EXPECT_TRUE(std::signbit(shown->getRotation()));
}

// A paused update must return before the step, the sync and the deletion, yet keep the delete
// mark. The first update after resume then carries it out.
TEST_F(GB2EngineUpdate, WhilePausedNothingHappensAndDeletionWaits) {
    GB2Node* node = GB2Node::initWithNode(display());
    layer_->addChild(node);
    node->setPhysicsPosition(b2Vec2(1.0f, 10.0f));
    // Placed by hand away from the body, whose position is (32, 320) in points, so that a sync
    // during the pause would show.
    node->getDisplayNode()->setPosition(engine::Vec2(5.0f, 5.0f));
    node->setDeleteLater(true);

    engine_->pause();
    engine_->update(0.1f);
    ASSERT_NE(node->getBody(), nullptr);
    EXPECT_EQ(node->physicsPosition().y, 10.0f);
    EXPECT_EQ(node->displayPosition(), engine::Vec2(5.0f, 5.0f));

    engine_->resume();
    engine_->update(0.1f);
    EXPECT_EQ(node->getBody(), nullptr);
    EXPECT_EQ(node->getDisplayNode(), nullptr);
    EXPECT_EQ(world_->GetBodyCount(), 0);
}

// The body walk meets a body with no node and a node with no display. Both must still fall from 10
// to 9.9, and the sync has to pass over whichever part is absent.
TEST_F(GB2EngineUpdate, BodiesWithoutNodesAndNodesWithoutDisplaysAreSimulated) {
    b2Body* wall = bareBody(b2Vec2(0.0f, 10.0f));
    GB2Node* blind = withDisc(GB2Node::initWithNode(nullptr));
    // This node joins no layer, so the test holds its own reference until the last check.
    blind->retain();
    blind->setPhysicsPosition(b2Vec2(3.0f, 10.0f));
    engine_->update(0.1f);
    EXPECT_FLOAT_EQ(wall->GetPosition().y, 9.9f);
    EXPECT_FLOAT_EQ(blind->physicsPosition().y, 9.9f);
    blind->release();
}

// Four bodies exist: one of a, two of b and the wall. Bodies that lead to a node are removed, and
// the wall stays because it has none. Node b is met through two bodies but must be released once;
// a release per body would leave bRefs - 2.
TEST_F(GB2EngineUpdate, DeleteAllObjectsRemovesNodesOnceAndKeepsBareBodies) {
    GB2Node* a = GB2Node::initWithNode(display());
    GB2Node* b = GB2Node::initWithNode(display());
    layer_->addChild(a);
    layer_->addChild(b);
    // b carries a second body, as the shuttlecock's cork does.
    b2Body* cork = bareBody(b2Vec2(4.0f, 0.0f));
    GB2Node::setBodyNode(cork, b);
    b2Body* wall = bareBody(b2Vec2(0.0f, -5.0f), b2_staticBody);
    // The engine's clearing releases one reference per node. Taking one here first means that the
    // layer's own reference is not the one consumed.
    a->retain();
    b->retain();
    const unsigned aRefs = a->getReferenceCount();
    const unsigned bRefs = b->getReferenceCount();

    engine_->deleteAllObjects();

    EXPECT_EQ(world_->GetBodyCount(), 1);
    EXPECT_EQ(world_->GetBodyList(), wall);
    EXPECT_EQ(a->getReferenceCount(), aRefs - 1);
    EXPECT_EQ(b->getReferenceCount(), bRefs - 1);
    EXPECT_EQ(a->getBody(), nullptr);
    EXPECT_EQ(a->getDisplayNode(), nullptr);
    EXPECT_EQ(layer_->getChildrenCount(), 2u);  // the two physics nodes, no displays
    // The reference released was the one this test took; the layer still owns its own.
}

// A node that asks the engine to clear everything when it lands on a pad.
class Sweeper : public GB2Node {
public:
    const char* nameForObject() const override { return "Sweeper"; }
    // Contact reports arrive while Box2D is inside its step and the world is locked, so the engine
    // has to refuse this call. The counter proves that the handler really ran.
    void beginContactWithSweepPad(GB2Node*, gbox2d::GB2Collision*) {
        ++sweeps;
        GB2Engine::sharedInstance()->deleteAllObjects();
    }
    int sweeps = 0;
};
class SweepPad : public GB2Node {
public:
    const char* nameForObject() const override { return "SweepPad"; }
};
// Initialised before main, so the handler is in place before any test runs. The key is made of
// this class's name and, after beginContactWith, the name that the pad reports.
const bool kSweeperRegistered =
    gbox2d::registerContactHandler<Sweeper>("Sweeper::beginContactWithSweepPad", &Sweeper::beginContactWithSweepPad);

// The refusal must be complete: bodies, displays, parents and reference counts stay as they were.
// Releasing nodes before noticing the lock would leave the layer with nodes that have lost a
// reference.
TEST_F(GB2EngineUpdate, DeleteAllObjectsInsideTheStepRemovesNothing) {
    ASSERT_TRUE(kSweeperRegistered);
    auto* sweeper = new Sweeper();
    sweeper->initWithShapeNameAndSprite(nullptr, b2_dynamicBody, display());
    sweeper->autorelease();
    auto* pad = new SweepPad();
    pad->initWithShapeNameAndSprite(nullptr, b2_staticBody, display());
    pad->autorelease();
    for (GB2Node* n : {static_cast<GB2Node*>(sweeper), static_cast<GB2Node*>(pad)}) {
        withDisc(n);
        layer_->addChild(n);
        n->retain();
    }
    sweeper->setPhysicsPosition(b2Vec2(0.0f, 0.8f));  // overlapping the pad: touches in the first step
    const unsigned sweeperRefs = sweeper->getReferenceCount();
    const unsigned padRefs = pad->getReferenceCount();

    testsupport::LogCapture log;
    engine_->update(1.0f / 60.0f);
    // If the handler had not run, the checks below would hold without testing the refusal.
    ASSERT_EQ(sweeper->sweeps, 1);
    EXPECT_EQ(log.count("Assert failed: the physics world is locked inside its step"), 1u);
    EXPECT_TRUE(log.contains("Classes/GBox2d/GB2Engine function:deleteAllObjects line:"));
    EXPECT_EQ(world_->GetBodyCount(), 2);
    for (GB2Node* n : {static_cast<GB2Node*>(sweeper), static_cast<GB2Node*>(pad)}) {
        EXPECT_NE(n->getBody(), nullptr);
        ASSERT_NE(n->getDisplayNode(), nullptr);
        EXPECT_EQ(n->getDisplayNode()->getParent(), layer_);
    }
    EXPECT_EQ(sweeper->getReferenceCount(), sweeperRefs);
    EXPECT_EQ(pad->getReferenceCount(), padRefs);

    // Outside the step the same call does its work (and takes the references we added).
    engine_->deleteAllObjects();
    EXPECT_EQ(world_->GetBodyCount(), 0);
    EXPECT_EQ(sweeper->getReferenceCount(), sweeperRefs - 1);
    EXPECT_EQ(pad->getReferenceCount(), padRefs - 1);
}

// Uses no fixture because it ends and restarts the engine itself. The first deleteME drops an
// engine left by an earlier test, so that first starts from default state.
TEST(GB2EngineLifetime, DeleteMEThenSharedInstanceGivesAFreshWorld) {
    GB2Engine::deleteME();
    GB2Engine* first = GB2Engine::sharedInstance();
    EXPECT_EQ(GB2Engine::sharedInstance(), first);
    EXPECT_FALSE(first->isPaused());
    // Differs from the default of -10, so a second engine that reused the old world would be
    // noticed.
    first->getworld()->SetGravity(b2Vec2(0.0f, -50.0f));
    GB2Node* node = GB2Node::initWithNode(nullptr);
    node->retain();
    ASSERT_NE(node->getBody(), nullptr);

    GB2Engine::deleteME();
    // The node outlives the world; it no longer points into it.
    EXPECT_EQ(node->getBody(), nullptr);
    // With no body left, this call and the next must do nothing instead of reaching into the freed
    // world.
    node->destroyBody();
    node->setLinearVelocity(b2Vec2(1.0f, 0.0f));

    GB2Engine* second = GB2Engine::sharedInstance();
    const b2Vec2 g = second->getworld()->GetGravity();
    EXPECT_EQ(g.x, 0.0f);
    EXPECT_EQ(g.y, -10.0f);
    EXPECT_EQ(second->getworld()->GetBodyCount(), 0);
    EXPECT_TRUE(second->getworld()->GetAllowSleeping());
    EXPECT_TRUE(engine::Director::getInstance()->getScheduler()->hasUpdate(second));
    EXPECT_NE(second->getWorldContactListener(), nullptr);
    GB2Engine::deleteME();
    // An engine still scheduled after its deletion would be called on the next frame.
    EXPECT_FALSE(engine::Director::getInstance()->getScheduler()->hasUpdate(second));
    node->release();
    // No fixture tears this test down, so the pool is emptied here and nothing carries over to the
    // next test.
    engine::AutoreleasePool::current().drain();
}

TEST(GB2EngineLifetime, VersionText) { EXPECT_STREQ(gbox2d::gbox2dVersion(), "gbox2d-1.0"); }

}  // namespace
