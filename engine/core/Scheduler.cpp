// Scheduler.cpp: per-frame updates and timers with mark-and-sweep removal, so callbacks can
// change the schedule while it runs.
#include "engine/core/Scheduler.h"

#include <algorithm>

namespace engine {
namespace {
// Timer thresholds compare sums of frame deltas; this slack keeps a 0.1 s timer at exactly
// six frames of 1/60 s despite rounding.
constexpr float kTimeSlack = 1e-5f;
}  // namespace

Scheduler::~Scheduler() = default;

// Searches the pending list too, so an entry added during the running frame is found. Flagged
// entries are skipped, which lets a target removed in this frame be scheduled afresh. The pointer
// holds only until its list grows or is compacted.
Scheduler::UpdateEntry* Scheduler::findUpdate(void* target) {
    for (auto& e : updates_)
        if (e.target == target && !e.removed) return &e;
    for (auto& e : pendingUpdates_)
        if (e.target == target && !e.removed) return &e;
    return nullptr;
}

Scheduler::TimerEntry* Scheduler::findTimer(void* target, const std::string& key) {
    for (auto& e : timers_)
        if (e.target == target && e.key == key && !e.removed) return &e;
    for (auto& e : pendingTimers_)
        if (e.target == target && e.key == key && !e.removed) return &e;
    return nullptr;
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, Callback callback) {
    if (UpdateEntry* existing = findUpdate(target)) {
        if (existing->priority == priority) {
            // Assigning to a std::function while it executes would destroy the callable under its
            // own feet, so the new one is parked until runInPlace gets control back.
            if (runningList_ == &updates_ && existing == &updates_[runningIndex_]) {
                replacement_ = std::move(callback);  // it runs now: replaced when it returns
                replaced_ = true;
            } else {
                existing->callback = std::move(callback);
            }
            existing->paused = paused;
            return;
        }
        // A new priority needs a new place in the order: the old entry is flagged and a fresh one,
        // with a later serial, runs after those already at that priority.
        existing->removed = true;
    }
    UpdateEntry entry{target, priority, paused, false, serial_++, std::move(callback)};
    changed_ = true;
    // Growing updates_ during a frame could reallocate it and move the callback that is running,
    // so the entry waits in the pending list.
    if (updating_) {
        pendingUpdates_.push_back(std::move(entry));
    } else {
        updates_.push_back(std::move(entry));
        compact();
    }
}

void Scheduler::unscheduleUpdate(void* target) {
    if (UpdateEntry* e = findUpdate(target)) {
        e->removed = true;
        changed_ = true;
        if (!updating_) compact();
    }
}

void Scheduler::schedule(void* target, const std::string& key, Callback callback, float interval,
                         unsigned repeat, float delay, bool paused) {
    // An existing timer is changed in place: elapsed, timesExecuted, useDelay and paused keep
    // their values, so it carries on from where it was instead of starting again.
    if (TimerEntry* existing = findTimer(target, key)) {
        existing->interval = interval;
        if (runningList_ == &timers_ && existing == &timers_[runningIndex_]) {
            replacement_ = std::move(callback);  // it runs now: replaced when it returns
            replaced_ = true;
        } else {
            existing->callback = std::move(callback);
        }
        existing->repeat = repeat;
        existing->delay = delay;
        return;
    }
    TimerEntry entry{target, key, std::move(callback), interval, repeat, delay, 0.f, 0,
                     delay > 0.f, paused, false};
    changed_ = true;
    if (updating_)
        pendingTimers_.push_back(std::move(entry));
    else
        timers_.push_back(std::move(entry));
}

void Scheduler::unschedule(void* target, const std::string& key) {
    if (TimerEntry* e = findTimer(target, key)) {
        e->removed = true;
        changed_ = true;
        if (!updating_) compact();
    }
}

bool Scheduler::isScheduled(void* target, const std::string& key) const {
    // The cast only allows sharing the non-const lookup, which changes nothing.
    return const_cast<Scheduler*>(this)->findTimer(target, key) != nullptr;
}

bool Scheduler::hasUpdate(void* target) const {
    return const_cast<Scheduler*>(this)->findUpdate(target) != nullptr;
}

void Scheduler::unscheduleAllForTarget(void* target) {
    for (auto* list : {&updates_, &pendingUpdates_})
        for (auto& e : *list)
            if (e.target == target) e.removed = true;
    for (auto* list : {&timers_, &pendingTimers_})
        for (auto& e : *list)
            if (e.target == target) e.removed = true;
    changed_ = true;
    if (!updating_) compact();
}

void Scheduler::unscheduleAll() {
    // The system update (the action manager) survives a general unschedule.
    for (auto* list : {&updates_, &pendingUpdates_})
        for (auto& e : *list)
            if (e.priority != kSystemPriority) e.removed = true;
    for (auto* list : {&timers_, &pendingTimers_})
        for (auto& e : *list) e.removed = true;
    changed_ = true;
    if (!updating_) compact();
}

// Pending entries are flagged as well, so something scheduled earlier in the same frame starts out
// paused.
void Scheduler::pauseTarget(void* target) {
    for (auto* list : {&updates_, &pendingUpdates_})
        for (auto& e : *list)
            if (e.target == target) e.paused = true;
    for (auto* list : {&timers_, &pendingTimers_})
        for (auto& e : *list)
            if (e.target == target) e.paused = true;
}

void Scheduler::resumeTarget(void* target) {
    for (auto* list : {&updates_, &pendingUpdates_})
        for (auto& e : *list)
            if (e.target == target) e.paused = false;
    for (auto* list : {&timers_, &pendingTimers_})
        for (auto& e : *list)
            if (e.target == target) e.paused = false;
}

// True only if the target has at least one live entry and all of them are paused; a target with
// nothing scheduled gives false.
bool Scheduler::isTargetPaused(void* target) const {
    bool any = false;
    for (const auto* list : {&updates_, &pendingUpdates_})
        for (const auto& e : *list)
            if (e.target == target && !e.removed) {
                if (!e.paused) return false;
                any = true;
            }
    for (const auto* list : {&timers_, &pendingTimers_})
        for (const auto& e : *list)
            if (e.target == target && !e.removed) {
                if (!e.paused) return false;
                any = true;
            }
    return any;
}

void Scheduler::compact() {
    if (changed_) compactNow();
}

// Moves and erases entries, so it must not run while update is walking the lists. Pending entries
// join after the sweep, minus those removed while waiting. Updates are then ordered by ascending
// priority and, within one priority, by serial; timers are not sorted and stay in the order they
// were added.
void Scheduler::compactNow() {
    changed_ = false;
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](const UpdateEntry& e) { return e.removed; }),
                   updates_.end());
    for (auto& e : pendingUpdates_)
        if (!e.removed) updates_.push_back(std::move(e));
    pendingUpdates_.clear();
    std::stable_sort(updates_.begin(), updates_.end(), [](const UpdateEntry& a, const UpdateEntry& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.serial < b.serial;
    });
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const TimerEntry& e) { return e.removed; }),
                  timers_.end());
    for (auto& e : pendingTimers_)
        if (!e.removed) timers_.push_back(std::move(e));
    pendingTimers_.clear();
}

template <typename Entry>
void Scheduler::runInPlace(std::vector<Entry>& list, size_t index, float dt) {
    if (updating_ > 1) {
        // A frame run from inside a callback: its calls run on copies, so that the outer
        // call's entry stays the one a replacement is held back for.
        Callback callback = list[index].callback;
        callback(dt);
        return;
    }
    // The lists do not grow while callbacks run (additions wait in the pending lists), so
    // the entry stays where it is; a replacement of it waits until the call has returned.
    runningList_ = &list;
    runningIndex_ = index;
    list[index].callback(dt);
    runningList_ = nullptr;
    // Set when the callback rescheduled its own entry; only now that the call has returned can its
    // callable be overwritten.
    if (replaced_) {
        replaced_ = false;
        list[index].callback = std::move(replacement_);
        replacement_ = nullptr;
    }
}

void Scheduler::update(float dt) {
    dt *= timeScale_;
    // A depth count rather than a flag, since a callback may itself call update; the lists are
    // compacted only when the outermost frame ends.
    ++updating_;
    // Index loops: callbacks only append to the pending lists, never to these vectors.
    for (size_t i = 0; i < updates_.size(); ++i) {
        if (updates_[i].removed || updates_[i].paused) continue;
        runInPlace(updates_, i, dt);
    }
    for (size_t i = 0; i < timers_.size(); ++i) {
        TimerEntry& t = timers_[i];
        // Skipped before dt is added, so time spent paused does not count towards the timer.
        if (t.removed || t.paused) continue;
        t.elapsed += dt;
        const float threshold = t.useDelay ? t.delay : t.interval;
        if (t.elapsed + kTimeSlack < threshold) continue;
        const float elapsed = t.elapsed;
        // The overshoot is carried over to keep the average rate: with a 0.1 interval and 0.04
        // frames, the call at 0.12 leaves 0.02, so the next comes two frames later. A long frame
        // still makes one call: 0.35 leaves 0.25 for the following frames. The slack can let a
        // timer fire slightly early, hence the clamp at 0. After a delay, or with a zero interval,
        // counting restarts from 0.
        t.elapsed = t.interval > 0.f && !t.useDelay ? std::max(0.f, t.elapsed - t.interval) : 0.f;
        if (t.useDelay) t.useDelay = false;
        // repeat counts the calls after the first: with 2, timesExecuted is 0, 1, then 2 at the
        // third and last call; with 0 the timer runs once.
        const bool last = t.repeat != kRepeatForever && t.timesExecuted >= t.repeat;
        ++t.timesExecuted;
        if (last) {
            // Flagged before the call, so a callback that schedules the same key again gets a new
            // entry instead of altering this expiring one.
            t.removed = true;
            changed_ = true;
        }
        // A timer with an interval receives the time it had accumulated, one without receives just
        // this frame's delta, even on the call that ends its delay.
        runInPlace(timers_, i, t.interval > 0.f ? elapsed : dt);
    }
    --updating_;
    if (!updating_) compact();
}

}  // namespace engine
