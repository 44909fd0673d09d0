// TouchDispatcher.h: routes the host's touches to the registered handlers.
//
// Order of one event:
//   1. Targeted handlers, in ascending priority value; among equal priorities the handler
//      registered later is asked first. At a touch's down each handler is asked in turn
//      (touchBegan) until one that swallows claims it; a claim by a non-swallowing handler
//      lets the touch go on to the next handlers. Moves, the end and a cancellation go to
//      every handler that claimed the touch, in the same order.
//   2. Multi-touch handlers, in the same priority order, receive in one call the touches of
//      the event that no swallowing handler claimed at their down. A touch swallowed at its
//      down stays swallowed for its whole life, even if its claimer goes away.
//   Targeted handlers always come before multi-touch handlers, whatever the priorities: the
//   screens put modal layers and menus (targeted) over the game pad (multi-touch) and rely
//   on what they swallow never reaching the pad.
//
// Handlers may be added and removed from inside a callback. A handler removed during an
// event is not called again, not even for the rest of that event; a handler added during
// an event takes part from the next event on. A handler removed while it holds claimed
// touches is not told about them any more.
// Handlers that are engine objects are retained while they are being called, so a handler
// may remove itself (and let go of its last reference) from inside its own callback.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/core/Types.h"

namespace engine {

class TouchDelegate;

// Where the points handed to the entry points are measured.
enum class TouchSpace {
    // Window pixels, origin top-left, y down: what hosts receive from the system.
    WindowPixels,
    // Design points, origin bottom-left: scripted input and tests.
    DesignPoints,
};

// One finger in one event, as a host hands it in.
struct TouchPoint {
    int id = 0;
    Vec2 point;
};

class TouchDispatcher {
public:
    TouchDispatcher() = default;
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // A one-touch handler at `priority` (lower values are asked first). A delegate can hold
    // one registration; registering it again is logged and ignored.
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    // A multi-touch handler at `priority`.
    void addStandardDelegate(TouchDelegate* delegate, int priority);
    // Drops the delegate's registration (nothing if it has none).
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    bool isRegistered(const TouchDelegate* delegate) const;
    // The priority of the delegate's registration (0 when it has none).
    int getPriority(const TouchDelegate* delegate) const;

    // Entry points. Unknown ids in moves / ends and a second down of an id already down are
    // logged and ignored. While dispatching is disabled events are dropped entirely.
    void touchesBegan(const TouchPoint* touches, size_t count, TouchSpace space = TouchSpace::WindowPixels);
    void touchesMoved(const TouchPoint* touches, size_t count, TouchSpace space = TouchSpace::WindowPixels);
    void touchesEnded(const TouchPoint* touches, size_t count, TouchSpace space = TouchSpace::WindowPixels);
    void touchesCancelled(const TouchPoint* touches, size_t count, TouchSpace space = TouchSpace::WindowPixels);
    // Cancels every finger still down (the application going to the background).
    void cancelAllTouches();

    void setDispatchEvents(bool enabled) { dispatchEvents_ = enabled; }
    bool isDispatchEvents() const { return dispatchEvents_; }
    // Fingers down now.
    size_t getActiveTouchCount() const;
    // The targeted handlers in the order a new touch would be offered to them.
    std::vector<TouchDelegate*> targetedDelegates() const;
    // The same into `out` (emptied first), whose memory is reused by a caller that asks
    // every frame.
    void targetedDelegates(std::vector<TouchDelegate*>& out) const;

    // Forgets every registration and every finger down without calling anyone (tests and
    // the director's reset).
    void reset();

    // Window pixels to design points through the director's GL view; without a view the
    // window is taken to be the design area itself.
    static Vec2 toDesign(const Vec2& point, TouchSpace space);

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Handler {
        TouchDelegate* delegate = nullptr;
        int priority = 0;
        bool targeted = false;
        bool swallows = false;
        bool removed = false;
        std::vector<int> claimed;  // ids of the touches this targeted handler holds
        bool holds(int id) const;
    };
    struct ActiveTouch {
        ActiveTouch(int id, const Vec2& point);
        std::unique_ptr<Touch> touch;
        bool swallowed = false;
        bool finished = false;  // ended or cancelled; dropped once the outermost event is over
    };

    void add(TouchDelegate* delegate, int priority, bool targeted, bool swallows);
    static void insertSorted(std::vector<Handler>& list, Handler handler);
    void dispatch(Phase phase, const TouchPoint* touches, size_t count, TouchSpace space);
    void deliverTargeted(Phase phase, ActiveTouch* record);
    void deliverStandard(Phase phase, const std::vector<Touch*>& touches);
    ActiveTouch* find(int id);
    void compact();

    std::vector<Handler> targeted_;
    std::vector<Handler> standard_;
    // Registrations made during an event, joined when the outermost event is over.
    std::vector<Handler> pending_;
    // Owned one by one so records stay put when a callback injects a nested event.
    std::vector<std::unique_ptr<ActiveTouch>> touches_;
    int dispatching_ = 0;
    bool dispatchEvents_ = true;
};

}  // namespace engine
