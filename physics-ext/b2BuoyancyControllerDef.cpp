// b2BuoyancyControllerDef.cpp: defaults of the buoyancy settings and the controller factory.
#include "physics-ext/b2BuoyancyControllerDef.h"

#include <new>

#include <box2d/b2_block_allocator.h>

#include "physics-ext/b2BuoyancyController.h"

// Starts from settings that produce no force, since density and both drag coefficients are zero,
// and builds controllers from them.
b2BuoyancyControllerDef::b2BuoyancyControllerDef()
    : normal(0.0f, 1.0f),
      offset(0.0f),
      density(0.0f),
      velocity(0.0f, 0.0f),
      linearDrag(0.0f),
      angularDrag(0.0f),
      useDensity(false),
      useWorldGravity(true),
      gravity(0.0f, 0.0f) {}

b2Controller* b2BuoyancyControllerDef::Create(b2BlockAllocator* allocator) const {
    if (!allocator) return nullptr;
    // Destroy frees with this same sizeof, so the two sizes must stay equal.
    void* memory = allocator->Allocate(sizeof(b2BuoyancyController));
    return new (memory) b2BuoyancyController(*this);
}
