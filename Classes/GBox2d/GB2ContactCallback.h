// GB2ContactCallback.h: a contact handler that calls one member function of an actor class,
// and the load-time registration helper the actors use.
//
// An actor registers a handler from static data in its own source file, for example
//     static const bool kRegistered = gbox2d::registerContactHandler<Shuttlecock>(
//         "Shuttlecock::beginContactWithPlayer", &Shuttlecock::beginContactWithPlayer);
// The registry does not own the callback; it lives for the process.
#pragma once

#include "GBox2d/GB2CollisionRegistry.h"
#include "GBox2d/GB2ContactCallbackBase.h"
#include "GBox2d/GB2Node.h"

namespace gbox2d {

template <typename T>
class GB2ContactCallback : public GB2ContactCallbackBase {
public:
    using Method = void (T::*)(GB2Node* other, GB2Collision* collision);

    explicit GB2ContactCallback(Method method) : method_(method) {}

    // The handler name guarantees that self is a T; a node of another class (a name
    // registered by mistake) is skipped rather than called through a wrong pointer.
    void collide(GB2Node* self, GB2Node* other, GB2Collision* collision) override {
        T* target = dynamic_cast<T*>(self);
        if (target && method_) (target->*method_)(other, collision);
    }

private:
    Method method_;
};

// Creates the callback for `method` and registers it under `name`; meant for static
// initialisers, so that handlers exist before any scene does.
template <typename T>
bool registerContactHandler(const char* name, typename GB2ContactCallback<T>::Method method) {
    return GB2CollisionRegistry::sharedInstance()->registerCollision(name, new GB2ContactCallback<T>(method));
}

}  // namespace gbox2d
