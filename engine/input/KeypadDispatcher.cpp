// KeypadDispatcher.cpp: the Back-key handler list.
#include "engine/input/KeypadDispatcher.h"

#include <algorithm>

#include "engine/input/KeypadDelegate.h"
#include "engine/core/Ref.h"

namespace engine {

// Keeps plain pointers to delegates and calls them newest first for a Back or menu key. Each
// registered delegate points back here through dispatcher_, so whichever side is destroyed first
// can detach the other. Removal marks an entry, and compact() erases it only when no dispatch is
// running.
KeypadDispatcher::~KeypadDispatcher() { removeAllDelegates(); }

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    if (!delegate || isRegistered(delegate)) return;
    // A delegate's destructor unregisters from the one dispatcher it points to, so the old list
    // must let go before the pointer changes.
    if (delegate->dispatcher_ && delegate->dispatcher_ != this) delegate->dispatcher_->removeDelegate(delegate);
    delegate->dispatcher_ = this;
    delegates_.push_back({delegate, false});
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    if (!delegate) return;
    for (Entry& e : delegates_)
        if (e.delegate == delegate) e.removed = true;
    if (delegate->dispatcher_ == this) delegate->dispatcher_ = nullptr;
    if (dispatching_ == 0) compact();
}

void KeypadDispatcher::removeAllDelegates() {
    for (Entry& e : delegates_) {
        // `removed` is tested first because a marked entry may belong to a delegate that has
        // already been destroyed.
        if (!e.removed && e.delegate->dispatcher_ == this) e.delegate->dispatcher_ = nullptr;
        e.removed = true;
    }
    if (dispatching_ == 0) compact();
}

bool KeypadDispatcher::isRegistered(const KeypadDelegate* delegate) const {
    return std::any_of(delegates_.begin(), delegates_.end(),
                       [&](const Entry& e) { return e.delegate == delegate && !e.removed; });
}

size_t KeypadDispatcher::getDelegateCount() const {
    return static_cast<size_t>(std::count_if(delegates_.begin(), delegates_.end(), [](const Entry& e) { return !e.removed; }));
}

bool KeypadDispatcher::dispatchBackClicked() { return dispatch(true); }
bool KeypadDispatcher::dispatchMenuClicked() { return dispatch(false); }

bool KeypadDispatcher::dispatch(bool back) {
    if (!dispatchEvents_) return false;
    ++dispatching_;
    bool called = false;
    // Only the delegates present when the key arrived; additions land behind `count`.
    const size_t count = delegates_.size();
    for (size_t i = count; i-- > 0;) {
        if (delegates_[i].removed) continue;
        KeypadDelegate* delegate = delegates_[i].delegate;
        // Gives null for a delegate that is not a Ref; that one is called without being retained.
        Ref* ref = dynamic_cast<Ref*>(delegate);
        if (ref) ref->retain();
        if (back)
            delegate->keyBackClicked();
        else
            delegate->keyMenuClicked();
        called = true;
        // This may destroy the delegate, whose destructor calls removeDelegate(). As dispatching_
        // is still above zero, the entry is only marked and the loop's indices hold.
        if (ref) ref->release();
    }
    if (--dispatching_ == 0) compact();
    return called;
}

void KeypadDispatcher::compact() {
    delegates_.erase(std::remove_if(delegates_.begin(), delegates_.end(), [](const Entry& e) { return e.removed; }),
                     delegates_.end());
}

}  // namespace engine
