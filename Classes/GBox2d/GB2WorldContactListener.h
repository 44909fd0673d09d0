// GB2WorldContactListener.h: turns Box2D's contact reports into calls of the named handlers.
#pragma once

#include <box2d/b2_world_callbacks.h>

#include "GBox2d/GB2CollisionRegistry.h"

namespace gbox2d {

// One per world, owned by the physics engine. Every report is offered twice: with body A's
// node as self and B's as other, then the other way round.
class GB2WorldContactListener : public b2ContactListener {
public:
    ~GB2WorldContactListener() override;

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

    // Offers one report named by its text ("begin", "end", "pre", "post") both ways.
    void notifyObjects(b2Contact* contact, const char* event);

private:
    // What the four reports do: notifyObjects without the text.
    void dispatch(b2Contact* contact, ContactEvent event);

    GB2CollisionRegistry* registry_ = GB2CollisionRegistry::sharedInstance();
};

}  // namespace gbox2d
