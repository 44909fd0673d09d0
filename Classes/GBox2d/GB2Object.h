// GB2Object.h: the interface that names a physics node's class for contact dispatch.
#pragma once

namespace gbox2d {

// Contact handlers are found by text ("Shuttlecock::beginContactWithPlayer"), so every
// physics class says which name its contacts go under, normally its own class name.
class GB2Object {
public:
    virtual const char* nameForObject() const = 0;

protected:
    GB2Object() = default;
    GB2Object(const GB2Object&) = default;
    GB2Object& operator=(const GB2Object&) = default;
    ~GB2Object() = default;
};

}  // namespace gbox2d
