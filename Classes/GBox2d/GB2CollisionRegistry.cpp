// GB2CollisionRegistry.cpp: registration and by-name dispatch of contact handlers.
#include "GBox2d/GB2CollisionRegistry.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "GBox2d/GB2ContactCallbackBase.h"
#include "GBox2d/GB2Node.h"
#include "engine/core/Log.h"

namespace gbox2d {
namespace {
// The longest name the game forms has 40 characters; a name that does not fit is not
// looked up at all, so a cut-off name can never reach another class's handler.
constexpr size_t kNameBufferSize = 256;
}  // namespace

GB2CollisionRegistry* GB2CollisionRegistry::sharedInstance() {
    // Never destroyed: actors register from static initialisers and may be dispatched to
    // until the very end of the process.
    static GB2CollisionRegistry* registry = new GB2CollisionRegistry();
    return registry;
}

bool GB2CollisionRegistry::registerCollision(const std::string& name, GB2ContactCallbackBase* callback) {
    engine::log("registering %s as %i", name.c_str(),
                static_cast<int>(reinterpret_cast<std::intptr_t>(callback)));
    callbacks_[name] = callback;
    eventsSeen_.clear();
    return true;
}

bool GB2CollisionRegistry::eventHasHandlers(const char* event) {
    if (!event) return false;
    for (const auto& seen : eventsSeen_)
        if (seen.first == event) return seen.second;
    // A composed name holds "::<event>ContactWith" whatever the class names are.
    const std::string infix = std::string("::") + event + "ContactWith";
    bool found = false;
    for (const auto& entry : callbacks_) {
        if (entry.first.find(infix) != std::string::npos) {
            found = true;
            break;
        }
    }
    eventsSeen_.emplace_back(event, found);
    return found;
}

void GB2CollisionRegistry::callCollision(GB2Node* self, GB2Node* other, GB2Collision* collision,
                                         const char* event) {
    if (!self || !other || !event || !eventHasHandlers(event)) return;
    char name[kNameBufferSize];
    const int length = std::snprintf(name, sizeof name, "%s::%sContactWith%s", self->nameForObject(),
                                     event, other->nameForObject());
    if (length < 0 || static_cast<size_t>(length) >= sizeof name) return;
    auto it = callbacks_.find(std::string_view(name, static_cast<size_t>(length)));
    if (it != callbacks_.end() && it->second) it->second->collide(self, other, collision);
}

GB2ContactCallbackBase* GB2CollisionRegistry::findCollision(const std::string& name) const {
    auto it = callbacks_.find(name);
    return it == callbacks_.end() ? nullptr : it->second;
}

}  // namespace gbox2d
