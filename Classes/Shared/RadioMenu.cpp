// RadioMenu.cpp: the press / release rules of the tab menu.
#include "RadioMenu.h"

#include "engine/core/Log.h"

using namespace engine;

namespace {
// Keeps the highlight on one item by pairing selected() on it with a sweep that unselects the
// other children. A touch moves state_ from Waiting to TrackingTouch and back when it ends or is
// cancelled, and pressedItem_ carries the item between those calls. The removal methods clear
// pressedItem_, so it does not outlive its place in the menu.
const char* const kSource = "Classes/Shared/RadioMenu";
}

RadioMenu* RadioMenu::createWithArray(const std::vector<MenuItem*>& items) {
    return engine::initAutoreleased(new RadioMenu(), &RadioMenu::initWithArray, items);
}

bool RadioMenu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Menu::initWithArray(items)) return false;
    pressedItem_ = nullptr;
    if (getChildrenCount() > 0) setSelectedByIndex(1);
    return true;
}

void RadioMenu::setSelectedByIndex(int index) {
    const std::vector<Node*>& kids = getChildren();
    const int count = static_cast<int>(kids.size());
    if (!ENGINE_ASSERT(index >= 1 && index <= count, kSource, "index > =0 and index <count")) return;
    auto* chosen = dynamic_cast<MenuItem*>(kids[static_cast<size_t>(index - 1)]);
    // Index 1 is kids[0]. The sweep runs first, so a chosen child that is not a menu item leaves
    // nothing highlighted.
    unselectAllBut(nullptr);
    if (chosen) chosen->selected();
}

void RadioMenu::unselectAllBut(MenuItem* keep) {
    // A copy: an item's look change must not disturb the walk.
    const std::vector<Node*> kids = getChildren();
    for (Node* child : kids) {
        auto* item = dynamic_cast<MenuItem*>(child);
        if (item && item != keep) item->unselected();
    }
}

bool RadioMenu::touchBegan(Touch* touch) {
    // While one touch is tracked the state is not Waiting, so a second one is refused here.
    if (state_ != State::Waiting || !acceptsTouches()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    pressedItem_ = item;
    state_ = State::TrackingTouch;
    item->selected();
    unselectAllBut(item);
    return true;
}

void RadioMenu::touchMoved(Touch*) {
    // The highlight stays on the pressed item whatever the finger does.
}

void RadioMenu::touchEnded(Touch* touch) {
    ENGINE_ASSERT(state_ == State::TrackingTouch, kSource, "[RadioMenu touchEnded] -- invalid state");
    retain();  // the callback may take the menu off the stage
    // The callback may remove the item, which sets pressedItem_ to null, so the local pointer and
    // its own reference carry it through to release().
    if (MenuItem* pressed = pressedItem_) {
        pressed->retain();
        pressed->activate();
        pressed->release();
    }
    if (MenuItem* under = itemForTouch(touch)) unselectAllBut(under);
    state_ = State::Waiting;
    release();
}

// Nothing fires, and the item keeps both its highlight and its place in pressedItem_.
void RadioMenu::touchCancelled(Touch*) {
    ENGINE_ASSERT(state_ == State::TrackingTouch, kSource, "[RadioMenu touchCancelled] -- invalid state");
    state_ = State::Waiting;
}

void RadioMenu::activateItem(MenuItem* item) {
    if (!item) return;
    // Both references are held until the end because the callback may remove the item or the whole
    // menu.
    retain();
    item->retain();
    pressedItem_ = item;
    item->selected();
    unselectAllBut(item);
    item->activate();
    item->release();
    release();
}

void RadioMenu::removeChild(Node* child, bool cleanup) {
    if (child && child == pressedItem_) pressedItem_ = nullptr;
    Menu::removeChild(child, cleanup);
}

void RadioMenu::removeAllChildrenWithCleanup(bool cleanup) {
    pressedItem_ = nullptr;
    Menu::removeAllChildrenWithCleanup(cleanup);
}
