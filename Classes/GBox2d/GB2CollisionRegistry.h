// GB2CollisionRegistry.h: the process-wide table of contact handlers, keyed by
// "<self class>::<event>ContactWith<other class>".
//
// Dispatch is by name, but the world reports contacts every step: the answers of a class
// pair are kept (keyed by the name pointers the classes hand out, checked against their
// texts), so a pair seen before is dispatched without composing its name again.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace gbox2d {

class GB2Collision;
class GB2ContactCallbackBase;
class GB2Node;

// The four reports of a contact, in the order of their texts "begin", "end", "pre", "post".
enum class ContactEvent { Begin, End, Pre, Post };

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
    // The same for one of the four reports, the way the world's listener calls it.
    void callCollision(GB2Node* self, GB2Node* other, GB2Collision* collision, ContactEvent event);

    // False when no registered name can be composed with `event`: "pre" and "post" arrive
    // for every touching contact every step and normally have no handler at all.
    bool eventHasHandlers(const char* event);
    bool eventHasHandlers(ContactEvent event) const { return hasHandlers_[static_cast<int>(event)]; }

    // The callback under `name`, or null.
    GB2ContactCallbackBase* findCollision(const std::string& name) const;

    // The text of a report: "begin", "end", "pre" or "post".
    static const char* eventText(ContactEvent event);

private:
    GB2CollisionRegistry();
    GB2CollisionRegistry(const GB2CollisionRegistry&) = delete;
    GB2CollisionRegistry& operator=(const GB2CollisionRegistry&) = delete;

    // The handler of a composed name, or null (also for a name too long to compose).
    GB2ContactCallbackBase* composeAndFind(const char* self, const char* event, const char* other) const;
    // The handler of a class pair and report, from the pairs seen before when possible.
    GB2ContactCallbackBase* handlerFor(const char* self, const char* other, ContactEvent event);

    // Transparent comparison: lookups by a name composed in a stack buffer allocate nothing.
    std::map<std::string, GB2ContactCallbackBase*, std::less<>> callbacks_;
    // Answers of eventHasHandlers per event text; emptied by every registration.
    std::vector<std::pair<std::string, bool>> eventsSeen_;
    // The same answers for the four reports; worked out again by every registration.
    bool hasHandlers_[4] = {false, false, false, false};

    // One class pair's answer for one report. The pointers find the entry; the texts make
    // sure the names still say what they said (a name may live in a buffer that changes).
    struct Pair {
        const char* self;
        const char* other;
        ContactEvent event;
        std::string selfText;
        std::string otherText;
        GB2ContactCallbackBase* callback;
    };
    // Emptied by every registration; a game has a handful of pairs, so a full list (a
    // program making new names without end) simply starts again.
    static constexpr size_t kMaxPairs = 256;
    std::vector<Pair> pairs_;
};

}  // namespace gbox2d
