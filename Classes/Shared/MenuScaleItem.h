// MenuScaleItem.h: a menu button made of one picture that shrinks (or grows) while pressed.
#pragma once

#include "engine/ui/MenuItem.h"
#include "engine/nodes/Sprite.h"

class MenuScaleItem : public engine::MenuItem {
public:
    static constexpr float kSmallerScale = 0.9f;
    static constexpr float kLargerScale = 1.1f;

    // `smaller`: the picture shrinks to 0.9 while pressed, else it grows to 1.1. A missing
    // picture is reported; the item is still made, empty, so a screen's layout goes on.
    static MenuScaleItem* create(engine::Sprite* picture, engine::MenuCallback callback, bool smaller);
    static MenuScaleItem* create(engine::Sprite* picture, bool smaller) {
        return create(picture, engine::MenuCallback(), smaller);
    }
    template <typename T>
    static MenuScaleItem* create(engine::Sprite* picture, T* target, void (T::*selector)(engine::Ref*), bool smaller) {
        return create(picture, engine::menuSelector(target, selector), smaller);
    }
    bool initWithPicture(engine::Sprite* picture, engine::MenuCallback callback, bool smaller);
    const char* className() const override { return "MenuScaleItem"; }

    void selected() override;
    void unselected() override;

    engine::Sprite* getPicture() const { return picture_; }
    float getPressScale() const { return pressScale_; }

private:
    MenuScaleItem() = default;
    engine::Sprite* picture_ = nullptr;  // a child of the item
    float pressScale_ = kLargerScale;
};
