// GameKeyDispatcher.h: delivers game-key presses and releases from the host to whoever
// listens (the match's pad). The most recently added listener is asked first; a listener
// that handles the key stops the dispatch. Listeners may come and go during a dispatch.
#pragma once

#include <functional>
#include <vector>

#include "engine/input/GameKey.h"

namespace engine {

class GameKeyDispatcher {
public:
    // Returns true when it handled the key.
    using Listener = std::function<bool(GameKey key, bool down)>;

    static GameKeyDispatcher& getInstance();

    void addListener(void* owner, Listener listener);
    void removeListener(void* owner);
    void removeAllListeners();
    size_t listenerCount() const;

    // True when some listener handled it.
    bool dispatch(GameKey key, bool down);

private:
    GameKeyDispatcher() = default;
    struct Entry {
        void* owner;
        Listener listener;
        bool removed;
    };
    std::vector<Entry> entries_;
    int dispatching_ = 0;
};

}  // namespace engine
