// VirtualSlotsTest.cpp: the virtual operations of the physics classes sit in the slots, and
// in the order, that their subclasses and callers are built against.
#include <cstddef>
#include <cstring>
#include <vector>
#include <gtest/gtest.h>

#include "GBox2d/GB2Collision.h"
#include "GBox2d/GB2ContactCallbackBase.h"
#include "GBox2d/GB2Engine.h"
#include "GBox2d/GB2Node.h"
#include "GBox2d/GB2Object.h"
#include "GBox2d/GB2WorldContactListener.h"
#include "physics-ext/b2BuoyancyController.h"
#include "physics-ext/b2Controller.h"
#include "physics-ext/b2ControllerDef.h"

namespace {

// The vtable slot of a virtual member function, read from its member pointer as the Itanium
// C++ ABI lays it out (ARM keeps the virtual flag in the adjustment instead); -1 when the
// pointer names no virtual function.
template <typename Method>
long slotOf(Method method) {
    struct Representation {
        std::ptrdiff_t ptr;
        std::ptrdiff_t adj;
    } rep;
    static_assert(sizeof(Method) == sizeof(Representation), "not an Itanium member pointer");
    std::memcpy(&rep, &method, sizeof rep);
#if defined(__arm__) || defined(__aarch64__)
    if ((rep.adj & 1) == 0) return -1;
    return static_cast<long>(rep.ptr / static_cast<std::ptrdiff_t>(sizeof(void*)));
#else
    if ((rep.ptr & 1) == 0) return -1;
    return static_cast<long>((rep.ptr - 1) / static_cast<std::ptrdiff_t>(sizeof(void*)));
#endif
}

// A virtual destructor takes two slots (complete and deleting) where it is declared.
constexpr long kAfterDestructor = 2;

struct Expected {
    const char* what;
    long slot;
    long expected;
};

void expectSlots(const std::vector<Expected>& table) {
    for (const Expected& k : table) EXPECT_EQ(k.slot, k.expected) << k.what;
}

#if defined(__GNUC__)

TEST(VirtualSlots, ContactRecordAndCallbacks) {
    using gbox2d::GB2Collision;
    using gbox2d::GB2ContactCallbackBase;
    using gbox2d::GB2WorldContactListener;
    expectSlots({
        // The record's own two operations come first; its destructor follows them.
        {"GB2Collision::getContact", slotOf(&GB2Collision::getContact), 0},
        {"GB2Collision::setContact", slotOf(&GB2Collision::setContact), 1},
        {"GB2ContactCallbackBase::collide", slotOf(&GB2ContactCallbackBase::collide), kAfterDestructor},
        {"GB2WorldContactListener::BeginContact", slotOf(&GB2WorldContactListener::BeginContact), kAfterDestructor},
        {"GB2WorldContactListener::EndContact", slotOf(&GB2WorldContactListener::EndContact), kAfterDestructor + 1},
        {"GB2WorldContactListener::PreSolve", slotOf(&GB2WorldContactListener::PreSolve), kAfterDestructor + 2},
        {"GB2WorldContactListener::PostSolve", slotOf(&GB2WorldContactListener::PostSolve), kAfterDestructor + 3},
        {"GB2WorldContactListener::notifyObjects is no virtual", slotOf(&GB2WorldContactListener::notifyObjects),
         -1},
    });
}

TEST(VirtualSlots, EngineAfterTheReferenceCountedObjectsOwn) {
    using gbox2d::GB2Engine;
    expectSlots({
        {"GB2Engine::update", slotOf(&GB2Engine::update), kAfterDestructor},
        {"GB2Engine::getworld", slotOf(&GB2Engine::getworld), kAfterDestructor + 1},
        {"GB2Engine::setworld", slotOf(&GB2Engine::setworld), kAfterDestructor + 2},
        {"GB2Engine::getWorldContactListener", slotOf(&GB2Engine::getWorldContactListener), kAfterDestructor + 3},
        {"GB2Engine::setWorldContactListener", slotOf(&GB2Engine::setWorldContactListener), kAfterDestructor + 4},
    });
}

TEST(VirtualSlots, NodeOperationsFollowTheEngineNodesInOrder) {
    using gbox2d::GB2Node;
    const long first = slotOf(&GB2Node::getDisplayNode);
    EXPECT_GT(first, slotOf(&engine::Node::inspectText));
    const long own[] = {
        slotOf(&GB2Node::getDisplayNode), slotOf(&GB2Node::setDisplayNode),
        slotOf(&GB2Node::getDeleteLater), slotOf(&GB2Node::setDeleteLater),
        slotOf(&GB2Node::getWorld),       slotOf(&GB2Node::setWorld),
        slotOf(&GB2Node::getBody),        slotOf(&GB2Node::setBody),
        slotOf(&GB2Node::getObjTag),      slotOf(&GB2Node::setObjTag),
        slotOf(&GB2Node::getAnimPhase),   slotOf(&GB2Node::setAnimPhase),
        slotOf(&GB2Node::getName),        slotOf(&GB2Node::setName),
        slotOf(&GB2Node::updateDisplayFromPhysics), slotOf(&GB2Node::createFixture),
    };
    for (size_t i = 0; i < sizeof own / sizeof own[0]; ++i) EXPECT_EQ(own[i], first + static_cast<long>(i)) << i;
    // nameForObject is the one slot of the GB2Object part.
    EXPECT_EQ(slotOf(&gbox2d::GB2Object::nameForObject), 0);
}

TEST(VirtualSlots, Controllers) {
    expectSlots({
        {"b2Controller::Step", slotOf(&b2Controller::Step), kAfterDestructor},
        {"b2Controller::Draw", slotOf(&b2Controller::Draw), kAfterDestructor + 1},
        {"b2Controller::Destroy", slotOf(&b2Controller::Destroy), kAfterDestructor + 2},
        {"b2BuoyancyController::Step overrides", slotOf(&b2BuoyancyController::Step), kAfterDestructor},
        {"b2ControllerDef::Create", slotOf(&b2ControllerDef::Create), kAfterDestructor},
    });
}

#endif  // __GNUC__

}  // namespace
