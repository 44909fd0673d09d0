// LayerColor.cpp: a solid rectangle the size of the layer.
#include "engine/nodes/LayerColor.h"

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"

namespace engine {
// Fills the layer's rectangle with one colour, placed by the node's transform. The create
// overloads all pass through make into the three-argument initWithColor, which splits the colour
// into a tint and an opacity. Drawing uses the displayed values, where the parents' tint and fade
// are already multiplied in. A later resize only changes the content size, which the next draw
// reads again.
LayerColor* LayerColor::create() {
    return make([](LayerColor* l) { return l->init(); });
}

LayerColor* LayerColor::create(const Color4B& color) {
    return make([&](LayerColor* l) { return l->initWithColor(color); });
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return make([&](LayerColor* l) { return l->initWithColor(color, width, height); });
}

bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color) {
    const Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    color_ = Color3B(color.r, color.g, color.b);
    opacity_ = color.a;
    // The colour fields were written directly, so the displayed values are refreshed here as for a
    // node without a parent; addChild recomputes them against the real one.
    updateDisplayedColor(Color3B::white());
    updateDisplayedOpacity(255);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width) { setContentSize(Size(width, contentSize_.height)); }
void LayerColor::changeHeight(float height) { setContentSize(Size(contentSize_.width, height)); }
void LayerColor::changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

void LayerColor::draw(Renderer* renderer, const AffineTransform& world) {
    if (!renderer) return;
    // An invisible layer costs nothing, unless it is cutting a stencil.
    if (displayedOpacity_ == 0 && !renderer->isDrawingStencil()) return;
    if (!renderer->buildsGeometry()) {
        // A colour rectangle: four corners, two triangles.
        renderer->countTriangles(nullptr, nullptr, blend_, 4, 6);
        return;
    }
    const float w = contentSize_.width, h = contentSize_.height;
    // Each corner is transformed separately, so a rotated layer stays a proper quad; the order is
    // origin, right, up, opposite.
    const Vec2 corners[4] = {world.apply({0, 0}), world.apply({w, 0}), world.apply({0, h}), world.apply({w, h})};
    renderer->drawColorRect(corners, Color4B(displayedColor_.r, displayedColor_.g, displayedColor_.b, displayedOpacity_),
                            blend_);
}

}  // namespace engine
