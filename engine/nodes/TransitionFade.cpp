// TransitionFade.cpp: which scene shows when, and how dark the cover is.
#include "engine/nodes/TransitionFade.h"

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

// Shows one of the two scenes at a time under a window-sized colour rectangle whose opacity
// follows the transition's progress. Scene choice and opacity both turn at progress 0.5, so the
// swap happens while the cover is full.
TransitionFade* TransitionFade::create(float seconds, Scene* inScene, const Color3B& color) {
    auto* t = new TransitionFade();
    if (!t->initWithDuration(seconds, inScene)) {
        delete t;
        return nullptr;
    }
    t->color_ = color;
    t->autorelease();
    return t;
}

uint8_t TransitionFade::coverOpacity() const {
    const float p = progress();
    const float a = p < 0.5f ? p * 2.f : (1.f - p) * 2.f;
    // Adding 0.5 makes the cast round to nearest: progress 0.25 gives 127.5, which becomes 128.
    return static_cast<uint8_t>(a * 255.f + 0.5f);
}

void TransitionFade::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    Scene* shown = progress() < 0.5f ? outScene_ : inScene_;
    if (shown) shown->visit(renderer, parentTransform);
    const uint8_t opacity = coverOpacity();
    if (!renderer || opacity == 0) return;
    const Size win = Director::getInstance()->getWinSize();
    renderer->drawColorRect(Rect(0.f, 0.f, win.width, win.height), Color4B(color_.r, color_.g, color_.b, opacity));
}

}  // namespace engine
