// b2BuoyancyController.h: lift, linear drag and angular drag on the linked bodies, in
// proportion to the area of their shapes that lies in a fluid bounded by a plane.
//
// The match uses it as air drag on the shuttlecock: below the surface the shuttlecock is
// slowed, turned and lifted a little; above it, it flies freely.
#pragma once

#include <box2d/b2_math.h>

#include "physics-ext/b2Controller.h"

class b2BuoyancyControllerDef;

class b2BuoyancyController : public b2Controller {
public:
    explicit b2BuoyancyController(const b2BuoyancyControllerDef& def);

    /// Forces for one step on every awake, dynamic linked body with some area in the fluid.
    /// The time step is not used: forces are integrated by the world.
    void Step(const b2TimeStep& step) override;

    /// The surface line in colour (0, 0, 0.8).
    void Draw(b2Draw* debugDraw) override;

    void Destroy(b2BlockAllocator* allocator) override;

    // Same meaning as in b2BuoyancyControllerDef; may be changed between steps.
    b2Vec2 normal;
    float offset;
    float density;
    b2Vec2 velocity;
    float linearDrag;
    float angularDrag;
    bool useDensity;
    bool useWorldGravity;
    b2Vec2 gravity;
};
