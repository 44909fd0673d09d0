// GameThreadQueue.h: the one way into the game thread from another thread.
//
// Everything in the game runs on the thread of the frame loop and takes no locks. A
// platform callback that may arrive on some other thread (the activity's UI thread telling
// that a reward video was watched, for instance) posts a task here instead of touching the
// game; the director runs the posted tasks on the game thread at the start of its next frame,
// in the order they were posted. Posting is safe from any thread, the game thread included.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class GameThreadQueue {
public:
    using Task = std::function<void()>;

    static GameThreadQueue& getInstance();

    // Any thread: queues the task for the next frame.
    void post(Task task);
    // The game thread (the director, once per frame): runs what was posted before this call.
    // A task that posts again is run in the following frame, never in the same drain.
    // Returns how many tasks ran.
    size_t drain();
    // Drops what is waiting (the director's reset).
    void clear();
    size_t pending() const;

private:
    GameThreadQueue() = default;
    mutable std::mutex mutex_;
    std::vector<Task> tasks_;
};

}  // namespace engine
