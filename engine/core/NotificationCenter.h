// NotificationCenter.h: named notifications posted synchronously to observers.
//
// Observers may add or remove observers (themselves included) from inside a notification;
// a removed observer is not called any more in that same post, an observer added during a
// post is first called by the next post.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class NotificationCenter {
public:
    using Handler = std::function<void(Ref* object)>;

    static NotificationCenter& getInstance();

    // `target` identifies the observer for removal; `sender` filters by posting object
    // (null: any). The same target may observe several names; a second registration of the
    // same target for the same name is ignored (logged).
    void addObserver(void* target, const std::string& name, Handler handler, Ref* sender = nullptr);
    void removeObserver(void* target, const std::string& name);
    // Removes every registration of the target; returns how many there were.
    int removeAllObservers(void* target);
    void postNotification(const std::string& name, Ref* object = nullptr);
    size_t observerCount() const;

private:
    struct Observer {
        void* target;
        std::string name;
        Handler handler;
        Ref* sender;
        bool removed;
    };
    NotificationCenter() = default;
    void compact();
    std::vector<Observer> observers_;
    int posting_ = 0;
};

}  // namespace engine
