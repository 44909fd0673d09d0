// MenuItemToggle.cpp: the sub-item cycle.
#include "engine/ui/MenuItemToggle.h"

#include "engine/core/Log.h"

namespace engine {

// Keeps a retained list of sub-items and an index into it, with at most one sub-item attached as a
// child at a time. Index changes end in showSelected, which swaps the child and takes over its
// size, while press and enable states are forwarded from the toggle's own overrides. The retain
// held by the list is what keeps a detached sub-item alive while another one shows.
MenuItemToggle* MenuItemToggle::createWithArray(MenuCallback callback, const std::vector<MenuItem*>& items) {
    return initAutoreleased(new MenuItemToggle(), &MenuItemToggle::initWithArray, std::move(callback), items);
}

bool MenuItemToggle::initWithArray(MenuCallback callback, const std::vector<MenuItem*>& items) {
    if (!initWithCallback(std::move(callback))) return false;
    for (MenuItem* item : items) addSubItem(item);
    selectedIndex_ = 0;
    showSelected();
    return true;
}

MenuItemToggle::~MenuItemToggle() {
    for (MenuItem* item : subItems_) item->release();
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) return;
    item->retain();
    subItems_.push_back(item);
    // The first sub-item shows at once; later ones just extend the cycle. During initWithArray
    // this means the closing showSelected finds the right child in place and returns early.
    if (subItems_.size() == 1) showSelected();
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    return selectedIndex_ < subItems_.size() ? subItems_[selectedIndex_] : nullptr;
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
    if (index >= subItems_.size()) {
        log("MenuItemToggle: index %u out of range (%zu sub-items), ignored", index, subItems_.size());
        return;
    }
    if (index == selectedIndex_ && shown_) return;
    selectedIndex_ = index;
    showSelected();
}

void MenuItemToggle::showSelected() {
    MenuItem* next = getSelectedItem();
    if (next == shown_) return;
    // Removed without cleanup, because the sub-item stays in the list and comes back when the
    // cycle reaches it again.
    if (shown_) removeChild(shown_, false);
    shown_ = next;
    if (!shown_) return;
    setContentSize(shown_->getContentSize());
    // The sub-item's rectangle covers the toggle's whatever its anchor.
    shown_->setPosition(shown_->getAnchorPointInPoints());
    addChild(shown_, 0);
}

void MenuItemToggle::activate() {
    if (!enabled_) return;
    // With three sub-items, index 2 moves to (2 + 1) % 3 = 0. The empty test also keeps the modulo
    // from dividing by zero.
    if (!subItems_.empty()) setSelectedIndex((selectedIndex_ + 1) % static_cast<unsigned>(subItems_.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    // Hidden sub-items are updated too, so one that is shown later already has the matching state.
    for (MenuItem* item : subItems_) item->setEnabled(enabled);
}

}  // namespace engine
