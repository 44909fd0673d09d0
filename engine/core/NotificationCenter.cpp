// NotificationCenter.cpp: synchronous named notifications.
//
// Registrations are only flagged as removed while a post is running and erased once the
// outermost post has finished, so the indices a running post walks stay valid however the
// observers change the list.
#include "engine/core/NotificationCenter.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

NotificationCenter& NotificationCenter::getInstance() {
    // Never destroyed: observers may unregister from exit-time cleanup.
    static NotificationCenter* instance = new NotificationCenter();
    return *instance;
}

void NotificationCenter::addObserver(void* target, const std::string& name, Handler handler, Ref* sender) {
    if (!handler) {
        logError("NotificationCenter: observer of \"%s\" without a handler ignored", name.c_str());
        return;
    }
    for (const auto& o : observers_) {
        if (!o.removed && o.target == target && o.name == name) {
            log("NotificationCenter: \"%s\" is already observed by this target", name.c_str());
            return;
        }
    }
    // Appended beyond the range a running post walks, so it is first called by the next post.
    observers_.push_back(Observer{target, name, std::move(handler), sender, false});
}

void NotificationCenter::removeObserver(void* target, const std::string& name) {
    for (auto& o : observers_)
        if (!o.removed && o.target == target && o.name == name) o.removed = true;
    if (posting_ == 0) compact();
}

int NotificationCenter::removeAllObservers(void* target) {
    int n = 0;
    for (auto& o : observers_) {
        if (!o.removed && o.target == target) {
            o.removed = true;
            ++n;
        }
    }
    if (posting_ == 0) compact();
    return n;
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    struct PostScope {
        NotificationCenter& center;
        explicit PostScope(NotificationCenter& c) : center(c) { ++center.posting_; }
        ~PostScope() {
            if (--center.posting_ == 0) center.compact();
        }
    } scope(*this);

    const size_t count = observers_.size();
    for (size_t i = 0; i < count; ++i) {
        const Observer& o = observers_[i];
        if (o.removed || o.name != name) continue;
        if (o.sender && o.sender != object) continue;
        // A copy: the handler may add observers (which can move the list) or remove itself.
        const Handler handler = o.handler;
        handler(object);
    }
}

size_t NotificationCenter::observerCount() const {
    return static_cast<size_t>(
        std::count_if(observers_.begin(), observers_.end(), [](const Observer& o) { return !o.removed; }));
}

void NotificationCenter::compact() {
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(), [](const Observer& o) { return o.removed; }),
                     observers_.end());
}

}  // namespace engine
