// HelpLayer.h: the help overlay of the main menu: a dark cover and the help picture popping
// up; the next touch anywhere closes it. Every touch is claimed while it is shown.
#pragma once

#include "Shared/ModalLayer.h"

namespace engine {
class LayerColor;
class Sprite;
}  // namespace engine

class HelpLayer : public ModalLayer {
public:
    static constexpr float kOpenSeconds = 0.5f;
    static constexpr float kCloseSeconds = 0.2f;

    static HelpLayer* create();
    bool init() override;
    const char* className() const override { return "HelpLayer"; }

    bool touchBegan(engine::Touch* touch) override;

    bool isClosing() const { return closing_; }
    engine::Sprite* getPicture() const { return picture_; }
    engine::LayerColor* getCover() const { return cover_; }

protected:
    HelpLayer() = default;

private:
    bool closing_ = false;
    engine::Sprite* picture_ = nullptr;
    engine::LayerColor* cover_ = nullptr;
};
