// b2Controller.h: the base of controllers, which act on a set of bodies once per world step.
#pragma once

#include <box2d/b2_types.h>

class b2BlockAllocator;
class b2Body;
class b2Draw;
class b2World;
struct b2ControllerEdge;
struct b2TimeStep;

/// A controller belongs to one world (see b2WorldControllers, which creates, steps and
/// destroys them) and acts on the bodies linked to it. Links are removed when the body is
/// destroyed, when the controller is cleared or destroyed, and when the world goes.
class b2Controller {
public:
    /// Removes every body link, as Clear does.
    virtual ~b2Controller();

    /// Applies the controller's forces for one step; called before the world integrates.
    virtual void Step(const b2TimeStep& step) = 0;

    /// Debug drawing; the base draws nothing.
    virtual void Draw(b2Draw* debugDraw);

    /// Runs the destructor and gives the controller's memory back to `allocator`.
    virtual void Destroy(b2BlockAllocator* allocator) = 0;

    /// Links a body (of this controller's world). Adding a body twice links it twice.
    void AddBody(b2Body* body);

    /// Removes the most recent link to `body`; a body that is not linked is left alone.
    void RemoveBody(b2Body* body);

    /// Removes every link.
    void Clear();

    b2World* GetWorld() { return m_world; }
    const b2World* GetWorld() const { return m_world; }

    /// Links of this controller, most recently added first (follow nextBody).
    b2ControllerEdge* GetBodyList() { return m_bodyList; }
    const b2ControllerEdge* GetBodyList() const { return m_bodyList; }
    int32 GetBodyCount() const { return m_bodyCount; }

    /// The next controller in the world's list.
    b2Controller* GetNext() { return m_next; }
    const b2Controller* GetNext() const { return m_next; }

protected:
    b2Controller() = default;
    b2Controller(const b2Controller&) = delete;
    b2Controller& operator=(const b2Controller&) = delete;

    b2World* m_world = nullptr;
    b2ControllerEdge* m_bodyList = nullptr;
    int32 m_bodyCount = 0;
    b2Controller* m_prev = nullptr;
    b2Controller* m_next = nullptr;

private:
    friend class b2WorldControllers;
    // Takes one link out of both of its lists and frees it.
    void Unlink(b2ControllerEdge* edge);
};
