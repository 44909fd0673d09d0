// SchedulerTest.cpp: order of per-frame updates and timers, and changes to the schedule
// made from inside callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scheduler.h"

using engine::Scheduler;

namespace {

// Steps a scheduler by hand in frames of 1/60 s and checks which callbacks run, in what order and
// how often. Each test has a scheduler of its own, so nothing carries over. Updates are keyed by
// target address, timers by target and name. Several callbacks change the schedule while a frame
// is under way, which shows which changes count at once and which from the next frame.
constexpr float kFrame = 1.f / 60.f;

struct SchedulerTest : ::testing::Test {
    Scheduler scheduler;
    std::vector<std::string> log;
    int a = 0, b = 0, c = 0;  // distinct targets
    void frames(int n) {
        for (int i = 0; i < n; ++i) scheduler.update(kFrame);
    }
};

TEST_F(SchedulerTest, UpdatesRunByPriorityThenRegistrationThenTimers) {
    // Registered first on purpose: it must still run after all updates. An interval of 0 fires in
    // every frame.
    scheduler.schedule(&c, "timer", [&](float) { log.push_back("timer"); }, 0.f);
    scheduler.scheduleUpdate(&a, 5, false, [&](float) { log.push_back("a5"); });
    scheduler.scheduleUpdate(&b, -1, false, [&](float) { log.push_back("b-1"); });
    scheduler.scheduleUpdate(&c, 5, false, [&](float) { log.push_back("c5"); });
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"b-1", "a5", "c5", "timer"}));
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleThemselvesAndOthers) {
    scheduler.scheduleUpdate(&a, 0, false, [&](float) {
        log.push_back("a");
        scheduler.unscheduleUpdate(&a);
        scheduler.unscheduleUpdate(&b);  // b comes later in this frame: must not run
    });
    scheduler.scheduleUpdate(&b, 0, false, [&](float) { log.push_back("b"); });
    frames(3);
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    EXPECT_FALSE(scheduler.hasUpdate(&a));
}

TEST_F(SchedulerTest, CallbacksAddedDuringAFrameStartNextFrame) {
    scheduler.scheduleUpdate(&a, 0, false, [&](float) {
        log.push_back("a");
        // The guard keeps the second run of a from scheduling b again. Despite its priority of
        // -10, b misses the first frame and then runs ahead of a in the second.
        if (!scheduler.hasUpdate(&b)) scheduler.scheduleUpdate(&b, -10, false, [&](float) { log.push_back("b"); });
    });
    frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a"}));
}

TEST_F(SchedulerTest, TimersFireByIntervalDelayAndRepeat) {
    std::vector<int> fired;
    int frame = 0;
    // 0.1 s is 6 frames of 1/60 s, so the timer is due in frames 6, 12 and 18.
    scheduler.schedule(&a, "tenth", [&](float) { fired.push_back(frame); }, 0.1f);
    for (frame = 1; frame <= 18; ++frame) scheduler.update(kFrame);
    EXPECT_EQ(fired, (std::vector<int>{6, 12, 18}));

    fired.clear();
    scheduler.unschedule(&a, "tenth");
    // The last arguments are repeat and delay: no repeats after the first shot, and a wait of 0.5
    // s, which is 30 frames.
    scheduler.schedule(&a, "once", [&](float) { fired.push_back(frame); }, 0.f, 0, 0.5f);
    const int start = frame;
    for (int i = 0; i < 60; ++i, ++frame) scheduler.update(kFrame);
    ASSERT_EQ(fired.size(), 1u);
    // The frame number goes up after each update, so the 30th update still sees start + 29.
    EXPECT_EQ(fired[0] - start, 29);  // the 30th frame after scheduling
    EXPECT_FALSE(scheduler.isScheduled(&a, "once"));

    int count = 0;
    // A repeat of 2 means two more shots after the first, three in all, however many frames
    // follow.
    scheduler.schedule(&b, "thrice", [&](float) { ++count; }, 0.f, 2);
    frames(10);
    EXPECT_EQ(count, 3);
}

TEST_F(SchedulerTest, PausedTargetsWaitAndUnscheduleAllForTargetIsComplete) {
    int n = 0;
    scheduler.scheduleUpdate(&a, 0, false, [&](float) { ++n; });
    scheduler.schedule(&a, "t", [&](float) { ++n; }, 0.f);
    scheduler.pauseTarget(&a);
    EXPECT_TRUE(scheduler.isTargetPaused(&a));
    frames(5);
    EXPECT_EQ(n, 0);
    scheduler.resumeTarget(&a);
    frames(1);
    // One update and one timer shot: the five paused frames are not made up for.
    EXPECT_EQ(n, 2);
    scheduler.unscheduleAllForTarget(&a);
    frames(5);
    EXPECT_EQ(n, 2);
    // Removing everything for a target also forgets that it was paused.
    EXPECT_FALSE(scheduler.isTargetPaused(&a));
}

TEST_F(SchedulerTest, ReschedulingAnUpdateInsideItsCallbackReplacesIt) {
    int first = 0, second = 0;
    scheduler.scheduleUpdate(&a, 0, false, [&](float) {
        ++first;
        scheduler.unscheduleUpdate(&a);
        scheduler.scheduleUpdate(&a, 0, false, [&](float) { ++second; });
    });
    frames(3);
    EXPECT_EQ(first, 1);
    // The replacement waits for the next frame, so it runs in frames two and three only.
    EXPECT_EQ(second, 2);
}

TEST_F(SchedulerTest, ACallbackReplacedWhileItRunsKeepsItsStateUntilItReturns) {
    // Captures read after the replacement, one held inside the callback object and one that
    // needs memory of its own: both must still be the running callback's.
    const std::string name(64, 'u');
    int small = 7;
    // This callback replaces itself without unscheduling first, then reads its captures. Were the
    // old callable destroyed on replacement, name and small would be gone by the log line.
    scheduler.scheduleUpdate(&a, 0, false, [&, name, small](float) {
        scheduler.scheduleUpdate(&a, 0, false, [&](float) { log.push_back("new update"); });
        log.push_back(name.substr(0, 2) + std::to_string(small));
    });
    scheduler.schedule(&b, "t", [&, name](float) {
        // The same for a timer: scheduling under a name already in use swaps the callback that is
        // now running.
        scheduler.schedule(&b, "t", [&](float) { log.push_back("new timer"); }, 0.f);
        log.push_back(name.substr(0, 1));
    }, 0.f);
    frames(2);
    // Frame one logs the old callbacks, frame two the new ones.
    EXPECT_EQ(log, (std::vector<std::string>{"uu7", "u", "new update", "new timer"}));
}

}  // namespace
