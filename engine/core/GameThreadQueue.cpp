// GameThreadQueue.cpp: a locked list swapped out whole on each drain.
#include "engine/core/GameThreadQueue.h"

#include <utility>

namespace engine {

GameThreadQueue& GameThreadQueue::getInstance() {
    // Never destroyed: a platform thread may still post while the process exits.
    static GameThreadQueue* queue = new GameThreadQueue();
    return *queue;
}

void GameThreadQueue::post(Task task) {
    if (!task) return;
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.push_back(std::move(task));
}

size_t GameThreadQueue::drain() {
    std::vector<Task> ready;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (tasks_.empty()) return 0;
        ready.swap(tasks_);
    }
    // Run outside the lock so a task may post (for the next frame) without deadlock.
    for (Task& task : ready) task();
    return ready.size();
}

void GameThreadQueue::clear() {
    std::vector<Task> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        dropped.swap(tasks_);
    }
}

size_t GameThreadQueue::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return tasks_.size();
}

}  // namespace engine
