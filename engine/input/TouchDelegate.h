// TouchDelegate.h: what a touch handler implements.
//
// A targeted handler (one touch at a time) answers touchBegan with true to claim that touch;
// it then receives that touch's moves, its end or its cancellation, and nothing of touches it
// did not claim. A multi-touch (standard) handler receives every touch that no swallowing
// targeted handler took, several at a time, and cannot claim anything.
// A delegate that is destroyed while registered removes itself from its dispatcher.
#pragma once

#include <vector>

namespace engine {

class Touch;
class TouchDispatcher;

using TouchSet = std::vector<Touch*>;

class TouchDelegate {
public:
    TouchDelegate() = default;
    TouchDelegate(const TouchDelegate&) = delete;
    TouchDelegate& operator=(const TouchDelegate&) = delete;
    virtual ~TouchDelegate();

    // --- targeted handlers ---
    // True claims the touch: its moves and its end come here.
    virtual bool touchBegan(Touch* touch);
    virtual void touchMoved(Touch* touch);
    virtual void touchEnded(Touch* touch);
    virtual void touchCancelled(Touch* touch);

    // A targeted handler that claims every touch offered to it (a modal screen) answers
    // true: nothing registered after it in the dispatch order can be reached, by a finger or
    // by the keyboard's menu focus.
    virtual bool claimsEveryTouch() const { return false; }

    // --- multi-touch handlers: the touches of one event that reached this handler ---
    virtual void touchesBegan(const TouchSet& touches);
    virtual void touchesMoved(const TouchSet& touches);
    virtual void touchesEnded(const TouchSet& touches);
    virtual void touchesCancelled(const TouchSet& touches);

private:
    friend class TouchDispatcher;
    // The dispatcher this delegate is registered with, so destruction can unregister it.
    TouchDispatcher* dispatcher_ = nullptr;
};

}  // namespace engine
