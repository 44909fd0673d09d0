// GameThreadQueueTest.cpp: tasks handed over from other threads run on the draining thread,
// in posting order, once, and the director drains them at the start of each frame.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/GameThreadQueue.h"

namespace {

TEST(GameThreadQueueTest, TasksFromManyThreadsRunOnceOnTheDrainingThreadInOrder) {
    engine::GameThreadQueue& queue = engine::GameThreadQueue::getInstance();
    queue.clear();
    constexpr int kThreads = 4, kPerThread = 2000;
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> foreignRuns{0};
    const std::thread::id drainer = std::this_thread::get_id();
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i)
                queue.post([&, t, i] {
                    if (std::this_thread::get_id() != drainer) ++foreignRuns;
                    seen[t].push_back(i);
                });
        });
    // Drains while the posters are still busy: nothing may be lost or run twice.
    size_t ran = 0;
    while (ran < static_cast<size_t>(kThreads * kPerThread)) ran += queue.drain();
    for (std::thread& p : posters) p.join();
    EXPECT_EQ(queue.drain(), 0u);
    EXPECT_EQ(foreignRuns.load(), 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPerThread));
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[t][i], i);
    }
}

TEST(GameThreadQueueTest, TheDirectorDrainsEachFrameAndATaskPostedByATaskWaitsAFrame) {
    engine::Director* director = engine::Director::getInstance();
    engine::GameThreadQueue& queue = engine::GameThreadQueue::getInstance();
    std::vector<unsigned> frames;
    std::thread([&] {
        queue.post([&] {
            frames.push_back(director->getTotalFrames());
            queue.post([&] { frames.push_back(director->getTotalFrames()); });
        });
    }).join();
    EXPECT_TRUE(frames.empty());
    const unsigned first = director->getTotalFrames();
    director->mainLoop(1.f / 60.f);
    director->mainLoop(1.f / 60.f);
    EXPECT_EQ(frames, (std::vector<unsigned>{first, first + 1}));

    // Paused, the hand-over still happens; reset forgets what is waiting.
    director->pause();
    queue.post([&] { frames.push_back(0); });
    director->mainLoop(1.f / 60.f);
    EXPECT_EQ(frames.size(), 3u);
    queue.post([&] { frames.push_back(0); });
    director->reset();
    director->mainLoop(1.f / 60.f);
    EXPECT_EQ(frames.size(), 3u);
    director->reset();
}

}  // namespace
