// NullRenderer.cpp: frame bookkeeping without drawing.
#include "engine/NullRenderer.h"

namespace engine {

void NullRenderer::beginFrame(const Size&, const Rect&, const Size&, const Color4F&) { stats_ = {}; }

void NullRenderer::endFrame() {
    lastStats_ = stats_;
    ++frames_;
}

}  // namespace engine
