// NullRenderer.h: the headless backend: draws nothing, counts frames. Tests inspect the
// scene graph itself rather than pixels.
#pragma once

#include "engine/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
public:
    const char* name() const override { return "null"; }
    void beginFrame(const Size& framePixels, const Rect& viewportPixels, const Size& designSize,
                    const Color4F& clear) override;
    void endFrame() override;
    unsigned framesDrawn() const { return frames_; }

private:
    unsigned frames_ = 0;
};

}  // namespace engine
