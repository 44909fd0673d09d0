// MenuItem.h: a pressable entry of a menu, with no picture of its own.
//
// The menu tells an item `selected` when a finger goes down on it (or slides onto it),
// `unselected` when the finger leaves it or lifts, and `activate` when the finger lifts on
// it; activation fires the item's callback with the item as sender. A disabled item is not
// picked by its menu and does not fire.
#pragma once

#include <functional>

#include "engine/nodes/Node.h"

namespace engine {

class MenuItem;

using MenuCallback = std::function<void(Ref* sender)>;

// A callback that calls `selector` on `target`, for screens that route every button to one
// member function.
template <typename T>
MenuCallback menuSelector(T* target, void (T::*selector)(Ref*)) {
    if (!target || !selector) return {};
    return [target, selector](Ref* sender) { (target->*selector)(sender); };
}

class MenuItem : public Node {
public:
    static MenuItem* create();
    static MenuItem* create(MenuCallback callback);
    bool initWithCallback(MenuCallback callback);
    const char* className() const override { return "MenuItem"; }

    // Fires the callback when enabled.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    void setCallback(MenuCallback callback) { callback_ = std::move(callback); }
    bool hasCallback() const { return static_cast<bool>(callback_); }
    // The item's rectangle in its parent's coordinates.
    Rect rect() const { return boundingBox(); }
    // Whether a point in world (window design) coordinates lies on the item, edges included.
    bool containsWorldPoint(const Vec2& worldPoint) const;

protected:
    MenuItem() = default;

    MenuCallback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace engine
