// Renderer.h: the drawing interface the scene graph talks to. Two backends implement it:
// NullRenderer (headless: tests and simulation, records what it is asked to draw) and the
// GL ES 2 backend of the desktop and Android hosts.
#pragma once

#include "engine/Types.h"

namespace engine {

class Renderer {
public:
    struct FrameStats {
        unsigned drawCalls = 0;
        unsigned triangles = 0;
    };

    virtual ~Renderer() = default;
    virtual const char* name() const = 0;

    // Starts a frame: the design area maps onto `viewportPixels` of a frame of
    // `framePixels`; the frame is cleared to `clear`.
    virtual void beginFrame(const Size& framePixels, const Rect& viewportPixels, const Size& designSize,
                            const Color4F& clear) = 0;
    virtual void endFrame() = 0;

    // Figures of the last finished frame.
    const FrameStats& lastFrameStats() const { return lastStats_; }

protected:
    FrameStats stats_;
    FrameStats lastStats_;
};

}  // namespace engine
