// UnlockLayer.h: the screen shown when a won match unlocks a new character: on black, the
// character's body with a padlock in front that shakes five times, bursts and fades (about
// 2.4 s in all). Then the match's result screen follows (the finish call the match sets);
// shown alone, without one, it leads to the character selection.
//
// It stands over the court like a modal screen: while on the stage it claims every touch at
// -129, so nothing beneath it (the match's pause button) can be pressed.
#pragma once

#include <functional>

#include "engine/nodes/Layer.h"

class UnlockLayer : public engine::Layer {
public:
    static constexpr int kTouchPriority = -129;

    static UnlockLayer* create();
    bool init() override;
    const char* className() const override { return "UnlockLayer"; }

    // Shows `character`'s body behind the padlock and starts the padlock's animation.
    void unlockAnimate(int character);
    // What happens when the animation has ended, instead of the character selection.
    void setFinishCallback(std::function<void()> callback) { finish_ = std::move(callback); }

    bool touchBegan(engine::Touch* touch) override;

    // Every touch is claimed: nothing below is reached, by a finger or by the menu focus.

    bool claimsEveryTouch() const override { return true; }

protected:
    UnlockLayer() = default;

private:
    void finish();

    std::function<void()> finish_;
    bool finished_ = false;
};
