// TouchDispatcher.cpp: handler lists, claims and the order in which touches are offered.
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/render/GLView.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"

namespace engine {
namespace {

// Keeps an engine-object handler alive while it is being called.
class CallGuard {
public:
    // The cast gives null for a handler that is not a Ref; such a handler is called without being
    // kept alive.
    explicit CallGuard(TouchDelegate* delegate) : ref_(dynamic_cast<Ref*>(delegate)) {
        if (ref_) ref_->retain();
    }
    // The release may destroy the handler, whose destructor calls removeDelegate(). The guard ends
    // while dispatching_ is still above zero, so the entry is only marked and the running loop is
    // undisturbed.
    ~CallGuard() {
        if (ref_) ref_->release();
    }
    CallGuard(const CallGuard&) = delete;
    CallGuard& operator=(const CallGuard&) = delete;

private:
    Ref* ref_;
};

}  // namespace

TouchDispatcher::ActiveTouch::ActiveTouch(int id, const Vec2& point) : touch(std::make_unique<Touch>(id, point)) {}

bool TouchDispatcher::Handler::holds(int id) const {
    return std::find(claimed.begin(), claimed.end(), id) != claimed.end();
}

TouchDispatcher::~TouchDispatcher() { reset(); }

// --- registration ---------------------------------------------------------------------

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    add(delegate, priority, true, swallowsTouches);
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* delegate, int priority) {
    add(delegate, priority, false, false);
}

// A delegate has one role at a time: isRegistered() searches both lists and pending_, so a
// targeted delegate cannot also be added as a standard one until it is removed.
void TouchDispatcher::add(TouchDelegate* delegate, int priority, bool targeted, bool swallows) {
    if (!delegate) return;
    if (isRegistered(delegate)) {
        log("TouchDispatcher: delegate %p is already registered", static_cast<void*>(delegate));
        return;
    }
    if (delegate->dispatcher_ && delegate->dispatcher_ != this) delegate->dispatcher_->removeDelegate(delegate);
    delegate->dispatcher_ = this;
    Handler handler;
    handler.delegate = delegate;
    handler.priority = priority;
    handler.targeted = targeted;
    handler.swallows = swallows;
    // During an event the handler waits in pending_, which keeps both lists at a fixed size and
    // keeps the newcomer out of the event in progress. compact() sorts it in afterwards.
    if (dispatching_ > 0) {
        pending_.push_back(std::move(handler));
        return;
    }
    insertSorted(targeted ? targeted_ : standard_, std::move(handler));
}

// Keeps the list in ascending priority, lower numbers asked first. With priorities -1, 0, 5, a new
// 0 stops at the old 0 and goes in at index 1, ahead of it.
void TouchDispatcher::insertSorted(std::vector<Handler>& list, Handler handler) {
    // In front of every handler of the same priority: the newest is asked first.
    auto at = std::find_if(list.begin(), list.end(), [&](const Handler& h) { return h.priority >= handler.priority; });
    list.insert(at, std::move(handler));
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    if (!delegate) return;
    for (auto* list : {&targeted_, &standard_}) {
        for (Handler& h : *list) {
            if (h.delegate == delegate && !h.removed) {
                h.removed = true;
                // Dropping the claims means the handler hears nothing more of its touches, neither
                // their end nor a cancellation.
                h.claimed.clear();
            }
        }
    }
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [&](const Handler& h) { return h.delegate == delegate; }),
                   pending_.end());
    if (delegate->dispatcher_ == this) delegate->dispatcher_ = nullptr;
    if (dispatching_ == 0) compact();
}

void TouchDispatcher::removeAllDelegates() {
    for (auto* list : {&targeted_, &standard_, &pending_}) {
        for (Handler& h : *list) {
            // `removed` is tested before the delegate is read, since a marked handler's delegate
            // may already be destroyed.
            if (!h.removed && h.delegate->dispatcher_ == this) h.delegate->dispatcher_ = nullptr;
            h.removed = true;
            h.claimed.clear();
        }
    }
    // This must come before compact(), which drops removed handlers first and moves pending_ into
    // the lists afterwards; a marked handler left here would slip in.
    pending_.clear();
    if (dispatching_ == 0) compact();
}

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const {
    for (const auto* list : {&targeted_, &standard_, &pending_})
        for (const Handler& h : *list)
            if (h.delegate == delegate && !h.removed) return true;
    return false;
}

// An unregistered delegate gives 0, the same as one registered with priority 0; isRegistered()
// tells them apart.
int TouchDispatcher::getPriority(const TouchDelegate* delegate) const {
    for (const auto* list : {&targeted_, &standard_, &pending_})
        for (const Handler& h : *list)
            if (h.delegate == delegate && !h.removed) return h.priority;
    return 0;
}

// Callers run this only when dispatching_ is zero, because it shifts handlers and frees touch
// records that a running event still refers to.
void TouchDispatcher::compact() {
    auto gone = [](const Handler& h) { return h.removed; };
    targeted_.erase(std::remove_if(targeted_.begin(), targeted_.end(), gone), targeted_.end());
    standard_.erase(std::remove_if(standard_.begin(), standard_.end(), gone), standard_.end());
    std::vector<Handler> joining;
    joining.swap(pending_);
    // Handlers join in the order they were added, so among equal priorities the last one added
    // ends up in front.
    for (Handler& h : joining) insertSorted(h.targeted ? targeted_ : standard_, std::move(h));
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(), [](const auto& t) { return t->finished; }),
                   touches_.end());
}

// Fingers still down are forgotten without a cancel call to their handlers; cancelAllTouches() is
// the way to notify them.
void TouchDispatcher::reset() {
    removeAllDelegates();
    touches_.clear();
}

size_t TouchDispatcher::getActiveTouchCount() const {
    return static_cast<size_t>(std::count_if(touches_.begin(), touches_.end(), [](const auto& t) { return !t->finished; }));
}

// --- events ---------------------------------------------------------------------------

Vec2 TouchDispatcher::toDesign(const Vec2& point, TouchSpace space) {
    if (space == TouchSpace::DesignPoints) return point;
    Director* director = Director::getInstance();
    if (const GLView* view = director->getOpenGLView()) return view->windowToDesign(point);
    return Vec2(point.x, director->getWinSize().height - point.y);
}

// Finished records are skipped because they stay in touches_ until compact(), and the host may use
// the same id for a new finger before then.
TouchDispatcher::ActiveTouch* TouchDispatcher::find(int id) {
    for (auto& t : touches_)
        if (!t->finished && t->touch->getId() == id) return t.get();
    return nullptr;
}

void TouchDispatcher::touchesBegan(const TouchPoint* touches, size_t count, TouchSpace space) {
    dispatch(Phase::Began, touches, count, space);
}
void TouchDispatcher::touchesMoved(const TouchPoint* touches, size_t count, TouchSpace space) {
    dispatch(Phase::Moved, touches, count, space);
}
void TouchDispatcher::touchesEnded(const TouchPoint* touches, size_t count, TouchSpace space) {
    dispatch(Phase::Ended, touches, count, space);
}
void TouchDispatcher::touchesCancelled(const TouchPoint* touches, size_t count, TouchSpace space) {
    dispatch(Phase::Cancelled, touches, count, space);
}

void TouchDispatcher::cancelAllTouches() {
    std::vector<TouchPoint> down;
    for (const auto& t : touches_)
        if (!t->finished) down.push_back({t->touch->getId(), t->touch->getLocation()});
    // The stored locations are already design points, so passing that space keeps them from being
    // converted a second time.
    if (!down.empty()) dispatch(Phase::Cancelled, down.data(), down.size(), TouchSpace::DesignPoints);
}

// Handles an event in three steps: bring the records of all its points up to date, offer each
// touch to the targeted handlers, then give the standard handlers one group of the touches left
// over. Since the records are updated first, a handler that looks at another finger of the same
// event already sees its new position.
void TouchDispatcher::dispatch(Phase phase, const TouchPoint* points, size_t count, TouchSpace space) {
    if (!dispatchEvents_ || !points || count == 0) return;
    ++dispatching_;
    // The records of this event, in the host's order.
    std::vector<ActiveTouch*> records;
    records.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const Vec2 at = toDesign(points[i].point, space);
        ActiveTouch* record = find(points[i].id);
        if (phase == Phase::Began) {
            if (record) {
                log("TouchDispatcher: touch %d is already down, second down ignored", points[i].id);
                continue;
            }
            // Each record is allocated on its own, so the pointers collected in `records` stay
            // good when touches_ grows, even if a handler starts a nested event.
            touches_.push_back(std::make_unique<ActiveTouch>(points[i].id, at));
            record = touches_.back().get();
        } else {
            if (!record) {
                log("TouchDispatcher: touch %d is not down, event ignored", points[i].id);
                continue;
            }
            record->touch->moveTo(at);
            // The record is only marked, because handlers are about to receive its Touch;
            // compact() frees it after the outermost event.
            if (phase != Phase::Moved) record->finished = true;
        }
        records.push_back(record);
    }

    // All targeted deliveries come before the standard group is built, because they set
    // `swallowed`. The flag stays on the record, so the standard handlers also miss the later
    // moves and the end of a swallowed touch.
    for (ActiveTouch* record : records) deliverTargeted(phase, record);

    std::vector<Touch*> open;
    open.reserve(records.size());
    for (ActiveTouch* record : records)
        if (!record->swallowed) open.push_back(record->touch.get());
    if (!open.empty()) deliverStandard(phase, open);

    if (--dispatching_ == 0) compact();
}

void TouchDispatcher::deliverTargeted(Phase phase, ActiveTouch* record) {
    Touch* touch = record->touch.get();
    const int id = touch->getId();
    // The list is not resized while an event runs (additions wait in pending_), so indices
    // stay valid across callbacks.
    const size_t n = targeted_.size();
    for (size_t i = 0; i < n; ++i) {
        if (targeted_[i].removed) continue;
        TouchDelegate* delegate = targeted_[i].delegate;
        if (phase == Phase::Began) {
            bool claimed;
            {
                CallGuard guard(delegate);
                claimed = delegate->touchBegan(touch);
            }
            if (!claimed) continue;
            // The handler is looked up again because touchBegan() may have removed it. No claim is
            // stored then, but a swallowing handler still ends the search, so a screen that closes
            // itself on touch does not let that touch through.
            Handler& h = targeted_[i];
            if (!h.removed) h.claimed.push_back(id);
            if (h.swallows) {
                record->swallowed = true;
                return;
            }
            // A claim without swallowing lets the touch travel on, so several targeted handlers
            // can hold the same finger.
            continue;
        }
        if (!targeted_[i].holds(id)) continue;
        if (phase != Phase::Moved) {
            // The claim goes before the call, so if the handler's reaction brings a new down with
            // the same id, the claim made then is not erased.
            auto& claimed = targeted_[i].claimed;
            claimed.erase(std::remove(claimed.begin(), claimed.end(), id), claimed.end());
        }
        CallGuard guard(delegate);
        switch (phase) {
            case Phase::Moved: delegate->touchMoved(touch); break;
            case Phase::Ended: delegate->touchEnded(touch); break;
            case Phase::Cancelled: delegate->touchCancelled(touch); break;
            case Phase::Began: break;
        }
    }
}

// Every standard handler gets the same group: if one of two fingers was swallowed, each sees only
// the other. A handler removed by an earlier one in this pass is skipped.
void TouchDispatcher::deliverStandard(Phase phase, const std::vector<Touch*>& touches) {
    const size_t n = standard_.size();
    for (size_t i = 0; i < n; ++i) {
        if (standard_[i].removed) continue;
        TouchDelegate* delegate = standard_[i].delegate;
        CallGuard guard(delegate);
        switch (phase) {
            case Phase::Began: delegate->touchesBegan(touches); break;
            case Phase::Moved: delegate->touchesMoved(touches); break;
            case Phase::Ended: delegate->touchesEnded(touches); break;
            case Phase::Cancelled: delegate->touchesCancelled(touches); break;
        }
    }
}

std::vector<TouchDelegate*> TouchDispatcher::targetedDelegates() const {
    std::vector<TouchDelegate*> out;
    targetedDelegates(out);
    return out;
}

// The result is in dispatch order, the first to be asked in front. Handlers still waiting in
// pending_ are left out until the running event ends.
void TouchDispatcher::targetedDelegates(std::vector<TouchDelegate*>& out) const {
    out.clear();
    for (const Handler& h : targeted_)
        if (!h.removed) out.push_back(h.delegate);
}

}  // namespace engine
