// MenuItemSprite.h: a menu item shown by up to three pictures: normal, selected (pressed)
// and disabled.
//
// The pictures are children of the item with their origin at the item's origin (anchor
// (0, 0) at (0, 0)); the item takes the normal picture's size. Exactly one picture shows:
// the selected one while pressed, the disabled one while disabled, else the normal one; a
// missing selected or disabled picture leaves the normal one showing.
#pragma once

#include "engine/ui/MenuItem.h"

namespace engine {

class MenuItemSprite : public MenuItem {
public:
    // Null when there is no normal picture.
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, MenuCallback callback);
    static MenuItemSprite* create(Node* normal, Node* selected, MenuCallback callback) {
        return create(normal, selected, nullptr, std::move(callback));
    }
    static MenuItemSprite* create(Node* normal, Node* selected = nullptr, Node* disabled = nullptr) {
        return create(normal, selected, disabled, MenuCallback());
    }
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, MenuCallback callback);
    const char* className() const override { return "MenuItemSprite"; }

    // Replacing a picture removes the old one from the item.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normalImage_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabledImage_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite() = default;
    void replaceImage(Node*& slot, Node* image, int zOrder);
    void updateLook();

    Node* normalImage_ = nullptr;  // children of the item; the child list holds the reference
    Node* selectedImage_ = nullptr;
    Node* disabledImage_ = nullptr;
};

}  // namespace engine
