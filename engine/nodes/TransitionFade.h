// TransitionFade.h: the scene change through a colour (black by default): the outgoing
// scene fades out during the first half, the incoming scene fades in during the second.
#pragma once

#include "engine/nodes/TransitionScene.h"
#include "engine/core/Types.h"

namespace engine {

class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float seconds, Scene* inScene, const Color3B& color = Color3B::black());
    const char* className() const override { return "TransitionFade"; }
    // The cover's opacity now (0..255): rises to full at the middle, falls to 0 at the end.
    uint8_t coverOpacity() const;
    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;

private:
    Color3B color_;
};

}  // namespace engine
