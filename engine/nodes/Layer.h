// Layer.h: a window-sized node that groups a screen's content and receives input.
//
// Touches: a layer with touches enabled registers with the director's touch dispatcher when
// it enters the stage and unregisters when it leaves; enabling or disabling while on the
// stage takes effect at once. In one-by-one mode it is a targeted handler (touchBegan claims,
// swallowing by default), in all-at-once mode a multi-touch handler. The registration is made
// before the children enter, so menus inside a layer, registering as they enter at the same
// priority, are asked before it.
// The Back key works the same way: enabled layers receive keyBackClicked while on the stage.
#pragma once

#include "engine/input/KeypadDelegate.h"
#include "engine/nodes/Node.h"
#include "engine/input/TouchDelegate.h"

namespace engine {

enum class TouchMode {
    // Targeted: one touch at a time, claimed by touchBegan.
    OneByOne,
    // Multi-touch: every touch not swallowed above, several at a time.
    AllAtOnce,
};

class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    static Layer* create();
    bool init() override;
    const char* className() const override { return "Layer"; }

    void onEnter() override;
    void onExit() override;

    // --- touches ---
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Lower values are asked first (0 by default). Changing it re-registers a registered layer.
    virtual void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }
    // Whether a claimed touch is kept from the handlers below (one-by-one mode; true by default).
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }
    // Registers this layer as its mode, priority and swallowing say; overridden by layers
    // that register differently.
    virtual void registerWithTouchDispatcher();
    void unregisterWithTouchDispatcher();

    // --- Back key ---
    virtual void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

protected:
    Layer() = default;
    // Re-registers after a change of priority, mode or swallowing while registered.
    void refreshTouchRegistration();

    bool touchEnabled_ = false;
    int touchPriority_ = 0;
    TouchMode touchMode_ = TouchMode::OneByOne;
    bool swallowsTouches_ = true;
    bool keypadEnabled_ = false;
};

}  // namespace engine
