// Ref.cpp: reference counting and the autorelease pool.
#include "engine/core/Ref.h"

#include "engine/core/AutoreleasePool.h"

#include <cassert>

namespace engine {

Ref::~Ref() = default;

void Ref::retain() { ++refCount_; }

void Ref::release() {
    assert(refCount_ > 0 && "release of an object with no reference left");
    if (refCount_ == 0) return;
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

}  // namespace engine
