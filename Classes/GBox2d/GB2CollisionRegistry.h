// GB2CollisionRegistry.h: the process-wide table of contact handlers, keyed by
// "<self class>::<event>ContactWith<other class>".
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace gbox2d {

class GB2Collision;
class GB2ContactCallbackBase;
class GB2Node;

class GB2CollisionRegistry {
public:
    // Created on first use and kept for the process: handlers registered at load time
    // serve every world.
    static GB2CollisionRegistry* sharedInstance();

    // Stores `callback` under `name`, replacing (not deleting) an earlier one; logs it.
    bool registerCollision(const std::string& name, GB2ContactCallbackBase* callback);

    // Calls the handler registered for self's class, `event` ("begin", "end", "pre",
    // "post") and other's class, if there is one. Null nodes and unknown names do nothing.
    void callCollision(GB2Node* self, GB2Node* other, GB2Collision* collision, const char* event);

    // False when no registered name can be composed with `event`: "pre" and "post" arrive
    // for every touching contact every step and normally have no handler at all.
    bool eventHasHandlers(const char* event);

    // The callback under `name`, or null.
    GB2ContactCallbackBase* findCollision(const std::string& name) const;

private:
    GB2CollisionRegistry() = default;
    GB2CollisionRegistry(const GB2CollisionRegistry&) = delete;
    GB2CollisionRegistry& operator=(const GB2CollisionRegistry&) = delete;

    // Transparent comparison: lookups by a name composed in a stack buffer allocate nothing.
    std::map<std::string, GB2ContactCallbackBase*, std::less<>> callbacks_;
    // Answers of eventHasHandlers per event text; emptied by every registration.
    std::vector<std::pair<std::string, bool>> eventsSeen_;
};

}  // namespace gbox2d
