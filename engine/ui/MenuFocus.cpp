// MenuFocus.cpp: the menus a key can reach, the nearest item in an arrow's direction, and
// the focus frame.
#include "engine/ui/MenuFocus.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Director.h"
#include "engine/input/TouchDelegate.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

namespace engine {

namespace {

// The item's rectangle on the screen, in world design points.
Rect worldRect(const MenuItem* item) {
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
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// How far to the side an item's centre may lie and still count as lying that way, against
// its distance ahead: twice (about 63 degrees), so that an item off on a diagonal (a button
// in a corner) is still reached, but an arrow never jumps to an item that lies mostly
// sideways. Items overlapping the focused one side by side always lie that way.
constexpr float kSidewaysPerAhead = 2.f;

Vec2 centreOf(const Rect& r) { return Vec2(r.origin.x + r.size.width / 2.f, r.origin.y + r.size.height / 2.f); }

// An item whose middle lies off the screen (a scrolled-away page of a grid), or that has no
// area, cannot be tapped, so it cannot be focused either.
bool onScreen(const MenuItem* item) {
    const Size win = Director::getInstance()->getWinSize();
    const Rect r = worldRect(item);
    if (r.size.width <= 0.f || r.size.height <= 0.f) return false;
    const Vec2 c = centreOf(r);
    return c.x >= 0.f && c.y >= 0.f && c.x <= win.width && c.y <= win.height;
}

std::vector<MenuItem*> reachableItems(const Menu* menu) {
    std::vector<MenuItem*> items = menu->focusableItems();
    items.erase(std::remove_if(items.begin(), items.end(), [](MenuItem* i) { return !onScreen(i); }), items.end());
    return items;
}

bool contains(const std::vector<MenuItem*>& items, const MenuItem* item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

}  // namespace

MenuFocus::~MenuFocus() { reset(); }

std::vector<Menu*> MenuFocus::reachableMenus() const {
    std::vector<Menu*> menus;
    // While touches are held back (a scene change in progress) no menu would get one.
    if (!touches_ || !touches_->isDispatchEvents()) return menus;
    touches_->targetedDelegates(delegates_);
    for (TouchDelegate* delegate : delegates_) {
        auto* menu = dynamic_cast<Menu*>(delegate);
        if (!menu) {
            // A screen that takes every touch: nothing below it can be reached.
            if (delegate->claimsEveryTouch()) break;
            continue;
        }
        if (!menu->isRunning() || !menu->acceptsTouches() || !menu->isKeyboardFocusable()) continue;
        if (!reachableItems(menu).empty()) menus.push_back(menu);
    }
    return menus;
}

Menu* MenuFocus::topmostMenu() const {
    const std::vector<Menu*> menus = reachableMenus();
    return menus.empty() ? nullptr : menus.front();
}

MenuFocus::Spot MenuFocus::resolve() const {
    const std::vector<Menu*> menus = reachableMenus();
    if (menus.empty()) return {};
    auto reachable = [&](const Spot& s) {
        return std::find(menus.begin(), menus.end(), s.menu) != menus.end() && contains(reachableItems(s.menu), s.item);
    };
    if (reachable({menu_, item_})) return {menu_, item_};
    for (auto it = left_.rbegin(); it != left_.rend(); ++it)
        if (reachable(*it)) return *it;
    for (Menu* menu : menus)
        if (MenuItem* start = menu->getFocusStart(); start && contains(reachableItems(menu), start)) return {menu, start};
    return {menus.front(), reachableItems(menus.front()).front()};
}

bool MenuFocus::showsOn(const Spot& spot) const {
    if (!spot.item) return false;
    // On the remembered item the frame shows as it did; a focus that went elsewhere by itself
    // shows at once only while the keys are in use.
    return spot.menu == menu_ && spot.item == item_ ? shown_ : keysInUse_ || spot.menu->isFocusShownAtOnce();
}

bool MenuFocus::skipArrival() {
    if (!touches_ || !touches_->isDispatchEvents()) return false;
    for (TouchDelegate* delegate : touches_->targetedDelegates()) {
        auto* menu = dynamic_cast<Menu*>(delegate);
        if (!menu) {
            if (delegate->claimsEveryTouch()) break;
            continue;
        }
        if (!menu->isRunning() || menu->isEnabled() || !menu->hasArrivalSkip() || !menu->isKeyboardFocusable() ||
            !menu->isShownOnScreen())
            continue;
        menu->skipArrival();
        return true;
    }
    return false;
}

bool MenuFocus::refresh() {
    const Spot spot = resolve();
    if (!spot.item) {
        // Forgotten, so that a screen made later at a freed screen's address is not taken
        // for the old one.
        menu_ = nullptr;
        item_ = nullptr;
        shown_ = false;
        return false;
    }
    if (spot.menu != menu_ || spot.item != item_) {
        // Remember where the focus was, to come back when the screen over it goes.
        left_.erase(std::remove_if(left_.begin(), left_.end(),
                                   [&](const Spot& s) { return s.menu == spot.menu && s.item == spot.item; }),
                    left_.end());
        if (item_) left_.push_back({menu_, item_});
        if (left_.size() > kRememberedScreens) left_.erase(left_.begin());
        shown_ = showsOn(spot);
        menu_ = spot.menu;
        item_ = spot.item;
    }
    return true;
}

bool MenuFocus::move(FocusDirection direction) {
    if (!refresh() && !(skipArrival() && refresh())) return false;
    keysInUse_ = true;
    if (!shown_) {
        shown_ = true;
        return true;
    }
    const Rect from = worldRect(item_);
    const Vec2 origin = centreOf(from);
    const bool horizontal = direction == FocusDirection::Left || direction == FocusDirection::Right;
    const float sign = direction == FocusDirection::Right || direction == FocusDirection::Up ? 1.f : -1.f;
    // Items straight that way (overlapping side by side) come first, the nearest ahead;
    // only when there is none, the others by distance ahead plus twice the sideways gap.
    Spot best;
    bool bestInLine = false;
    float bestScore = 0.f, bestSideways = 0.f;
    for (Menu* menu : reachableMenus()) {
        for (MenuItem* item : reachableItems(menu)) {
            if (item == item_) continue;
            const Rect to = worldRect(item);
            const Vec2 c = centreOf(to);
            const float ahead = sign * (horizontal ? c.x - origin.x : c.y - origin.y);
            if (ahead <= 0.5f) continue;
            // The gap between the two extents across the direction of travel.
            const float a0 = horizontal ? from.origin.y : from.origin.x;
            const float a1 = a0 + (horizontal ? from.size.height : from.size.width);
            const float b0 = horizontal ? to.origin.y : to.origin.x;
            const float b1 = b0 + (horizontal ? to.size.height : to.size.width);
            const float gap = std::max(0.f, std::max(b0 - a1, a0 - b1));
            const bool inLine = gap <= 0.f;
            const float sideways = std::fabs(horizontal ? c.y - origin.y : c.x - origin.x);
            if (!inLine && sideways > kSidewaysPerAhead * ahead) continue;  // not that way
            const float score = ahead + 2.f * gap;
            const bool better = !best.item || (inLine && !bestInLine) ||
                                (inLine == bestInLine &&
                                 (score < bestScore || (score == bestScore && sideways < bestSideways)));
            if (better) {
                best = {menu, item};
                bestInLine = inLine;
                bestScore = score;
                bestSideways = sideways;
            }
        }
    }
    if (best.item) {
        menu_ = best.menu;
        item_ = best.item;
    }
    return true;
}

bool MenuFocus::activate() {
    if (!refresh() && !(skipArrival() && refresh())) return false;
    keysInUse_ = true;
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

bool MenuFocus::focusOn(MenuItem* item) {
    if (!refresh() || !item) return false;
    for (Menu* menu : reachableMenus()) {
        if (!contains(reachableItems(menu), item)) continue;
        menu_ = menu;
        item_ = item;
        shown_ = true;
        keysInUse_ = true;
        return true;
    }
    return false;
}

bool MenuFocus::isShown() const { return focusedItem() != nullptr; }

MenuItem* MenuFocus::focusedItem() const {
    const Spot spot = resolve();
    return showsOn(spot) ? spot.item : nullptr;
}

Menu* MenuFocus::focusedMenu() const {
    const Spot spot = resolve();
    return showsOn(spot) ? spot.menu : nullptr;
}

void MenuFocus::draw(Renderer* renderer) const {
    if (renderer) drawFrameAround(renderer, focusedItem());
}

void MenuFocus::updateAndDraw(Renderer* renderer) {
    // After a refresh the remembered spot is the one resolve() gives, and on it the frame
    // shows as it showed before the refresh (see refresh): no second resolve is needed.
    const bool reachable = refresh();
    if (renderer) drawFrameAround(renderer, reachable && shown_ ? item_ : nullptr);
}

void MenuFocus::drawFrameAround(Renderer* renderer, const MenuItem* item) {
    if (!item) return;
    const Rect r = worldRect(item);
    // The dark frame 7 points out from the item, the bright one 3 points inside it; both kept
    // on the screen, so that an item at the window's edge (a play button in a corner) is
    // framed on every side, a little over its own picture there.
    const Size win = Director::getInstance()->getWinSize();
    const float x0 = std::max(0.f, r.origin.x - 7.f), x1 = std::min(win.width, r.origin.x + r.size.width + 7.f);
    const float y0 = std::max(0.f, r.origin.y - 7.f), y1 = std::min(win.height, r.origin.y + r.size.height + 7.f);
    if (x1 - x0 < 14.f || y1 - y0 < 14.f) return;
    // A bright frame inside a dark one, so it shows on light and dark screens alike.
    auto frame = [&](float inset, float width, const Color4B& colour) {
        const float fx0 = x0 + inset, fx1 = x1 - inset, fy0 = y0 + inset, fy1 = y1 - inset;
        renderer->drawColorRect(Rect(fx0, fy0, fx1 - fx0, width), colour);
        renderer->drawColorRect(Rect(fx0, fy1 - width, fx1 - fx0, width), colour);
        renderer->drawColorRect(Rect(fx0, fy0 + width, width, fy1 - fy0 - 2 * width), colour);
        renderer->drawColorRect(Rect(fx1 - width, fy0 + width, width, fy1 - fy0 - 2 * width), colour);
    };
    frame(0.f, 3.f, Color4B(20, 30, 60, 230));
    frame(3.f, 4.f, Color4B(255, 220, 40, 255));
}

void MenuFocus::reset() {
    left_.clear();
    menu_ = nullptr;
    item_ = nullptr;
    shown_ = false;
    keysInUse_ = false;
}

}  // namespace engine
