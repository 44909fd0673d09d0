// Menu.cpp: picking the item under a finger and the press / slide / lift sequence.
#include "engine/ui/Menu.h"

#include "engine/input/Touch.h"

namespace engine {

// Follows one finger from press to lift and turns it into an item press. touchBegan moves state_
// from Waiting to TrackingTouch, and the other touch handlers do nothing outside that state;
// selectedItem_ carries the pressed item between them. Key presses come in through focusableItems
// and activateItem, which use neither field. The item pointers are not retained, so the overrides
// that remove children clear them first.
Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return initAutoreleased(new Menu(), &Menu::initWithArray, items);
}

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    touchEnabled_ = true;
    touchPriority_ = kDefaultTouchPriority;
    touchMode_ = TouchMode::OneByOne;
    swallowsTouches_ = true;
    enabled_ = true;
    state_ = State::Waiting;
    selectedItem_ = nullptr;
    for (MenuItem* item : items)
        if (item) addChild(item);
    return true;
}

bool Menu::acceptsTouches() const { return enabled_ && isShownOnScreen(); }

bool Menu::isShownOnScreen() const {
    if (!visible_) return false;
    // A menu with no parent skips this loop, so its own flag alone decides.
    for (const Node* p = parent_; p; p = p->getParent())
        if (!p->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
    const std::vector<Node*>& kids = getChildren();
    // Walked from the back, so where two items overlap the later child wins.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->containsWorldPoint(touch->getLocation())) return item;
    }
    return nullptr;
}

std::vector<MenuItem*> Menu::focusableItems() const {
    std::vector<MenuItem*> items;
    for (Node* child : getChildren()) {
        auto* item = dynamic_cast<MenuItem*>(child);
        if (item && item->isVisible() && item->isEnabled()) items.push_back(item);
    }
    return items;
}

void Menu::activateItem(MenuItem* item) {
    if (!item) return;
    // The callback may remove the item, the menu or the whole screen.
    item->retain();
    retain();
    item->selected();
    item->unselected();
    item->activate();
    // The item has its own reference, so it outlives a menu destroyed here.
    release();
    item->release();
}

bool Menu::touchBegan(Touch* touch) {
    // A second finger is refused while the first is tracked.
    if (state_ != State::Waiting || !acceptsTouches()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    selectedItem_ = item;
    state_ = State::TrackingTouch;
    item->selected();
    return true;
}

void Menu::touchMoved(Touch* touch) {
    if (state_ != State::TrackingTouch) return;
    MenuItem* current = itemForTouch(touch);
    // Off every item, current is null but tracking goes on: sliding back selects again, lifting
    // there fires nothing.
    if (current == selectedItem_) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = current;
    if (selectedItem_) selectedItem_->selected();
}

void Menu::touchEnded(Touch*) {
    if (state_ != State::TrackingTouch) return;
    // Both fields are reset before the callback runs, and no member is read after it, so it may
    // remove the menu.
    state_ = State::Waiting;
    MenuItem* item = selectedItem_;
    selectedItem_ = nullptr;
    if (!item) return;
    item->retain();
    item->unselected();
    item->activate();
    item->release();
}

void Menu::touchCancelled(Touch*) {
    if (state_ != State::TrackingTouch) return;
    state_ = State::Waiting;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
}

void Menu::onExit() {
    // The dispatcher forgets the touch with the registration: never come back half pressed.
    if (state_ == State::TrackingTouch) {
        if (selectedItem_) selectedItem_->unselected();
        selectedItem_ = nullptr;
        state_ = State::Waiting;
    }
    Layer::onExit();
}

void Menu::removeChild(Node* child, bool cleanup) {
    // state_ stays TrackingTouch: the finger may still slide to another item, and a lift before
    // that activates nothing.
    if (child && child == selectedItem_) selectedItem_ = nullptr;
    if (child && child == focusStart_) focusStart_ = nullptr;
    Layer::removeChild(child, cleanup);
}

void Menu::removeAllChildrenWithCleanup(bool cleanup) {
    selectedItem_ = nullptr;
    focusStart_ = nullptr;
    Layer::removeAllChildrenWithCleanup(cleanup);
}

}  // namespace engine
