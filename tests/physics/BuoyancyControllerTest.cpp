// BuoyancyControllerTest.cpp: the air-drag controller with the match's settings, its body
// links, its place in the world step, and the lifetime of controllers.
#include <cmath>
#include <memory>
#include <new>
#include <vector>
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "physics-ext/b2BuoyancyController.h"
#include "physics-ext/b2BuoyancyControllerDef.h"
#include "physics-ext/b2ControllerEdge.h"
#include "physics-ext/b2WorldControllers.h"

namespace {

// Runs real Box2D worlds for one or a few steps and compares the result with forces worked out by
// hand. Several tests step a twin body in a second world without controllers, so the difference
// between the two velocities is the controller's share alone. A def is filled, passed to
// b2WorldControllers::CreateController, and bodies are linked with AddBody; stepping must then go
// through b2WorldControllers::Step, since Box2D's own Step knows nothing of controllers. Some
// WorldControllers tests swap in a probe controller that writes what it sees into a Probe.
constexpr float kDt = 1.0f / 60.0f;

// The settings the match gives its air drag: fluid below y = 21.875 m (700 points).
b2BuoyancyControllerDef matchAirDef() {
    b2BuoyancyControllerDef def;
    // The surface is where normal · p = offset, so 0.2 * y = 4.375 gives y = 21.875. The normal is
    // not of unit length, which shrinks measured distances by 0.2: a disc of radius 0.3125 m still
    // touches the fluid up to 0.3125 / 0.2 = 1.5625 m above the line.
    def.normal.Set(0.0f, 0.2f);
    def.offset = 4.375f;
    def.density = 0.3f;
    def.velocity.Set(0.0f, 0.0f);
    def.linearDrag = 2.0f;
    def.angularDrag = 6.0f;
    def.useDensity = false;
    def.useWorldGravity = true;
    // Has no effect while useWorldGravity is true: stepping overwrites it with the world's
    // gravity.
    def.gravity.Set(0.0f, 0.0f);
    return def;
}

// A world that is always destroyed through the controller set.
struct World {
    b2World* world;
    explicit World(b2Vec2 gravity = b2Vec2(0.0f, -50.0f)) : world(new b2World(gravity)) {}
    ~World() { b2WorldControllers::DestroyWorld(world); }
    // Reaches Box2D's own methods directly, so free->Step runs a plain step without controllers.
    // Calls that concern controllers take the world member instead.
    b2World* operator->() const { return world; }
};

// A dynamic disc like the shuttlecock's cork: radius 0.3125 m, density 2.
b2Body* addDisc(b2World* world, b2Vec2 position, b2Vec2 velocity, float omega = 0.0f) {
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position = position;
    bd.linearVelocity = velocity;
    bd.angularVelocity = omega;
    b2Body* body = world->CreateBody(&bd);
    b2CircleShape circle;
    circle.m_radius = 0.3125f;
    body->CreateFixture(&circle, 2.0f);
    return body;
}

// One step from equal starts, once inside the fluid (y = 10) and once clear of it (y = 30). Forces
// read the velocity from before the step, so v0 can be used in the formulas as it stands.
TEST(BuoyancyController, MatchAirSlowsAndLiftsBelowTheSurfaceOnly) {
    for (const float y : {10.0f, 30.0f}) {
        SCOPED_TRACE(y);
        const b2Vec2 v0(20.0f, 5.0f);
        World controlled, free;
        b2Body* body = addDisc(controlled.world, b2Vec2(10.0f, y), v0);
        b2Body* twin = addDisc(free.world, b2Vec2(10.0f, y), v0);
        b2BuoyancyControllerDef def = matchAirDef();
        b2Controller* air = b2WorldControllers::CreateController(controlled.world, &def);
        air->AddBody(body);

        b2WorldControllers::Step(controlled.world, kDt, 8, 3);
        free->Step(kDt, 8, 3);

        // The factor 5 is 1 / 0.2, from the length of the normal: the limit is 21.875 + 1.5625 =
        // 23.4375 m. Only y = 30 passes it. Exact equality holds there because a dry disc must
        // receive no force at all.
        if (y > 21.875f + 5 * 0.3125f) {
            // Above the band: not one bit of difference.
            EXPECT_EQ(body->GetLinearVelocity().x, twin->GetLinearVelocity().x);
            EXPECT_EQ(body->GetLinearVelocity().y, twin->GetLinearVelocity().y);
        } else {
            // Wholly in: area pi r^2 at the centre; drag -2 area v, lift -0.3 area g.
            const float area = 3.1415927f * 0.3125f * 0.3125f;
            const float mass = body->GetMass();
            // With mass = 2 * area this comes to -20 m/s² in x and (-10 + 15) / 2 = 2.5 m/s² in y.
            // Over one step that is about -0.333 and +0.042 m/s, so the lift outweighs the drag
            // vertically.
            const b2Vec2 force(-2.0f * area * v0.x, -2.0f * area * v0.y + 0.3f * area * 50.0f);
            EXPECT_NEAR(body->GetLinearVelocity().x - twin->GetLinearVelocity().x, kDt * force.x / mass, 1e-4f);
            EXPECT_NEAR(body->GetLinearVelocity().y - twin->GetLinearVelocity().y, kDt * force.y / mass, 1e-4f);
            EXPECT_LT(body->GetLinearVelocity().x, twin->GetLinearVelocity().x);
            EXPECT_EQ(body->GetAngularVelocity(), 0.0f);  // all forces at the centre
        }
    }
}

// The disc starts at rest but spinning, so there is no linear drag in this step, and the lift acts
// at its centre without turning it. What remains is the angular drag.
TEST(BuoyancyController, AngularDragFollowsInertiaOverMass) {
    const float omega = 4.0f;
    World controlled, free;
    b2Body* body = addDisc(controlled.world, b2Vec2(10.0f, 10.0f), b2Vec2_zero, omega);
    b2Body* twin = addDisc(free.world, b2Vec2(10.0f, 10.0f), b2Vec2_zero, omega);
    b2BuoyancyControllerDef def = matchAirDef();
    b2WorldControllers::CreateController(controlled.world, &def)->AddBody(body);

    b2WorldControllers::Step(controlled.world, kDt, 8, 3);
    free->Step(kDt, 8, 3);

    const float area = 3.1415927f * 0.3125f * 0.3125f;
    // The inertia cancels once the torque is divided by it again: the change is -area * 4 * 6 /
    // mass / 60 = -0.2 rad/s, from 4 down to about 3.8.
    const float torque = -body->GetInertia() / body->GetMass() * area * omega * 6.0f;
    EXPECT_NEAR(body->GetAngularVelocity() - twin->GetAngularVelocity(), kDt * torque / body->GetInertia(), 1e-4f);
}

TEST(BuoyancyController, DensityWeightingMovesTheLiftToTheCentreOfMass) {
    // Two discs side by side, the left one three times as dense. Weighted by density the lift
    // acts at the centre of mass (no spin); unweighted it acts midway between the discs, right
    // of the centre of mass, and turns the body counter-clockwise.
    for (const bool useDensity : {true, false}) {
        SCOPED_TRACE(useDensity);
        World world(b2Vec2(0.0f, -10.0f));
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        // At y = -5 both discs of radius 0.5 lie wholly below the surface y = 0, so their
        // submerged areas are equal and only the weighting can shift the centre of lift.
        bd.position.Set(0.0f, -5.0f);
        b2Body* body = world->CreateBody(&bd);
        b2CircleShape left, right;
        left.m_radius = right.m_radius = 0.5f;
        left.m_p.Set(-1.0f, 0.0f);
        right.m_p.Set(1.0f, 0.0f);
        // Equal areas with densities 3 and 1 put the centre of mass at (3 * -1 + 1 * 1) / 4 =
        // -0.5.
        body->CreateFixture(&left, 3.0f);
        body->CreateFixture(&right, 1.0f);

        b2BuoyancyControllerDef def;
        def.normal.Set(0.0f, 1.0f);
        def.offset = 0.0f;
        def.density = 2.0f;
        def.useDensity = useDensity;
        b2WorldControllers::CreateController(world.world, &def)->AddBody(body);
        // A single step from rest keeps drag out of the result, as there is no velocity yet for it
        // to act on. Gravity acts at the centre of mass, so any spin comes from the lift.
        b2WorldControllers::Step(world.world, kDt, 8, 3);

        if (useDensity) {
            EXPECT_NEAR(body->GetAngularVelocity(), 0.0f, 1e-6f);
        } else {
            // Lift up at x = 0, centre of mass at x = -0.5.
            EXPECT_GT(body->GetAngularVelocity(), 1e-3f);
        }
    }
}

TEST(BuoyancyController, ABodyOfMasslessFixturesStaysFinite) {
    // No mass, no inertia: the angular drag has nothing to divide by.
    World world;
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position.Set(0.0f, 5.0f);
    bd.angularVelocity = 3.0f;
    b2Body* body = world->CreateBody(&bd);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    // Density 0 still gives the shape an area to submerge, so the controller has work to do on
    // this body, but it adds neither mass nor inertia.
    body->CreateFixture(&circle, 0.0f);
    b2BuoyancyControllerDef def = matchAirDef();
    b2WorldControllers::CreateController(world.world, &def)->AddBody(body);
    // A NaN stays in the velocity and spreads to the position once it is there, so checking after
    // the last step also covers the earlier ones.
    for (int i = 0; i < 3; ++i) b2WorldControllers::Step(world.world, kDt, 8, 3);
    EXPECT_TRUE(std::isfinite(body->GetAngularVelocity()));
    EXPECT_TRUE(std::isfinite(body->GetPosition().y));
}

TEST(BuoyancyController, SleepingBodyGetsNoForceUntilWoken) {
    World controlled, free;
    b2Body* body = addDisc(controlled.world, b2Vec2(10.0f, 10.0f), b2Vec2_zero);
    b2Body* twin = addDisc(free.world, b2Vec2(10.0f, 10.0f), b2Vec2_zero);
    b2BuoyancyControllerDef def = matchAirDef();
    b2WorldControllers::CreateController(controlled.world, &def)->AddBody(body);
    body->SetAwake(false);

    for (int i = 0; i < 3; ++i) b2WorldControllers::Step(controlled.world, kDt, 8, 3);
    // Applying a force would have woken it.
    EXPECT_FALSE(body->IsAwake());
    // Exact, since Box2D does not integrate a sleeping body; even gravity leaves it in place.
    EXPECT_EQ(body->GetPosition().y, 10.0f);

    // The twin's world has not been stepped so far, so both bodies are still at y = 10 and at
    // rest. With equal velocities set, the next step compares like with like.
    body->SetAwake(true);
    twin->SetAwake(true);
    body->SetLinearVelocity(b2Vec2(20.0f, 0.0f));
    twin->SetLinearVelocity(b2Vec2(20.0f, 0.0f));
    b2WorldControllers::Step(controlled.world, kDt, 8, 3);
    free->Step(kDt, 8, 3);
    EXPECT_LT(body->GetLinearVelocity().x, twin->GetLinearVelocity().x);
}

TEST(BuoyancyController, WorldGravityIsReadEveryStepUnlessOwnGravityIsUsed) {
    World world;
    b2Body* body = addDisc(world.world, b2Vec2(10.0f, 10.0f), b2Vec2_zero);
    b2BuoyancyControllerDef def = matchAirDef();
    auto* air = static_cast<b2BuoyancyController*>(b2WorldControllers::CreateController(world.world, &def));
    // The def is changed between the two calls, so this also shows that the first controller keeps
    // the settings it was created with.
    def.useWorldGravity = false;
    def.gravity.Set(0.0f, -3.0f);
    auto* own = static_cast<b2BuoyancyController*>(b2WorldControllers::CreateController(world.world, &def));
    air->AddBody(body);
    own->AddBody(body);

    // Changed after both controllers exist, so a gravity copied once at creation would still be
    // (0, -50) and fail the checks below.
    world->SetGravity(b2Vec2(1.0f, -20.0f));
    b2WorldControllers::Step(world.world, kDt, 8, 3);
    EXPECT_EQ(air->gravity.x, 1.0f);
    EXPECT_EQ(air->gravity.y, -20.0f);
    EXPECT_EQ(own->gravity.y, -3.0f);
}

// A controller that records what it saw, for the tests of lifetime and stepping.
struct Probe {
    std::vector<float> stepTimes;
    std::vector<float> positionsSeen;
    std::vector<int> order;
    bool destroyed = false;
};

class ProbeController : public b2Controller {
public:
    ProbeController(Probe* probe, int id) : probe_(probe), id_(id) {}
    ~ProbeController() override { probe_->destroyed = true; }
    void Step(const b2TimeStep& step) override {
        probe_->stepTimes.push_back(step.dt);
        probe_->order.push_back(id_);
        // The list head is enough here, as the tests link at most one body to a probe. A
        // controller without bodies records its step but no position.
        if (m_bodyList) probe_->positionsSeen.push_back(m_bodyList->body->GetPosition().y);
    }
    // The object was built by placement new in the world's block allocator, so it can't be
    // deleted: the destructor is run by hand and the memory goes back with the same size that
    // Create asked for. Only the address is used after the destructor.
    void Destroy(b2BlockAllocator* allocator) override {
        this->~ProbeController();
        allocator->Free(this, sizeof(ProbeController));
    }

private:
    Probe* probe_;
    int id_;
};

class ProbeDef : public b2ControllerDef {
public:
    ProbeDef(Probe* probe, int id) : probe_(probe), id_(id) {}
    // Takes its memory from the allocator passed in; the size here and the one in
    // ProbeController::Destroy must stay equal.
    b2Controller* Create(b2BlockAllocator* allocator) const override {
        return new (allocator->Allocate(sizeof(ProbeController))) ProbeController(probe_, id_);
    }

private:
    Probe* probe_;
    int id_;
};

TEST(WorldControllers, ControllersStepBeforeTheWorldAndOnlyForPositiveSteps) {
    World world;
    b2Body* body = addDisc(world.world, b2Vec2(0.0f, 10.0f), b2Vec2(0.0f, -5.0f));
    Probe probe;
    ProbeDef first(&probe, 1), second(&probe, 2);
    b2WorldControllers::CreateController(world.world, &first)->AddBody(body);
    // Left without a body, so that two controllers step but only one position is recorded.
    b2WorldControllers::CreateController(world.world, &second);
    ASSERT_EQ(b2WorldControllers::GetControllerCount(world.world), 2);

    // A step of zero length must not reach the controllers; the empty list also means that the
    // order checked below comes from the next step alone.
    b2WorldControllers::Step(world.world, 0.0f, 8, 3);
    EXPECT_TRUE(probe.stepTimes.empty());

    b2WorldControllers::Step(world.world, kDt, 8, 3);
    ASSERT_EQ(probe.order, (std::vector<int>{2, 1}));  // list order: the newest first
    EXPECT_EQ(probe.stepTimes[0], kDt);
    ASSERT_EQ(probe.positionsSeen.size(), 1u);
    EXPECT_EQ(probe.positionsSeen[0], 10.0f);  // before the world moved the body
    // The world did move the body in that same step: its speed grows from 5 to about 5.83 m/s,
    // which takes it down by roughly 0.1 m.
    EXPECT_LT(body->GetPosition().y, 10.0f);
}

TEST(WorldControllers, DestroyedBodiesLeaveTheirLinksBehind) {
    World world;
    b2BuoyancyControllerDef def = matchAirDef();
    b2Controller* air = b2WorldControllers::CreateController(world.world, &def);
    b2Controller* other = b2WorldControllers::CreateController(world.world, &def);
    b2Body* a = addDisc(world.world, b2Vec2(1.0f, 1.0f), b2Vec2_zero);
    b2Body* b = addDisc(world.world, b2Vec2(3.0f, 1.0f), b2Vec2_zero);
    b2BodyDef bare;
    bare.type = b2_dynamicBody;
    b2Body* noFixtures = world->CreateBody(&bare);
    air->AddBody(a);
    air->AddBody(b);
    air->AddBody(noFixtures);
    // Body a now hangs on two controllers, so its removal has to walk all its links and not just
    // the first.
    other->AddBody(a);
    ASSERT_EQ(air->GetBodyCount(), 3);

    // Destroyed by Box2D directly: the fixture goodbye unlinks it from both controllers.
    world->DestroyBody(a);
    EXPECT_EQ(air->GetBodyCount(), 2);
    EXPECT_EQ(other->GetBodyCount(), 0);
    EXPECT_EQ(other->GetBodyList(), nullptr);
    for (const b2ControllerEdge* e = air->GetBodyList(); e; e = e->nextBody) EXPECT_NE(e->body, a);

    // No fixtures, no goodbye: the layer's destroy path unlinks it.
    b2WorldControllers::DestroyBody(world.world, noFixtures);
    EXPECT_EQ(air->GetBodyCount(), 1);
    EXPECT_EQ(air->GetBodyList()->body, b);
    // One edge sits in two lists at once: the controller's list of bodies, followed by nextBody,
    // and the body's list of controllers, followed by nextController. Unlinking has to mend both.
    EXPECT_EQ(b2WorldControllers::GetControllerLinks(b), air->GetBodyList());

    // Stepping afterwards touches only the body that is left.
    b2WorldControllers::Step(world.world, kDt, 8, 3);
    EXPECT_EQ(air->GetBodyCount(), 1);
}

TEST(WorldControllers, LinksAreCountedPerAddAndRemovedOneAtATime) {
    World world;
    b2BuoyancyControllerDef def = matchAirDef();
    b2Controller* air = b2WorldControllers::CreateController(world.world, &def);
    b2Body* body = addDisc(world.world, b2Vec2(0.0f, 0.0f), b2Vec2_zero);
    b2Body* stranger = addDisc(world.world, b2Vec2(5.0f, 0.0f), b2Vec2_zero);
    air->AddBody(body);
    // A second add makes a second link instead of being ignored, so a body added twice needs two
    // removals.
    air->AddBody(body);
    EXPECT_EQ(air->GetBodyCount(), 2);
    air->RemoveBody(stranger);  // not linked: nothing happens
    EXPECT_EQ(air->GetBodyCount(), 2);
    air->RemoveBody(body);
    EXPECT_EQ(air->GetBodyCount(), 1);
    ASSERT_NE(b2WorldControllers::GetControllerLinks(body), nullptr);
    // Checks the body's side of the links too: exactly one edge is left there, matching the count
    // on the controller.
    EXPECT_EQ(b2WorldControllers::GetControllerLinks(body)->nextController, nullptr);
    air->Clear();
    EXPECT_EQ(air->GetBodyCount(), 0);
    EXPECT_EQ(b2WorldControllers::GetControllerLinks(body), nullptr);
}

TEST(WorldControllers, DestroyingTheWorldDestroysItsControllers) {
    Probe probe;
    ProbeDef def(&probe, 1);
    // A bare pointer instead of the World holder, because the test destroys the world itself and
    // the holder would do it again.
    auto* world = new b2World(b2Vec2(0.0f, -10.0f));
    b2Body* body = addDisc(world, b2Vec2_zero, b2Vec2_zero);
    b2WorldControllers::CreateController(world, &def)->AddBody(body);
    b2WorldControllers::DestroyWorld(world);
    EXPECT_TRUE(probe.destroyed);

    // A controller destroyed on its own goes too, and the world forgets it.
    World other;
    Probe second;
    ProbeDef secondDef(&second, 2);
    b2Controller* c = b2WorldControllers::CreateController(other.world, &secondDef);
    // The pointer c is dead after this call, so the checks go through the probe and the world's
    // own list.
    b2WorldControllers::DestroyController(other.world, c);
    EXPECT_TRUE(second.destroyed);
    EXPECT_EQ(b2WorldControllers::GetControllerCount(other.world), 0);
    EXPECT_EQ(b2WorldControllers::GetControllerList(other.world), nullptr);
}

// Records the segments drawn.
class SegmentRecorder : public b2Draw {
public:
    struct Segment {
        b2Vec2 p1, p2;
        b2Color color;
    };
    std::vector<Segment> segments;
    // b2Draw declares its drawing calls pure virtual, so those the test has no use for need empty
    // bodies.
    void DrawPolygon(const b2Vec2*, int32, const b2Color&) override {}
    void DrawSolidPolygon(const b2Vec2*, int32, const b2Color&) override {}
    void DrawCircle(const b2Vec2&, float, const b2Color&) override {}
    void DrawSolidCircle(const b2Vec2&, float, const b2Vec2&, const b2Color&) override {}
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override {
        segments.push_back({p1, p2, color});
    }
    void DrawTransform(const b2Transform&) override {}
    void DrawPoint(const b2Vec2&, float, const b2Color&) override {}
};

TEST(BuoyancyController, DrawsTheSurfaceLine) {
    World world;
    b2BuoyancyControllerDef def = matchAirDef();
    b2WorldControllers::CreateController(world.world, &def);
    // The surface is at offset / normal length along the normal: 3 / 2 gives x = 1.5. Again the
    // normal is not of unit length, so drawing the bare offset would be caught.
    def.normal.Set(2.0f, 0.0f);
    def.offset = 3.0f;
    b2WorldControllers::CreateController(world.world, &def);
    SegmentRecorder draw;
    // No step has run, so the line must follow from the settings alone.
    b2WorldControllers::DrawControllers(world.world, &draw);
    ASSERT_EQ(draw.segments.size(), 2u);
    // Newest first: the vertical surface x = 1.5, then the match's line y = 21.875.
    EXPECT_EQ(draw.segments[0].p1.x, 1.5f);
    EXPECT_EQ(draw.segments[0].p2.x, 1.5f);
    EXPECT_EQ(draw.segments[1].p1.x, 0.0f);
    EXPECT_EQ(draw.segments[1].p2.x, 1024.0f);
    // Compared with a tolerance because 0.2 has no exact float form, whereas 3 / 2 above is exact.
    EXPECT_FLOAT_EQ(draw.segments[1].p1.y, 21.875f);
    EXPECT_FLOAT_EQ(draw.segments[1].p2.y, 21.875f);
    EXPECT_EQ(draw.segments[1].color.b, 0.8f);
    EXPECT_EQ(draw.segments[1].color.r, 0.0f);
}

}  // namespace
