// MenuFocus.cpp: finding the menu on top, walking its items, and the focus frame.
#include "engine/ui/MenuFocus.h"

#include <algorithm>
#include <vector>

#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/render/Renderer.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {

MenuFocus::~MenuFocus() { reset(); }

Menu* MenuFocus::topmostMenu() const {
    // While touches are held back (a scene change in progress) no menu would get one.
    if (!touches_ || !touches_->isDispatchEvents()) return nullptr;
    for (TouchDelegate* delegate : touches_->targetedDelegates()) {
        auto* menu = dynamic_cast<Menu*>(delegate);
        if (!menu || !menu->isRunning() || !menu->acceptsTouches()) continue;
        if (!menu->focusableItems().empty()) return menu;
    }
    return nullptr;
}

void MenuFocus::setFocus(Menu* menu, MenuItem* item) {
    menu_ = menu;
    item_ = item;
}

bool MenuFocus::refresh() {
    Menu* top = topmostMenu();
    if (!top) {
        setFocus(nullptr, nullptr);
        shown_ = false;
        return false;
    }
    const std::vector<MenuItem*> items = top->focusableItems();
    if (top != menu_ || std::find(items.begin(), items.end(), item_) == items.end()) {
        setFocus(top, items.front());
        // A focus that moves to another menu by itself starts hidden: the next key shows it.
        shown_ = false;
    }
    return true;
}

bool MenuFocus::move(int step) {
    if (!refresh()) return false;
    if (!shown_) {
        shown_ = true;
        return true;
    }
    const std::vector<MenuItem*> items = menu_->focusableItems();
    const int n = static_cast<int>(items.size());
    const int at = static_cast<int>(std::find(items.begin(), items.end(), item_) - items.begin());
    const int next = ((at + step) % n + n) % n;
    setFocus(menu_, items[static_cast<size_t>(next)]);
    return true;
}

bool MenuFocus::activate() {
    if (!refresh()) return false;
    if (!shown_) {
        shown_ = true;
        return true;
    }
    // Keep both alive through the callback, which may replace the whole screen.
    Menu* menu = menu_;
    MenuItem* item = item_;
    menu->retain();
    item->retain();
    menu->activateItem(item);
    item->release();
    menu->release();
    return true;
}

bool MenuFocus::isShown() const { return focusedItem() != nullptr; }

MenuItem* MenuFocus::focusedItem() const {
    if (!shown_ || !item_ || topmostMenu() != menu_) return nullptr;
    const std::vector<MenuItem*> items = menu_->focusableItems();
    return std::find(items.begin(), items.end(), item_) != items.end() ? item_ : nullptr;
}

Menu* MenuFocus::focusedMenu() const { return focusedItem() ? menu_ : nullptr; }

void MenuFocus::draw(Renderer* renderer) const {
    MenuItem* item = focusedItem();
    if (!renderer || !item) return;
    const Size size = item->getContentSize();
    const Vec2 corners[4] = {item->convertToWorldSpace(Vec2(0.f, 0.f)),
                             item->convertToWorldSpace(Vec2(size.width, 0.f)),
                             item->convertToWorldSpace(Vec2(0.f, size.height)),
                             item->convertToWorldSpace(Vec2(size.width, size.height))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    // A bright frame inside a dark one, so it shows on light and dark screens alike.
    auto frame = [&](float inset, float width, const Color4B& colour) {
        const float x0 = minX - inset, x1 = maxX + inset, y0 = minY - inset, y1 = maxY + inset;
        renderer->drawColorRect(Rect(x0, y0, x1 - x0, width), colour);
        renderer->drawColorRect(Rect(x0, y1 - width, x1 - x0, width), colour);
        renderer->drawColorRect(Rect(x0, y0 + width, width, y1 - y0 - 2 * width), colour);
        renderer->drawColorRect(Rect(x1 - width, y0 + width, width, y1 - y0 - 2 * width), colour);
    };
    frame(7.f, 3.f, Color4B(20, 30, 60, 230));
    frame(4.f, 4.f, Color4B(255, 220, 40, 255));
}

void MenuFocus::reset() {
    setFocus(nullptr, nullptr);
    shown_ = false;
}

}  // namespace engine
