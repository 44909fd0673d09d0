// GB2Engine.cpp: world creation and destruction, the per-frame step and deferred deletion.
#include "GBox2d/GB2Engine.h"

#include <cstdint>
#include <vector>

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include "GBox2d/GB2Node.h"
#include "GBox2d/GB2WorldContactListener.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "physics-ext/b2WorldControllers.h"

namespace gbox2d {
namespace {
constexpr const char* kSource = "Classes/GBox2d/GB2Engine";
GB2Engine* g_sharedEngine = nullptr;
// Counts the updates of every engine of the process, so that a node never mistakes an
// earlier engine's update for the current one.
uint64_t g_updateSerial = 0;
}  // namespace

const char* gbox2dVersion() { return "gbox2d-1.0"; }

GB2Engine* GB2Engine::sharedInstance() {
    if (!g_sharedEngine) g_sharedEngine = init();
    return g_sharedEngine;
}

GB2Engine* GB2Engine::init() {
    auto* engine = new GB2Engine();
    engine->paused_ = false;
    auto* world = new b2World(b2Vec2(0.0f, -10.0f));
    world->SetAllowSleeping(true);
    auto* listener = new GB2WorldContactListener();
    engine->setWorldContactListener(listener);
    world->SetContactListener(engine->getWorldContactListener());
    engine->setworld(world);
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(
        engine, 0, false, [engine](float dt) { engine->update(dt); });
    return engine;
}

void GB2Engine::deleteME() {
    GB2Engine* engine = g_sharedEngine;
    if (!engine) return;
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(engine);
    if (b2World* world = engine->getworld()) {
        // Nodes outlive the world (their layer releases them later); a cleared pointer turns
        // a late call on a node into a no-op instead of a touch of freed memory.
        for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
            if (GB2Node* node = GB2Node::fromBody(body)) {
                node->setBody(nullptr);
                node->setWorld(nullptr);
            }
        }
        b2WorldControllers::DestroyWorld(world);
        engine->setworld(nullptr);
    }
    delete engine->getWorldContactListener();
    engine->setWorldContactListener(nullptr);
    g_sharedEngine = nullptr;
    delete engine;
}

GB2Engine::~GB2Engine() = default;

void GB2Engine::update(float dt) {
    if (paused_ || !world_) return;

    b2WorldControllers::Step(world_, dt, kVelocityIterations, kPositionIterations);

    // The list exists only in frames where something is deleted: the steady state of a match
    // allocates nothing here.
    std::vector<GB2Node*>* doomed = nullptr;
    // A node with more than one body (the shuttlecock and its cork) is synced once, at the
    // first of its bodies in the world's list: a second sync in the same update would set
    // the same values again.
    const uint64_t serial = ++g_updateSerial;
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        GB2Node* node = GB2Node::fromBody(body);
        if (!node || !node->markSynced(serial)) continue;
        node->updateDisplayFromPhysics(dt);
        if (node->getDeleteLater()) {
            if (!doomed) doomed = new std::vector<GB2Node*>();
            doomed->push_back(node);
        }
    }
    if (doomed) {
        for (GB2Node* node : *doomed) node->deleteNow();
        delete doomed;
    }
}

void GB2Engine::deleteAllObjects() {
    if (!world_) return;
    // Inside the step no body may go, and releasing nodes whose bodies stay would leave the
    // world pointing at freed nodes: nothing at all is removed then.
    if (world_->IsLocked()) {
        engine::assertReport("the physics world is locked inside its step", kSource, "deleteAllObjects", __LINE__);
        return;
    }
    // A node may carry more than one body (the shuttlecock's cork). Its other bodies go
    // first, so that the node is released exactly once, with its own body, and no body is
    // left pointing at a released node.
    for (b2Body* body = world_->GetBodyList(); body;) {
        b2Body* next = body->GetNext();
        GB2Node* node = GB2Node::fromBody(body);
        if (node && node->getBody() != body) {
            GB2Node::setBodyNode(body, nullptr);
            b2WorldControllers::DestroyBody(world_, body);
        }
        body = next;
    }
    for (b2Body* body = world_->GetBodyList(); body;) {
        b2Body* next = body->GetNext();
        if (GB2Node* node = GB2Node::fromBody(body)) {
            if (engine::Node* display = node->getDisplayNode()) display->removeFromParentAndCleanup(true);
            node->setDisplayNode(nullptr);
            node->destroyBody();
            node->release();
        }
        body = next;
    }
}

}  // namespace gbox2d
