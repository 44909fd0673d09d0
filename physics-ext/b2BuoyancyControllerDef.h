// b2BuoyancyControllerDef.h: the settings of a buoyancy controller (a fluid on one side of a
// plane that lifts and drags the bodies linked to it).
#pragma once

#include <box2d/b2_math.h>

#include "physics-ext/b2ControllerDef.h"

class b2BuoyancyControllerDef : public b2ControllerDef {
public:
    b2BuoyancyControllerDef();

    /// Builds a b2BuoyancyController with a copy of every field.
    b2Controller* Create(b2BlockAllocator* allocator) const override;

    /// Normal of the fluid surface, pointing out of the fluid; used with its own length.
    b2Vec2 normal;
    /// Place of the surface along the normal: the fluid is where normal . p < offset.
    float offset;
    /// Fluid density (strength of the lift).
    float density;
    /// Fluid velocity, metres per second, against which the drag acts.
    b2Vec2 velocity;
    /// Linear drag coefficient.
    float linearDrag;
    /// Angular drag coefficient.
    float angularDrag;
    /// True: shapes count with their fixture density; false: every shape counts with 1.
    bool useDensity;
    /// True: the world's gravity, read every step; false: `gravity` below.
    bool useWorldGravity;
    /// Gravity in metres per second squared, used when useWorldGravity is false.
    b2Vec2 gravity;
};
