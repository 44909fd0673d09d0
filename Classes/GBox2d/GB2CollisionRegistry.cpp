// GB2CollisionRegistry.cpp: registration and by-name dispatch of contact handlers.
#include "GBox2d/GB2CollisionRegistry.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "GBox2d/GB2ContactCallbackBase.h"
#include "GBox2d/GB2Node.h"
#include "engine/core/Log.h"

namespace gbox2d {
namespace {
// The longest name the game forms has 40 characters; a name that does not fit is not
// looked up at all, so a cut-off name can never reach another class's handler.
constexpr size_t kNameBufferSize = 256;
// registerCollision walks this list to fill hasHandlers_. An event left out would keep its initial
// false there, and callCollision with a ContactEvent would then drop its reports.
constexpr ContactEvent kEvents[] = {ContactEvent::Begin, ContactEvent::End, ContactEvent::Pre, ContactEvent::Post};
}  // namespace

GB2CollisionRegistry* GB2CollisionRegistry::sharedInstance() {
    // Never destroyed: actors register from static initialisers and may be dispatched to
    // until the very end of the process.
    static GB2CollisionRegistry* registry = new GB2CollisionRegistry();
    return registry;
}

GB2CollisionRegistry::GB2CollisionRegistry() { pairs_.reserve(16); }

// These texts become part of the composed handler names, so a changed text no longer reaches
// handlers registered under the old one.
const char* GB2CollisionRegistry::eventText(ContactEvent event) {
    switch (event) {
        case ContactEvent::Begin: return "begin";
        case ContactEvent::End: return "end";
        case ContactEvent::Pre: return "pre";
        case ContactEvent::Post: return "post";
    }
    return "";
}

bool GB2CollisionRegistry::registerCollision(const std::string& name, GB2ContactCallbackBase* callback) {
    engine::log("registering %s as %i", name.c_str(),
                static_cast<int>(reinterpret_cast<std::intptr_t>(callback)));
    callbacks_[name] = callback;
    // Old answers may no longer hold: a pair without a handler may just have gained one, and a
    // replaced callback must not be called from pairs_. Both lists are emptied after the table
    // changes and before the loop below, which fills eventsSeen_ again.
    eventsSeen_.clear();
    pairs_.clear();
    for (const ContactEvent event : kEvents) hasHandlers_[static_cast<int>(event)] = eventHasHandlers(eventText(event));
    return true;
}

bool GB2CollisionRegistry::eventHasHandlers(const char* event) {
    if (!event) return false;
    // A false answer is kept as well, so an event without handlers scans the whole table only once
    // between two registrations.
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

GB2ContactCallbackBase* GB2CollisionRegistry::composeAndFind(const char* self, const char* event,
                                                             const char* other) const {
    char name[kNameBufferSize];
    // snprintf returns the length the full name needs even when it cuts the text. A length of 255
    // still fits with the closing zero; 256 or more gives null.
    const int length = std::snprintf(name, sizeof name, "%s::%sContactWith%s", self, event, other);
    if (length < 0 || static_cast<size_t>(length) >= sizeof name) return nullptr;
    auto it = callbacks_.find(std::string_view(name, static_cast<size_t>(length)));
    return it == callbacks_.end() ? nullptr : it->second;
}

void GB2CollisionRegistry::callCollision(GB2Node* self, GB2Node* other, GB2Collision* collision,
                                         const char* event) {
    // The event is tested before any name is composed, so a report nobody handles ends here. This
    // overload composes the name on each call and does not use pairs_.
    if (!self || !other || !event || !eventHasHandlers(event)) return;
    GB2ContactCallbackBase* callback = composeAndFind(self->nameForObject(), event, other->nameForObject());
    if (callback) callback->collide(self, other, collision);
}

GB2ContactCallbackBase* GB2CollisionRegistry::handlerFor(const char* self, const char* other, ContactEvent event) {
    if (!self || !other) return nullptr;
    for (Pair& pair : pairs_) {
        // The cheap comparison of pointers and event comes first, the texts second. If a buffer
        // that held "A" now holds "B", the pointers match but strcmp does not, and the entry is
        // refreshed in place, so the same pointers and event never get a second entry.
        if (pair.self != self || pair.other != other || pair.event != event) continue;
        if (std::strcmp(pair.selfText.c_str(), self) == 0 && std::strcmp(pair.otherText.c_str(), other) == 0)
            return pair.callback;
        // The same buffers with other texts: the answer is worked out again.
        pair.selfText = self;
        pair.otherText = other;
        pair.callback = composeAndFind(self, eventText(event), other);
        return pair.callback;
    }
    // Clearing before the push keeps the list at 256 entries or fewer. A null answer is stored
    // too, so a pair without a handler is not composed again.
    if (pairs_.size() >= kMaxPairs) pairs_.clear();
    GB2ContactCallbackBase* callback = composeAndFind(self, eventText(event), other);
    pairs_.push_back(Pair{self, other, event, self, other, callback});
    return callback;
}

void GB2CollisionRegistry::callCollision(GB2Node* self, GB2Node* other, GB2Collision* collision,
                                         ContactEvent event) {
    if (!self || !other || !eventHasHandlers(event)) return;
    GB2ContactCallbackBase* callback = handlerFor(self->nameForObject(), other->nameForObject(), event);
    if (callback) callback->collide(self, other, collision);
}

GB2ContactCallbackBase* GB2CollisionRegistry::findCollision(const std::string& name) const {
    auto it = callbacks_.find(name);
    return it == callbacks_.end() ? nullptr : it->second;
}

}  // namespace gbox2d
