// MaskLayer.cpp: the tutorial's dark cover with its hole.
#include "MaskLayer.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <portable_math.h>

#include "engine/nodes/ClippingNode.h"
#include "engine/core/Director.h"
#include "engine/nodes/DrawNode.h"
#include "engine/ui/LabelTTF.h"
#include "engine/input/Touch.h"

using namespace engine;

namespace {
// One full turn in kVertexCount steps (2 pi / 1000).
constexpr float kStepRadians = 0.0062831854f;
}  // namespace

MaskLayer* MaskLayer::create() {
    return engine::initAutoreleased(new MaskLayer(), &MaskLayer::init);
}

bool MaskLayer::init() {
    if (!ModalLayer::init()) return false;
    hintLabel_ = LabelTTF::create("LEFT", "", 30);
    addChild(hintLabel_, 10);
    stencilDrawing_ = DrawNode::create();
    holeRadius_ = 0.f;
    holeCentre_ = Vec2();
    darkCover_ = LayerColor::create(Color4B(0, 0, 0, 190));

    Node* stencil = Node::create();
    stencil->setPosition(Vec2(0.f, 0.f));
    stencil->addChild(stencilDrawing_);
    clipper_ = ClippingNode::create(stencil);
    clipper_->setInverted(true);
    // Above 1: no alpha test, the transparent polygon cuts as a whole.
    clipper_->setAlphaThreshold(1000.5f);
    clipper_->addChild(darkCover_);
    addChild(clipper_, 1);
    return true;
}

void MaskLayer::drawCircle(float radius, const Vec2& centre) {
    holeRadius_ = radius;
    holeCentre_ = centre;
    std::vector<Vec2> vertices(kVertexCount);
    for (int i = 0; i < kVertexCount; ++i) {
        const float angle = static_cast<float>(i) * kStepRadians;
        vertices[static_cast<size_t>(i)] = centre + Vec2(pmath::cos(angle), pmath::sin(angle)) * radius;
    }
    stencilDrawing_->clear();
    const Color4F clear(0.f, 0.f, 0.f, 0.f);
    stencilDrawing_->drawPolygon(vertices.data(), kVertexCount, clear, 0.f, clear);
    placeHint();
}

void MaskLayer::setString(const std::string& text) {
    hintLabel_->setString(text);
    placeHint();
}

void MaskLayer::placeHint() {
    // Above the hole, but wholly on the screen: a hole near an edge (the pad's arrows, the
    // power button) would otherwise cut a long hint off; one wider than the screen shrinks.
    const float screen = engine::Director::getInstance()->getWinSize().width;
    const float width = hintLabel_->getContentSize().width;
    const float room = screen - 2.f * kHintMargin;
    const float scale = width > room && width > 0.f ? room / width : 1.f;
    hintLabel_->setScale(scale);
    const float half = width * scale / 2.f;
    const float x = std::min(std::max(holeCentre_.x, kHintMargin + half), screen - kHintMargin - half);
    hintLabel_->setPosition(Vec2(x, holeCentre_.y + holeRadius_ + 30.f));
}

void MaskLayer::setVisible(bool visible) {
    // Before init has built the pieces there is nothing to show or hide.
    if (darkCover_) darkCover_->setVisible(visible);
    if (hintLabel_) hintLabel_->setVisible(visible);
}

bool MaskLayer::touchBegan(Touch* touch) {
    if (!darkCover_->isVisible()) return true;
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    return local.distance(holeCentre_) >= holeRadius_;
}
