// MenuItemSprite.cpp: which of the three pictures shows.
#include "engine/ui/MenuItemSprite.h"

namespace engine {

// Shows one of up to three child pictures according to the item's enabled and selected flags.
// Every setter goes through replaceImage, which swaps the child, and each change of picture or
// flag ends in updateLook, which picks the visible one.
MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, MenuCallback callback) {
    return initAutoreleased(new MenuItemSprite(), &MenuItemSprite::initWithNormalSprite, normal, selected, disabled, std::move(callback));
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, MenuCallback callback) {
    if (!normal) return false;
    if (!initWithCallback(std::move(callback))) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image, int zOrder) {
    if (slot == image) return;
    if (image) {
        image->retain();  // its old parent may hold the only reference
        if (image->getParent()) image->removeFromParentAndCleanup(false);
        // Anchor and position at zero put the picture's corner on the item's origin, whatever its
        // old parent used.
        image->setAnchorPoint(Vec2(0.f, 0.f));
        image->setPosition(Vec2(0.f, 0.f));
        addChild(image, zOrder);
        image->release();
    }
    if (slot) removeChild(slot, true);
    slot = image;
    // Runs after the slot is set, so the new picture is among those compared.
    updateLook();
}

void MenuItemSprite::setNormalImage(Node* image) {
    // The normal picture is the one the item cannot do without.
    if (!image) return;
    replaceImage(normalImage_, image, 0);
    // Only the normal picture sets the size that containsWorldPoint tests; a larger selected
    // picture does not widen the touch area.
    setContentSize(image->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(selectedImage_, image, 0); }
void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(disabledImage_, image, 0); }

void MenuItemSprite::updateLook() {
    // Normal is the fallback: a disabled item without a disabled picture shows it, even while
    // selected.
    Node* shown = normalImage_;
    if (!enabled_ && disabledImage_) shown = disabledImage_;
    else if (enabled_ && selected_ && selectedImage_) shown = selectedImage_;
    for (Node* image : {normalImage_, selectedImage_, disabledImage_})
        if (image) image->setVisible(image == shown);
}

void MenuItemSprite::selected() {
    // The base sets the flag first, since updateLook reads it.
    MenuItem::selected();
    updateLook();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateLook();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateLook();
}

}  // namespace engine
