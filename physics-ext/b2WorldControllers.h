// b2WorldControllers.h: the controllers of one Box2D world: creation, stepping, body and
// world destruction, kept beside the unmodified library.
//
// Box2D itself has no controller list, no hook between its contact update and its solver,
// and no word when a world is deleted. This class supplies the missing pieces from outside:
//  - each world that has controllers gets one controller set (found by the world pointer),
//    with its own block allocator for controllers and links, the world's list of
//    controllers and, per body, the head of that body's list of links;
//  - Step() steps every controller and then the world (see the note there);
//  - the set is the world's destruction listener, so a body destroyed by anyone loses its
//    links through the fixture goodbye; DestroyBody() also covers bodies without fixtures,
//    which Box2D destroys without a word;
//  - DestroyWorld() destroys the world's controllers, then the world. A world that has
//    controllers must be destroyed this way.
// Everything runs on the one thread that steps the world.
#pragma once

#include <unordered_map>

#include <box2d/b2_block_allocator.h>
#include <box2d/b2_world_callbacks.h>

class b2Body;
class b2Controller;
class b2ControllerDef;
class b2Draw;
class b2World;
struct b2ControllerEdge;

class b2WorldControllers : public b2DestructionListener {
public:
    /// Has `def` build a controller for `world` and puts it at the head of the world's list.
    static b2Controller* CreateController(b2World* world, const b2ControllerDef* def);

    /// Takes the controller out of the world's list, removes its links and frees it.
    static void DestroyController(b2World* world, b2Controller* controller);

    /// Head of the world's controller list (follow GetNext), null when it has none.
    static b2Controller* GetControllerList(const b2World* world);
    static int32 GetControllerCount(const b2World* world);

    /// Head of the body's list of controller links (follow nextController).
    static b2ControllerEdge* GetControllerLinks(const b2Body* body);

    /// One world step with its controllers: every controller in list order, then
    /// b2World::Step with the same arguments. Controllers step only when `timeStep` > 0.
    static void Step(b2World* world, float timeStep, int32 velocityIterations,
                     int32 positionIterations);

    /// Removes the body's controller links, then destroys the body.
    static void DestroyBody(b2World* world, b2Body* body);

    /// Destroys the world's controllers, then deletes the world.
    static void DestroyWorld(b2World* world);

    /// Debug drawing of every controller of the world.
    static void DrawControllers(b2World* world, b2Draw* debugDraw);

    /// The set of a world, null when the world has no controller.
    static b2WorldControllers* Find(const b2World* world);

    b2BlockAllocator* GetAllocator() { return &m_allocator; }
    /// The head of `body`'s list of links, created empty on first use.
    b2ControllerEdge*& BodyLinks(const b2Body* body) { return m_bodyLinks[body]; }
    /// Replaces the head of `body`'s list; an empty list forgets the body.
    void SetBodyLinks(const b2Body* body, b2ControllerEdge* head);
    /// Removes every link of `body` from every controller.
    void RemoveBodyLinks(const b2Body* body);

    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

    ~b2WorldControllers() override;

private:
    explicit b2WorldControllers(b2World* world);
    b2WorldControllers(const b2WorldControllers&) = delete;
    b2WorldControllers& operator=(const b2WorldControllers&) = delete;

    static std::unordered_map<const b2World*, b2WorldControllers*>& Sets();

    b2World* m_world;
    b2BlockAllocator m_allocator;
    b2Controller* m_controllerList = nullptr;
    int32 m_controllerCount = 0;
    std::unordered_map<const b2Body*, b2ControllerEdge*> m_bodyLinks;
    // Inverse of the previous positive time step, for the dtRatio handed to controllers.
    float m_inv_dt0 = 0.0f;
};
