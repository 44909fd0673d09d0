// GamePadButton.h: one button of the on-screen game pad: a normal and an optional pressed
// picture, and the button bit it reports.
#pragma once

#include "engine/ui/MenuItem.h"
#include "match/GamePadDelegate.h"

namespace engine {
class Sprite;
}

class GamePadButton : public engine::MenuItem {
public:
    // Null when the button cannot be built (no normal picture).
    static GamePadButton* create(engine::Sprite* normal, engine::Sprite* pressed);
    static GamePadButton* create(engine::Sprite* normal) { return create(normal, nullptr); }
    bool initButton(engine::Sprite* normal, engine::Sprite* pressed);
    const char* className() const override { return "GamePadButton"; }

    // Pressed look: the pressed picture in place of the normal one, or, without a pressed
    // picture, the normal one shrunk to 0.9.
    void selected() override;
    void unselected() override;

    bool getDirectionBtn() const { return directionBtn_; }
    void setDirectionBtn(bool direction) { directionBtn_ = direction; }
    BUTTONTYPE getButtonType() const { return buttonType_; }
    void setButtonType(BUTTONTYPE type) { buttonType_ = type; }

    engine::Sprite* getNormalSprite() const { return normal_; }
    engine::Sprite* getPressedSprite() const { return pressed_; }

private:
    GamePadButton() = default;

    // Children of the button; the child list holds the references.
    engine::Sprite* normal_ = nullptr;
    engine::Sprite* pressed_ = nullptr;
    bool directionBtn_ = false;
    BUTTONTYPE buttonType_ = BUTTON_LEFT;
};
