// b2WorldControllers.cpp: controller lists per world, the controller step before the world
// step, and link removal when bodies or worlds go.
#include "physics-ext/b2WorldControllers.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_time_step.h>
#include <box2d/b2_world.h>

#include "physics-ext/b2Controller.h"
#include "physics-ext/b2ControllerDef.h"
#include "physics-ext/b2ControllerEdge.h"

std::unordered_map<const b2World*, b2WorldControllers*>& b2WorldControllers::Sets() {
    // Never destroyed: worlds may outlive static destruction order at process exit.
    static auto* sets = new std::unordered_map<const b2World*, b2WorldControllers*>();
    return *sets;
}

b2WorldControllers::b2WorldControllers(b2World* world) : m_world(world) {
    m_world->SetDestructionListener(this);
}

// A set is deleted only once its last controller is gone.
b2WorldControllers::~b2WorldControllers() = default;

b2WorldControllers* b2WorldControllers::Find(const b2World* world) {
    if (!world) return nullptr;
    auto& sets = Sets();
    auto it = sets.find(world);
    return it == sets.end() ? nullptr : it->second;
}

b2Controller* b2WorldControllers::CreateController(b2World* world, const b2ControllerDef* def) {
    if (!world || !def) return nullptr;
    b2WorldControllers* set = Find(world);
    if (!set) {
        set = new b2WorldControllers(world);
        Sets()[world] = set;
    }
    b2Controller* controller = def->Create(&set->m_allocator);
    if (!controller) return nullptr;
    controller->m_world = world;
    controller->m_prev = nullptr;
    controller->m_next = set->m_controllerList;
    if (set->m_controllerList) set->m_controllerList->m_prev = controller;
    set->m_controllerList = controller;
    ++set->m_controllerCount;
    return controller;
}

void b2WorldControllers::DestroyController(b2World* world, b2Controller* controller) {
    b2WorldControllers* set = Find(world);
    if (!set || !controller || controller->m_world != world) return;

    if (controller->m_prev) controller->m_prev->m_next = controller->m_next;
    if (controller->m_next) controller->m_next->m_prev = controller->m_prev;
    if (set->m_controllerList == controller) set->m_controllerList = controller->m_next;
    --set->m_controllerCount;

    controller->Clear();
    controller->Destroy(&set->m_allocator);

    if (set->m_controllerCount == 0) {
        // Without controllers the world needs no set: drop it so a later world that reuses
        // the same address starts clean, and give the destruction listener slot back.
        Sets().erase(world);
        world->SetDestructionListener(nullptr);
        delete set;
    }
}

b2Controller* b2WorldControllers::GetControllerList(const b2World* world) {
    b2WorldControllers* set = Find(world);
    return set ? set->m_controllerList : nullptr;
}

int32 b2WorldControllers::GetControllerCount(const b2World* world) {
    b2WorldControllers* set = Find(world);
    return set ? set->m_controllerCount : 0;
}

b2ControllerEdge* b2WorldControllers::GetControllerLinks(const b2Body* body) {
    if (!body) return nullptr;
    b2WorldControllers* set = Find(body->GetWorld());
    if (!set) return nullptr;
    auto it = set->m_bodyLinks.find(body);
    return it == set->m_bodyLinks.end() ? nullptr : it->second;
}

void b2WorldControllers::Step(b2World* world, float timeStep, int32 velocityIterations,
                              int32 positionIterations) {
    if (!world) return;
    b2WorldControllers* set = timeStep > 0.0f ? Find(world) : nullptr;
    if (set && set->m_controllerList) {
        // Box2D steps in this order: contact update (begin / end / pre-solve reports), then,
        // for a positive time step, integration of forces and velocities. A controller belongs
        // between the two, where the unmodified library offers no hook, so we step controllers
        // just before b2World::Step. The forces come out the same: the contact update moves no
        // body and changes no velocity or gravity, and our contact handlers touch no linked
        // body. The one thing the contact update can change is the awake flag: a linked body
        // asleep at the start of the step that a beginning or ending touch wakes gets its
        // first controller force one step later than it would between the two phases.
        b2TimeStep step;
        step.dt = timeStep;
        step.inv_dt = 1.0f / timeStep;
        step.dtRatio = set->m_inv_dt0 * timeStep;
        step.velocityIterations = velocityIterations;
        step.positionIterations = positionIterations;
        step.warmStarting = world->GetWarmStarting();
        for (b2Controller* c = set->m_controllerList; c; c = c->m_next) c->Step(step);
        set->m_inv_dt0 = step.inv_dt;
    }
    world->Step(timeStep, velocityIterations, positionIterations);
}

void b2WorldControllers::DestroyBody(b2World* world, b2Body* body) {
    if (!world || !body) return;
    if (b2WorldControllers* set = Find(world)) set->RemoveBodyLinks(body);
    world->DestroyBody(body);
}

void b2WorldControllers::DestroyWorld(b2World* world) {
    if (!world) return;
    // Destroying the last controller drops the set and gives the listener slot back.
    while (b2WorldControllers* set = Find(world)) {
        if (!set->m_controllerList) break;
        DestroyController(world, set->m_controllerList);
    }
    delete world;
}

void b2WorldControllers::DrawControllers(b2World* world, b2Draw* debugDraw) {
    if (!debugDraw) return;
    for (b2Controller* c = GetControllerList(world); c; c = c->GetNext()) c->Draw(debugDraw);
}

void b2WorldControllers::SetBodyLinks(const b2Body* body, b2ControllerEdge* head) {
    if (head) {
        m_bodyLinks[body] = head;
    } else {
        m_bodyLinks.erase(body);
    }
}

void b2WorldControllers::RemoveBodyLinks(const b2Body* body) {
    // Each unlink moves the body's head on; the entry goes with the last link.
    for (auto it = m_bodyLinks.find(body); it != m_bodyLinks.end(); it = m_bodyLinks.find(body)) {
        b2ControllerEdge* edge = it->second;
        edge->controller->Unlink(edge);
    }
}

void b2WorldControllers::SayGoodbye(b2Joint*) {}

void b2WorldControllers::SayGoodbye(b2Fixture* fixture) {
    // Box2D says goodbye to fixtures only when their body is destroyed.
    RemoveBodyLinks(fixture->GetBody());
}
