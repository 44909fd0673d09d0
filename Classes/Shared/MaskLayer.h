// MaskLayer.h: the dark overlay of the first-play tutorial: it covers the window except for
// a round hole over the control being taught, shows a hint above the hole, and lets only
// touches inside the hole through to the controls beneath.
#pragma once

#include <string>

#include "ModalLayer.h"

namespace engine {
class ClippingNode;
class DrawNode;
class LabelTTF;
}  // namespace engine

class MaskLayer : public ModalLayer {
public:
    static constexpr int kVertexCount = 1000;

    static MaskLayer* create();
    bool init() override;
    const char* className() const override { return "MaskLayer"; }

    // Cuts the hole of `radius` (design points) at `centre` (the mask's space) and puts the
    // hint 30 points above its top.
    void drawCircle(float radius, const engine::Vec2& centre);
    void setString(const std::string& text);
    // Shows or hides the dark cover and the hint; the mask stays on the stage and keeps
    // taking touches (hidden, it takes all of them).
    void setVisible(bool visible) override;
    // Claims every touch except those strictly inside the hole while the cover shows.
    bool touchBegan(engine::Touch* touch) override;

    engine::LabelTTF* getHintLabel() const { return hintLabel_; }
    engine::DrawNode* getStencilDrawing() const { return stencilDrawing_; }
    engine::LayerColor* getDarkCover() const { return darkCover_; }
    engine::ClippingNode* getClipper() const { return clipper_; }
    float getHoleRadius() const { return holeRadius_; }
    const engine::Vec2& getHoleCentre() const { return holeCentre_; }

private:
    MaskLayer() = default;
    // Puts the hint above the hole, moved in (and shrunk) so that it stays on the screen.
    void placeHint();
    static constexpr float kHintMargin = 12.f;

    // Children of the tree; the tree holds the references.
    engine::LabelTTF* hintLabel_ = nullptr;
    engine::DrawNode* stencilDrawing_ = nullptr;
    float holeRadius_ = 0.f;
    engine::Vec2 holeCentre_;
    engine::LayerColor* darkCover_ = nullptr;
    engine::ClippingNode* clipper_ = nullptr;
};
