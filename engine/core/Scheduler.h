// Scheduler.h: per-frame updates and interval timers, run once per frame by the director.
//
// Order within a frame: the action manager first, then per-frame updates in ascending
// priority (equal priorities in registration order), then interval timers in registration
// order. Callbacks may schedule and unschedule anything, themselves included: a callback
// removed during the frame is not called any more, one added during the frame first runs
// in the next frame.
#pragma once

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Scheduler : public Ref {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = UINT_MAX;
    // Priority of the system update that drives timed actions (before every other update).
    static constexpr int kSystemPriority = INT_MIN;

    Scheduler() = default;
    ~Scheduler() override;

    // One per-frame update per target; scheduling again replaces priority and callback.
    void scheduleUpdate(void* target, int priority, bool paused, Callback callback);
    void unscheduleUpdate(void* target);

    // A timer under `key`: first call after `delay` (or after `interval` when the delay is 0),
    // then every `interval` seconds (0: every frame), `repeat` more times after the first
    // call (kRepeatForever: until unscheduled). Scheduling an existing key updates its
    // interval and keeps its elapsed time.
    void schedule(void* target, const std::string& key, Callback callback, float interval,
                  unsigned repeat = kRepeatForever, float delay = 0.f, bool paused = false);
    void unschedule(void* target, const std::string& key);
    bool isScheduled(void* target, const std::string& key) const;
    bool hasUpdate(void* target) const;

    void unscheduleAllForTarget(void* target);
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    // True when the target has callbacks and all of them are paused.
    bool isTargetPaused(void* target) const;

    // Multiplies every delta handed to callbacks (1 by default).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    void update(float dt);

private:
    struct UpdateEntry {
        void* target;
        int priority;
        bool paused;
        bool removed;
        unsigned serial;
        Callback callback;
    };
    struct TimerEntry {
        void* target;
        std::string key;
        Callback callback;
        float interval;
        unsigned repeat;
        float delay;
        float elapsed;
        unsigned timesExecuted;
        bool useDelay;
        bool paused;
        bool removed;
    };
    // Drops removed entries and takes in the pending ones; only when something changed.
    void compact();
    void compactNow();
    // Runs the callback stored in `entry` in place; a replacement asked for meanwhile waits
    // in `replacement` and takes its place when the call returns.
    template <typename Entry>
    void runInPlace(std::vector<Entry>& list, size_t index, float dt);
    UpdateEntry* findUpdate(void* target);
    TimerEntry* findTimer(void* target, const std::string& key);

    std::vector<UpdateEntry> updates_;
    std::vector<UpdateEntry> pendingUpdates_;
    std::vector<TimerEntry> timers_;
    std::vector<TimerEntry> pendingTimers_;
    unsigned serial_ = 0;
    int updating_ = 0;
    // Something was removed or added to a pending list since the last compaction.
    bool changed_ = false;
    // The entry whose callback runs now (the list, its index), and a replacement asked for it.
    const void* runningList_ = nullptr;
    size_t runningIndex_ = 0;
    Callback replacement_;
    bool replaced_ = false;
    float timeScale_ = 1.f;
};

}  // namespace engine
