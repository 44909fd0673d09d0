// MenuItem.cpp: selection state and activation of a menu entry.
#include "engine/ui/MenuItem.h"

namespace engine {

MenuItem* MenuItem::create() { return create(MenuCallback()); }

MenuItem* MenuItem::create(MenuCallback callback) {
    return initAutoreleased(new MenuItem(), &MenuItem::initWithCallback, std::move(callback));
}

bool MenuItem::initWithCallback(MenuCallback callback) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    callback_ = std::move(callback);
    enabled_ = true;
    selected_ = false;
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove the item (and drop its last reference) or replace itself.
    retain();
    MenuCallback callback = callback_;
    callback(this);
    release();
}

void MenuItem::selected() { selected_ = true; }
void MenuItem::unselected() { selected_ = false; }
void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const {
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(Vec2(), contentSize_).containsPoint(local);
}

}  // namespace engine
