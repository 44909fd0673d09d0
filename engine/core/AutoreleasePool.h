// AutoreleasePool.h: objects waiting for their deferred release at the end of the frame.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Objects waiting for their deferred release. One pool exists; the director drains it at
// the end of each frame, tests drain it when they step frames.
class AutoreleasePool {
public:
    static AutoreleasePool& current();
    void add(Ref* object);
    // Releases every object added so far, including objects added while draining.
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
    std::vector<Ref*> draining_;
};

}  // namespace engine
