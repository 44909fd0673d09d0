// ModalLayer.h: the base of every full-screen screen shown over another: a window-sized,
// transparent colour layer that claims every touch at priority -129, one below the default
// menu priority, so nothing beneath it can be pressed. Its own menus, given -129 or -130,
// register later (as they enter the stage) and are therefore asked first.
//
// It registers when it is initialised, not when it enters the stage, and unregisters when it
// leaves: a modal layer is shown once and then thrown away.
#pragma once

#include "engine/nodes/LayerColor.h"

class ModalLayer : public engine::LayerColor {
public:
    static constexpr int kTouchPriority = -129;

    static ModalLayer* create();
    bool init() override;
    const char* className() const override { return "ModalLayer"; }

    void onExit() override;
    bool touchBegan(engine::Touch* touch) override;
    // Every touch is claimed: nothing below is reached, by a finger or by the menu focus.
    bool claimsEveryTouch() const override { return true; }

protected:
    ModalLayer();
};
