// KeypadDispatcher.h: hands the Back key (and the menu key) to the layers that enabled it.
//
// Every registered delegate receives the key, the most recently registered first. The
// screens keep exactly one layer enabled at a time by switching the others off (a pause
// screen turns its match's Back key off while it is shown and on again when it leaves), so
// the order only matters within one press: a delegate registered while the key is being
// handed out (a screen re-enabling its parent as it closes) is not called for that press,
// and one removed during it is not called any more.
// Delegates that are engine objects are retained while they are being called.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class KeypadDelegate;

class KeypadDispatcher {
public:
    KeypadDispatcher() = default;
    ~KeypadDispatcher();
    KeypadDispatcher(const KeypadDispatcher&) = delete;
    KeypadDispatcher& operator=(const KeypadDispatcher&) = delete;

    // Registering a delegate twice is ignored.
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    void removeAllDelegates();
    bool isRegistered(const KeypadDelegate* delegate) const;
    size_t getDelegateCount() const;

    // Returns true when at least one delegate was called.
    bool dispatchBackClicked();
    bool dispatchMenuClicked();
    // While disabled, key presses are dropped (nobody is called).
    void setDispatchEvents(bool enabled) { dispatchEvents_ = enabled; }
    bool isDispatchEvents() const { return dispatchEvents_; }

private:
    struct Entry {
        KeypadDelegate* delegate;
        bool removed;
    };
    bool dispatch(bool back);
    void compact();

    // Newest last; dispatch walks from the back.
    std::vector<Entry> delegates_;
    int dispatching_ = 0;
    bool dispatchEvents_ = true;
};

}  // namespace engine
