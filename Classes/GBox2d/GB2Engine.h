// GB2Engine.h: the physics engine singleton: owns the one Box2D world, steps it every frame,
// copies bodies onto their display nodes and carries out deferred deletions.
//
// Units: the world is in metres, kilograms, seconds and radians; displays are in points,
// 32 points per metre.
#pragma once

#include "engine/core/Ref.h"

class b2World;

namespace gbox2d {

class GB2WorldContactListener;

// The layer's version text, "gbox2d-1.0".
const char* gbox2dVersion();

class GB2Engine : public engine::Ref {
public:
    // Velocity and position iterations of every world step.
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    // The shared engine, built by init() on first use.
    static GB2Engine* sharedInstance();

    // A new engine (not the shared one): a world with gravity (0, -10) m/s^2 and sleeping
    // allowed, its contact listener installed, and an update every frame at priority 0.
    static GB2Engine* init();

    // The match's end of the physics layer: unschedules the shared engine, destroys the
    // world (with its controllers, bodies and fixtures) and the contact listener, deletes
    // the engine and forgets it. Physics nodes still alive lose their body pointers.
    static void deleteME();

    ~GB2Engine() override;

    // One frame, `dt` in seconds: step the world by exactly dt (with its controllers), sync
    // every physics node's display, then delete the nodes that asked for it. Nothing at all
    // while paused.
    virtual void update(float dt);

    virtual b2World* getworld() const { return world_; }
    virtual void setworld(b2World* world) { world_ = world; }
    virtual GB2WorldContactListener* getWorldContactListener() const { return worldContactListener_; }
    virtual void setWorldContactListener(GB2WorldContactListener* listener) {
        worldContactListener_ = listener;
    }

    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    // Removes every physics node's display and body and releases the node once. Bodies
    // without a node stay. Inside the world step it removes nothing (reported).
    void deleteAllObjects();

private:
    GB2Engine() = default;

    b2World* world_ = nullptr;
    GB2WorldContactListener* worldContactListener_ = nullptr;
    bool paused_ = false;
};

}  // namespace gbox2d
