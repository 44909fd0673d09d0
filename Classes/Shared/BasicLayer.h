// BasicLayer.h: the base of message dialogs: a plain layer that, while it is on the stage,
// claims every touch at its own priority, so only what is asked before it (its own button
// menu, one priority lower) still works.
#pragma once

#include <string>

#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"

class BasicLayer : public engine::Layer {
public:
    static BasicLayer* create(int touchPriority);
    bool init() override;
    const char* className() const override { return "BasicLayer"; }

    // Registers after the children have entered (they register first, so a child at the
    // same priority would be asked after this layer: children use a lower value).
    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine::Touch* touch) override;
    // Every touch is claimed: nothing below is reached, by a finger or by the menu focus.
    bool claimsEveryTouch() const override { return true; }
    // Takes effect at once while on the stage.
    void setTouchPriority(int priority) override;

    // The picture by name: sprite-frame cache, then texture cache, then the file. No name,
    // no sprite.
    engine::Sprite* getSprite(const std::string& name) const;

    const engine::Vec2& getWinCenter() const { return winCenter_; }
    const engine::Size& getWinSize() const { return winSize_; }
    // Window size over the 960 x 640 the pictures are drawn for.
    float getScaleFactorX() const { return scaleFactorX_; }
    float getScaleFactorY() const { return scaleFactorY_; }

protected:
    explicit BasicLayer(int touchPriority);

    engine::Vec2 winCenter_;
    engine::Size winSize_;
    float scaleFactorX_ = 1.f;
    float scaleFactorY_ = 1.f;
};
