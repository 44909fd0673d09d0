// GamePadButton.cpp: the pad button's pictures and pressed look.
#include "match/GamePadButton.h"

#include "engine/core/Log.h"
#include "engine/nodes/Sprite.h"

// Builds a pad button from one or two pictures and changes its look while it is held. initButton
// centres the pictures as children, with the pressed one hidden, and selected and unselected then
// swap them, or scale the normal one if it is alone. The menu callback is empty, because GamePad
// reports presses by the button's type.
GamePadButton* GamePadButton::create(engine::Sprite* normal, engine::Sprite* pressed) {
    return engine::initAutoreleased(new GamePadButton(), &GamePadButton::initButton, normal, pressed);
}

bool GamePadButton::initButton(engine::Sprite* normal, engine::Sprite* pressed) {
    if (!initWithCallback(engine::MenuCallback())) return false;
    // Required, since selected and unselected use normal_ without a null check.
    if (!normal) {
        engine::logError("GamePadButton: no normal picture");
        return false;
    }
    normal_ = normal;
    pressed_ = pressed;
    // The pressed picture may be drawn larger than the normal one; the button covers it.
    const engine::Size size = pressed_ ? pressed_->getContentSize() : normal_->getContentSize();
    setContentSize(size);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Child positions count from the button's lower left corner, so a 100 by 80 button centres its
    // pictures at (50, 40).
    const engine::Vec2 centre(size.width / 2.f, size.height / 2.f);
    normal_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    normal_->setPosition(centre);
    addChild(normal_);
    if (pressed_) {
        pressed_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        pressed_->setPosition(centre);
        pressed_->setVisible(false);
        addChild(pressed_);
    }
    setEnabled(true);
    return true;
}

void GamePadButton::selected() {
    engine::MenuItem::selected();
    if (pressed_) {
        normal_->setVisible(false);
        pressed_->setVisible(true);
    } else {
        normal_->setScale(0.9f);
    }
}

void GamePadButton::unselected() {
    engine::MenuItem::unselected();
    if (pressed_) {
        normal_->setVisible(true);
        pressed_->setVisible(false);
    } else {
        normal_->setScale(1.f);
    }
}
