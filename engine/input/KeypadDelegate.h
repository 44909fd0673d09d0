// KeypadDelegate.h: what a Back-key handler implements.
// A delegate that is destroyed while registered removes itself from its dispatcher.
#pragma once

namespace engine {

class KeypadDispatcher;

class KeypadDelegate {
public:
    KeypadDelegate() = default;
    KeypadDelegate(const KeypadDelegate&) = delete;
    KeypadDelegate& operator=(const KeypadDelegate&) = delete;
    virtual ~KeypadDelegate();

    // The system Back key (Escape on the desktop).
    virtual void keyBackClicked();
    // The system menu key, where a device has one.
    virtual void keyMenuClicked();

private:
    friend class KeypadDispatcher;
    KeypadDispatcher* dispatcher_ = nullptr;
};

}  // namespace engine
