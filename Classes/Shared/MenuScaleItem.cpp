// MenuScaleItem.cpp: the press scale of a one-picture button.
#include "MenuScaleItem.h"

#include "engine/core/Log.h"

using namespace engine;

// Makes a button that scales its picture, not itself, between press and release. The item's
// content size is taken once from the picture, so it stays the same while the picture shrinks or
// grows.
MenuScaleItem* MenuScaleItem::create(Sprite* picture, MenuCallback callback, bool smaller) {
    return engine::initAutoreleased(new MenuScaleItem(), &MenuScaleItem::initWithPicture, picture, std::move(callback), smaller);
}

bool MenuScaleItem::initWithPicture(Sprite* picture, MenuCallback callback, bool smaller) {
    if (!initWithCallback(std::move(callback))) return false;
    pressScale_ = smaller ? kSmallerScale : kLargerScale;
    // Ending here leaves picture_ null and the content size unset by this class, which is why
    // selected() and unselected() test picture_ before scaling.
    if (!ENGINE_ASSERT(picture != nullptr, "Classes/Shared/MenuScaleItem", "The MenuItem BackGround don't be null"))
        return true;
    picture_ = picture;
    const Size size = picture->getContentSize();
    setContentSize(size);
    // Centred, so the press scale keeps the picture's middle in place.
    picture->setAnchorPoint(Vec2(0.5f, 0.5f));
    picture->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
    addChild(picture);
    return true;
}

void MenuScaleItem::selected() {
    MenuItem::selected();
    if (picture_) picture_->setScale(pressScale_);
}

void MenuScaleItem::unselected() {
    if (picture_) picture_->setScale(1.f);
    MenuItem::unselected();
}
