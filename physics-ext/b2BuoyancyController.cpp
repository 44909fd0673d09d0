// b2BuoyancyController.cpp: the per-step lift and drag of bodies partly or wholly in the fluid.
#include "physics-ext/b2BuoyancyController.h"

#include <box2d/b2_block_allocator.h>
#include <box2d/b2_body.h>
#include <box2d/b2_draw.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "physics-ext/b2BuoyancyControllerDef.h"
#include "physics-ext/b2ControllerEdge.h"
#include "physics-ext/b2SubmergedArea.h"

namespace {
// Single-precision epsilon: less submerged area than this counts as dry.
constexpr float kAreaEpsilon = 1.1920929e-7f;
// Length of the debug line along x (or along y for a vertical surface), in metres.
constexpr float kDrawExtent = 1024.0f;
}  // namespace

b2BuoyancyController::b2BuoyancyController(const b2BuoyancyControllerDef& def)
    : normal(def.normal),
      offset(def.offset),
      density(def.density),
      velocity(def.velocity),
      linearDrag(def.linearDrag),
      angularDrag(def.angularDrag),
      useDensity(def.useDensity),
      useWorldGravity(def.useWorldGravity),
      gravity(def.gravity) {}

void b2BuoyancyController::Step(const b2TimeStep&) {
    if (!m_bodyList) return;
    if (useWorldGravity && m_world) gravity = m_world->GetGravity();

    for (b2ControllerEdge* edge = m_bodyList; edge; edge = edge->nextBody) {
        b2Body* body = edge->body;
        if (!body->IsAwake()) continue;

        float area = 0.0f;
        float weight = 0.0f;
        b2Vec2 areaCentroidSum(0.0f, 0.0f);
        b2Vec2 weightCentroidSum(0.0f, 0.0f);
        const b2Transform& xf = body->GetTransform();
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            b2Vec2 c(0.0f, 0.0f);
            const float a = b2ComputeSubmergedArea(fixture->GetShape(), normal, offset, xf, &c);
            const float w = useDensity ? fixture->GetDensity() : 1.0f;
            area += a;
            areaCentroidSum += a * c;
            weight += a * w;
            weightCentroidSum += (a * w) * c;
        }
        if (area < kAreaEpsilon) continue;
        // Only dynamic bodies take forces (Box2D ignores them on the others anyway).
        if (body->GetType() != b2_dynamicBody) continue;

        const b2Vec2 areaCentroid(areaCentroidSum.x / area, areaCentroidSum.y / area);
        // With useDensity and only massless fixtures there is no weight to centre the lift
        // on; the area centroid keeps the torque finite.
        const b2Vec2 weightCentroid =
            weight > 0.0f ? b2Vec2(weightCentroidSum.x / weight, weightCentroidSum.y / weight)
                          : areaCentroid;

        const b2Vec2 buoyancy = -density * area * gravity;
        body->ApplyForce(buoyancy, weightCentroid, true);

        b2Vec2 drag = body->GetLinearVelocityFromWorldPoint(areaCentroid) - velocity;
        drag *= -linearDrag * area;
        body->ApplyForce(drag, areaCentroid, true);

        // A body of massless fixtures has neither mass nor inertia to slow the spin of.
        const float mass = body->GetMass();
        if (mass > 0.0f) {
            body->ApplyTorque(-body->GetInertia() / mass * area * body->GetAngularVelocity() * angularDrag, true);
        }
    }
}

void b2BuoyancyController::Draw(b2Draw* debugDraw) {
    if (!debugDraw) return;
    const b2Color color(0.0f, 0.0f, 0.8f);
    if (normal.y != 0.0f) {
        // normal . p = offset solved for y at both ends of the span.
        const b2Vec2 p1(0.0f, offset / normal.y);
        const b2Vec2 p2(kDrawExtent, (offset - normal.x * kDrawExtent) / normal.y);
        debugDraw->DrawSegment(p1, p2, color);
    } else if (normal.x != 0.0f) {
        const float x = offset / normal.x;
        debugDraw->DrawSegment(b2Vec2(x, 0.0f), b2Vec2(x, kDrawExtent), color);
    }
}

void b2BuoyancyController::Destroy(b2BlockAllocator* allocator) {
    this->~b2BuoyancyController();
    allocator->Free(this, sizeof(b2BuoyancyController));
}
