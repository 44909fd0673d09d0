// physics_update.cpp: the cost of one physics engine update (world step with the air drag,
// contact dispatch by name, display sync of every node, the deletion walk) against the bare
// step of an identical world (b2World::Step with the same drag controller, no listener, no
// nodes), both measured in the same run. Prints the ratio and the allocations the layer
// makes per frame. The two worlds are checked to move in lockstep before timing.
//
// The world is a match's: floor, two side walls, ceiling, net, two players, two rackets, the
// shuttlecock with its cork on a revolute joint, the drag controller on the shuttlecock. The
// shuttlecock is served again every 90 frames (1.5 s) in both worlds alike, so it spends
// most frames in flight and touches the floor once per cycle.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "GBox2d/GB2Collision.h"
#include "GBox2d/GB2ContactCallback.h"
#include "GBox2d/GB2Engine.h"
#include "GBox2d/GB2Node.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/nodes/Node.h"
#include "physics-ext/b2BuoyancyControllerDef.h"
#include "physics-ext/b2Controller.h"
#include "physics-ext/b2WorldControllers.h"

// Every operator new of the program is counted; only differences are read.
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

constexpr float kDt = 1.0f / 60.0f;
constexpr float kPtm = 32.0f;
constexpr float kW = 1136.0f;  // design width and height, points
constexpr float kH = 640.0f;
constexpr int kServeEvery = 90;

long g_floorTouches = 0;
// Per-frame times of the last run, for the ratio line.
double g_layerNs = 0.0;
double g_bareNs = 0.0;

class BenchShuttle : public GB2Node {
public:
    const char* nameForObject() const override { return "Shuttlecock"; }
    void beginContactWithScreenWall(GB2Node*, gbox2d::GB2Collision*) { ++g_floorTouches; }
};
class BenchNode : public GB2Node {
public:
    explicit BenchNode(const char* name) : name_(name) {}
    const char* nameForObject() const override { return name_; }

private:
    const char* name_;
};
const bool kRegistered = gbox2d::registerContactHandler<BenchShuttle>(
    "Shuttlecock::beginContactWithScreenWall", &BenchShuttle::beginContactWithScreenWall);

// One match world, built either through the physics layer (nodes with display nodes on a
// layer, contact listener, drag controller) or as plain Box2D bodies in a world of its own.
class Court {
public:
    explicit Court(bool layered) : layered_(layered) {
        if (layered_) {
            gbox2d::GB2Engine::deleteME();
            engine_ = gbox2d::GB2Engine::sharedInstance();
            world_ = engine_->getworld();
            layer_ = engine::Node::create();
            layer_->retain();
        } else {
            world_ = new b2World(b2Vec2(0.0f, -10.0f));
        }
        world_->SetGravity(b2Vec2(0.0f, -50.0f));
        build();
    }
    ~Court() {
        if (layered_) {
            gbox2d::GB2Engine::deleteME();
            layer_->release();
            engine::AutoreleasePool::current().drain();
        } else {
            b2WorldControllers::DestroyWorld(world_);
        }
    }

    void frame() {
        if (frames_++ % kServeEvery == 0) serve();
        if (layered_) {
            engine_->update(kDt);
        } else {
            b2WorldControllers::Step(world_, kDt, 8, 3);
        }
    }

    b2Vec2 shuttlePosition() const { return shuttle_->GetPosition(); }

private:
    b2Body* body(b2BodyType type, float xPoints, float yPoints, const char* name, bool shuttle = false) {
        if (!layered_) {
            b2BodyDef bd;
            bd.type = type;
            bd.position.Set(xPoints / kPtm, yPoints / kPtm);
            return world_->CreateBody(&bd);
        }
        GB2Node* node = shuttle ? static_cast<GB2Node*>(new BenchShuttle()) : new BenchNode(name);
        engine::Node* display = engine::Node::create();
        display->setContentSize(engine::Size(40.0f, 40.0f));
        node->initWithShapeNameAndSprite(nullptr, type, display);
        node->autorelease();
        layer_->addChild(node);
        node->setDisplayPosition(engine::Vec2(xPoints, yPoints));
        return node->getBody();
    }

    static void box(b2Body* b, float hx, float hy, float density, int16 group = 0, b2Vec2 centre = b2Vec2_zero) {
        b2PolygonShape shape;
        shape.SetAsBox(hx, hy, centre, 0.0f);
        b2FixtureDef def;
        def.shape = &shape;
        def.density = density;
        def.friction = 0.2f;
        def.restitution = 0.5f;
        def.filter.groupIndex = group;
        b->CreateFixture(&def);
    }

    void build() {
        // Floor (the screen wall node), side walls and ceiling (no node).
        b2Body* floor = body(b2_staticBody, 0.0f, 0.0f, "ScreenWall");
        box(floor, kW / kPtm, 40.0f / kPtm, 0.0f);
        floor->SetTransform(b2Vec2(100.0f / kPtm, 135.0f / kPtm), 0.0f);
        for (const float x : {kW / 2 - 485.0f, kW / 2 + 485.0f}) {
            b2BodyDef bd;
            bd.position.Set(x / kPtm, 0.0f);
            box(world_->CreateBody(&bd), 0.9375f, 2 * kH / kPtm, 0.0f, -2);
        }
        b2BodyDef ceiling;
        ceiling.position.Set(kW / 2 / kPtm, 2 * kH / kPtm);
        box(world_->CreateBody(&ceiling), kW / 2 / kPtm, 0.9375f, 0.0f);

        b2Body* net = body(b2_staticBody, kW / 2, 206.0f, "BallNet");
        box(net, 0.1f, 1.6f, 0.0f);

        // Players standing on the floor, each with a racket lying beside it.
        for (const float side : {-1.0f, 1.0f}) {
            b2Body* player = body(b2_dynamicBody, kW / 2 + side * 300.0f, 230.0f, "Player");
            player->SetFixedRotation(true);
            box(player, 0.6f, 1.6f, 1.0f, -1);
            b2Body* racket = body(b2_dynamicBody, kW / 2 + side * 220.0f, 190.0f, "Racket");
            box(racket, 0.6f, 0.12f, 0.5f);
        }

        // The shuttlecock: a head-first body and its heavy cork on a revolute joint.
        shuttle_ = body(b2_dynamicBody, 0.0f, 0.0f, "Shuttlecock", true);
        b2Vec2 outline[4] = {{-0.15f, 0.0f}, {0.15f, 0.0f}, {0.35f, 1.2f}, {-0.35f, 1.2f}};
        b2PolygonShape feathers;
        feathers.Set(outline, 4);
        b2FixtureDef fd;
        fd.shape = &feathers;
        fd.density = 0.2f;
        fd.filter.groupIndex = -1;
        shuttle_->CreateFixture(&fd);
        b2BodyDef cd;
        cd.type = b2_dynamicBody;
        cork_ = world_->CreateBody(&cd);
        b2CircleShape corkShape;
        corkShape.m_radius = 0.3125f;
        b2FixtureDef cf;
        cf.shape = &corkShape;
        cf.density = 2.0f;
        cf.friction = 0.0f;
        cf.filter.groupIndex = -1;
        cork_->CreateFixture(&cf);
        cork_->GetUserData().pointer = shuttle_->GetUserData().pointer;
        b2RevoluteJointDef joint;
        joint.Initialize(shuttle_, cork_, cork_->GetPosition());
        world_->CreateJoint(&joint);

        {
            b2BuoyancyControllerDef air;
            air.normal.Set(0.0f, 0.2f);
            air.offset = 4.375f;
            air.density = 0.3f;
            air.linearDrag = 2.0f;
            air.angularDrag = 6.0f;
            air.useWorldGravity = true;
            b2WorldControllers::CreateController(world_, &air)->AddBody(shuttle_);
        }
    }

    void serve() {
        const b2Vec2 at((kW / 2 - 300.0f) / kPtm, 450.0f / kPtm);
        shuttle_->SetTransform(at, -0.6f);
        cork_->SetTransform(at, -0.6f);
        shuttle_->SetLinearVelocity(b2Vec2_zero);
        shuttle_->SetAngularVelocity(0.0f);
        cork_->SetAngularVelocity(0.0f);
        cork_->SetLinearVelocity(b2Vec2(14.0f, 22.0f));
    }

    bool layered_;
    gbox2d::GB2Engine* engine_ = nullptr;
    b2World* world_ = nullptr;
    engine::Node* layer_ = nullptr;
    b2Body* shuttle_ = nullptr;
    b2Body* cork_ = nullptr;
    long frames_ = 0;
};

// Both worlds must be the same world for the ratio to mean anything.
bool worldsInLockstep() {
    Court layered(true);
    Court bare(false);
    for (int i = 0; i < 1000; ++i) {
        layered.frame();
        bare.frame();
        if (!(layered.shuttlePosition() == bare.shuttlePosition())) return false;
    }
    return true;
}

// One serve cycle of each world in turn, each timed on its own: alternating keeps changes
// in the machine's load from landing on one side only.
void BM_LayerUpdateVsBareStep(benchmark::State& state) {
    Court layered(true);
    Court bare(false);
    for (int i = 0; i < 600; ++i) {  // settle: players on the floor
        layered.frame();
        bare.frame();
    }
    using Clock = std::chrono::steady_clock;
    double layerNs = 0.0;
    double bareNs = 0.0;
    long frames = 0;
    long layerNews = 0;
    const long touches = g_floorTouches;
    for (auto _ : state) {
        const long news = g_news.load();
        const auto t0 = Clock::now();
        for (int i = 0; i < kServeEvery; ++i) layered.frame();
        const auto t1 = Clock::now();
        layerNews += g_news.load() - news;
        for (int i = 0; i < kServeEvery; ++i) bare.frame();
        const auto t2 = Clock::now();
        layerNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        bareNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
        frames += kServeEvery;
    }
    g_layerNs = layerNs / static_cast<double>(frames);
    g_bareNs = bareNs / static_cast<double>(frames);
    state.counters["layer_ns_per_frame"] = g_layerNs;
    state.counters["bare_ns_per_frame"] = g_bareNs;
    state.counters["ratio"] = g_layerNs / g_bareNs;
    state.counters["layer_allocs_per_frame"] = static_cast<double>(layerNews) / static_cast<double>(frames);
    state.counters["floor_touches"] = static_cast<double>(g_floorTouches - touches);
}

BENCHMARK(BM_LayerUpdateVsBareStep)->MinTime(3.0)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    engine::setLogQuiet(true);  // handler registration lines
    if (!kRegistered) return 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const bool lockstep = worldsInLockstep();
    std::printf("physics_update worlds in lockstep: %s\n", lockstep ? "yes" : "NO");
    benchmark::RunSpecifiedBenchmarks();
    if (g_bareNs > 0.0) {
        std::printf("physics_update ratio (layer update / bare b2World::Step): %.3f (%.0f ns / %.0f ns per frame; "
                    "goal <= 1.05)\n",
                    g_layerNs / g_bareNs, g_layerNs, g_bareNs);
    }
    benchmark::Shutdown();
    return lockstep ? 0 : 1;
}
