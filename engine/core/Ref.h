// Ref.h: intrusive reference counting and the per-frame autorelease pool.
//
// Every engine object starts with one reference owned by its creator. `create` functions
// hand out objects with that reference put into the autorelease pool, which the director
// drains once at the end of every frame; whoever wants to keep an object retains it.
#pragma once

#include <cassert>
#include <utility>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() { ++refCount_; }
    // Drops one reference; deletes the object when none is left.
    void release() {
        assert(refCount_ > 0 && "release of an object with no reference left");
        if (refCount_ == 0) return;
        if (--refCount_ == 0) delete this;
    }
    // Hands the creator's reference to the current autorelease pool.
    Ref* autorelease();
    unsigned getReferenceCount() const { return refCount_; }

protected:
    Ref() = default;

private:
    unsigned refCount_ = 1;
};

// Two-phase construction, the shape of every `create`: `object`, just made with new, is
// initialised by calling its member `init` with `args`; it is then autoreleased and returned,
// or, when the initialisation fails, its one reference is dropped (so it is deleted) and null
// is returned.
template <typename T, typename Init, typename... Args>
T* initAutoreleased(T* object, Init init, Args&&... args) {
    if (!(object->*init)(std::forward<Args>(args)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

// Retains a new value, releases the old one: the usual field setter for owned objects.
template <typename T>
void assignRetained(T*& field, T* value) {
    if (field == value) return;
    if (value) value->retain();
    if (field) field->release();
    field = value;
}

}  // namespace engine
