// FrameAllocationTest.cpp: the steady state of a match-like world (bodies in flight and at
// rest, contacts reported every step, the air drag on) allocates nothing per engine update.
//
// This program counts every operator new; only the counts between two points are read.
#include <atomic>
#include <cstdlib>
#include <new>
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "GBox2d/GB2Collision.h"
#include "GBox2d/GB2ContactCallback.h"
#include "GBox2d/GB2Engine.h"
#include "GBox2d/GB2Node.h"
#include "physics-ext/b2BuoyancyControllerDef.h"
#include "physics-ext/b2Controller.h"
#include "physics-ext/b2WorldControllers.h"
#include "physics/PhysicsFixture.h"

namespace {
std::atomic<long> g_news{0};
}  // namespace

void* operator new(std::size_t size) {
    ++g_news;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++g_news;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }
// Out of line, so that the compiler does not pair the free with a new it inlined.
static __attribute__((noinline)) void releaseBlock(void* p) noexcept { std::free(p); }
void operator delete(void* p) noexcept { releaseBlock(p); }
void operator delete[](void* p) noexcept { releaseBlock(p); }
void operator delete(void* p, std::size_t) noexcept { releaseBlock(p); }
void operator delete[](void* p, std::size_t) noexcept { releaseBlock(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { releaseBlock(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { releaseBlock(p); }

namespace {

using gbox2d::GB2Node;

int g_begins = 0;

class Stone : public GB2Node {
public:
    const char* nameForObject() const override { return "Stone"; }
    void beginContactWithGround(GB2Node*, gbox2d::GB2Collision*) { ++g_begins; }
};
class Ground : public GB2Node {
public:
    const char* nameForObject() const override { return "Ground"; }
};
const bool kStoneRegistered =
    gbox2d::registerContactHandler<Stone>("Stone::beginContactWithGround", &Stone::beginContactWithGround);

using FrameAllocation = physicstest::PhysicsTest;

TEST_F(FrameAllocation, SteadyStateUpdatesAllocateNothing) {
    ASSERT_TRUE(kStoneRegistered);
    world_->SetGravity(b2Vec2(0.0f, -50.0f));
    auto* ground = new Ground();
    ground->initWithShapeNameAndSprite(nullptr, b2_staticBody, display());
    ground->autorelease();
    layer_->addChild(ground);
    ground->addBoxFrom(b2Vec2(0.0f, 0.0f), b2Vec2(40.0f, 1.0f));

    b2BuoyancyControllerDef air;
    air.normal.Set(0.0f, 0.2f);
    air.offset = 4.375f;
    air.density = 0.3f;
    air.linearDrag = 2.0f;
    air.angularDrag = 6.0f;
    b2Controller* drag = b2WorldControllers::CreateController(world_, &air);

    // Stones bouncing on the ground (begin, pre and post reports every few steps), one of
    // them thrown high under the air drag.
    Stone* last = nullptr;
    for (int i = 0; i < 6; ++i) {
        auto* stone = new Stone();
        stone->initWithShapeNameAndSprite(nullptr, b2_dynamicBody, display());
        stone->autorelease();
        layer_->addChild(stone);
        b2PolygonShape box;
        box.SetAsBox(0.4f, 0.3f);
        b2FixtureDef def;
        def.shape = &box;
        def.density = 1.0f;
        def.restitution = 1.0f;  // they keep bouncing
        stone->addFixture(&def);
        stone->setPhysicsPosition(b2Vec2(-20.0f + 7.0f * i, 4.0f + i));
        stone->getBody()->SetSleepingAllowed(false);
        if (i == 0) {
            stone->setLinearVelocity(b2Vec2(8.0f, 40.0f));
            drag->AddBody(stone->getBody());
        }
        last = stone;
    }

    for (int i = 0; i < 120; ++i) engine_->update(1.0f / 60.0f);
    const int beginsBefore = g_begins;
    const long before = g_news.load();
    for (int i = 0; i < 240; ++i) engine_->update(1.0f / 60.0f);
    const long during = g_news.load() - before;

    EXPECT_GT(g_begins, beginsBefore);  // contacts were dispatched in the measured frames
    EXPECT_EQ(during, 0);

    // A frame that deletes a node may allocate its list; the next one is clean again.
    last->setDeleteLater(true);
    engine_->update(1.0f / 60.0f);
    const long afterDelete = g_news.load();
    engine_->update(1.0f / 60.0f);
    EXPECT_EQ(g_news.load(), afterDelete);
}

}  // namespace
