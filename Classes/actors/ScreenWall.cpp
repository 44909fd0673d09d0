// ScreenWall.cpp: the floor, side walls and ceiling bodies.
#include "actors/ScreenWall.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include "app/GameApp.h"
#include "engine/core/Log.h"

using gbox2d::kMetresPerPoint;

// Builds the static bodies that bound the court, in the physics world that is current when init()
// runs. That world must exist and be outside its step, and g_winSize must already be set, since
// the sizes and places derive from it. The floor becomes this node's own body, while the walls and
// ceiling are made directly in the world.
ScreenWall* ScreenWall::create() {
    auto* wall = new ScreenWall();
    if (!wall->init()) {
        delete wall;
        return nullptr;
    }
    return wall;
}

ScreenWall::~ScreenWall() = default;

bool ScreenWall::init() {
    if (!GB2Node::init()) return false;
    b2World* world = getWorld();
    if (!world || world->IsLocked()) {
        engine::logError("ScreenWall: no free world for the walls");
        return false;
    }
    const float w = g_winSize.width;
    const float h = g_winSize.height;

    b2BodyDef floorDef;
    floorDef.type = b2_staticBody;
    setBody(world->CreateBody(&floorDef));
    addBoxFrom(b2Vec2(0.f, 0.f), b2Vec2(w * kMetresPerPoint, 40.f * kMetresPerPoint));
    setBodyNode(getBody(), this);

    // Group -2 is the bananas' group: they fly in through the side walls.
    b2PolygonShape side;
    // SetAsBox takes half extents and the wall bodies stand at y = 0, so each wall spans -2h to 2h
    // and meets the ceiling's centre line.
    side.SetAsBox(kWallHalfThickness, 2.f * h * kMetresPerPoint);
    b2FixtureDef sideFixture;
    sideFixture.shape = &side;
    sideFixture.friction = 0.2f;
    sideFixture.restitution = 0.5f;
    sideFixture.density = 0.f;
    sideFixture.filter.categoryBits = 1;
    sideFixture.filter.maskBits = 0xFFFF;
    sideFixture.filter.groupIndex = -2;
    // For a width of 1024 the centres fall at 27 and 997 points, which puts the inner faces, 30
    // points further in, at 57 and 967.
    for (float x : {w / 2.f - kWallOffset, w / 2.f + kWallOffset}) {
        b2BodyDef wallDef;
        wallDef.type = b2_staticBody;
        wallDef.position.Set(x * kMetresPerPoint, 0.f);
        world->CreateBody(&wallDef)->CreateFixture(&sideFixture);
    }

    b2PolygonShape top;
    top.SetAsBox(w / 2.f * kMetresPerPoint, kWallHalfThickness);
    b2BodyDef topDef;
    topDef.type = b2_staticBody;
    topDef.position.Set(w / 2.f * kMetresPerPoint, 2.f * h * kMetresPerPoint);
    world->CreateBody(&topDef)->CreateFixture(&top, 0.f);
    return true;
}
