// GameKeyDispatcher.cpp: newest-first dispatch with deferred removal.
#include "engine/input/GameKeyDispatcher.h"

#include <algorithm>

namespace engine {

// Keeps callbacks tagged with an owner pointer and offers each key from the back of the list until
// one returns true. Removal during a dispatch only marks entries, so indices stay valid while
// callbacks add, remove or dispatch again; the marked ones are erased once no dispatch runs. The
// shared instance is created on first use and is never deleted.
GameKeyDispatcher& GameKeyDispatcher::getInstance() {
    static GameKeyDispatcher* instance = new GameKeyDispatcher();
    return *instance;
}

void GameKeyDispatcher::addListener(void* owner, Listener listener) {
    entries_.push_back({owner, std::move(listener), false});
}

void GameKeyDispatcher::removeListener(void* owner) {
    for (Entry& e : entries_)
        if (e.owner == owner) e.removed = true;
    if (!dispatching_)
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.removed; }),
                       entries_.end());
}

void GameKeyDispatcher::removeAllListeners() {
    for (Entry& e : entries_) e.removed = true;
    if (!dispatching_) entries_.clear();
}

size_t GameKeyDispatcher::listenerCount() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; }));
}

bool GameKeyDispatcher::dispatch(GameKey key, bool down) {
    ++dispatching_;
    bool handled = false;
    const size_t count = entries_.size();  // listeners added now wait for the next key
    for (size_t i = count; i-- > 0 && !handled;) {
        if (entries_[i].removed) continue;
        // A copy is called because the callback may add a listener, and growing entries_ would
        // move the stored function while it runs.
        Listener l = entries_[i].listener;
        handled = l(key, down);
    }
    --dispatching_;
    if (!dispatching_)
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.removed; }),
                       entries_.end());
    return handled;
}

}  // namespace engine
