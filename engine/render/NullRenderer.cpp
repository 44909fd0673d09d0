// NullRenderer.cpp: frame bookkeeping and optional recording, without drawing.
#include "engine/render/NullRenderer.h"

#include "engine/render/ShaderProgram.h"

namespace engine {

// Keeps the current frame's calls and clipping events in working lists and publishes them when the
// frame ends. The stencil and scissor callbacks maintain the state that submitBatch copies into
// each recorded call.
void NullRenderer::onBeginFrame(const Color4F&) {
    calls_.clear();
    stencilEvents_.clear();
    scissorActive_ = false;
    lastStencilDepth_ = 0;
}

void NullRenderer::onEndFrame() {
    // Only a recording frame replaces the published lists, so after recording is turned off the
    // last recorded frame remains readable.
    if (recording_) {
        lastCalls_.swap(calls_);
        lastStencilEvents_.swap(stencilEvents_);
    }
    calls_.clear();
    stencilEvents_.clear();
    ++frames_;
}

void NullRenderer::submitBatch(const BatchState& state, const Vertex* vertices, size_t vertexCount,
                               const uint16_t* indices, size_t indexCount) {
    if (!recording_) return;
    DrawCall call;
    call.texture = state.texture;
    call.program = state.program ? state.program->getKey() : std::string();
    call.blend = state.blend;
    call.triangles = static_cast<unsigned>(indexCount / 3);
    // Copied because the renderer clears its buffers right after this call.
    call.vertices.assign(vertices, vertices + vertexCount);
    call.indices.assign(indices, indices + indexCount);
    const auto& levels = stencilLevels();
    call.stencilDepth = static_cast<int>(levels.size());
    call.stencilWriting = !levels.empty() && levels.back().writing;
    call.scissored = scissorActive_;
    call.scissor = scissor_;
    calls_.push_back(std::move(call));
}

void NullRenderer::onStencilChanged(const std::vector<StencilLevel>& levels, bool opened) {
    if (recording_) {
        if (opened)
            stencilEvents_.push_back(levels.back().inverted ? "begin inverted" : "begin");
        else if (levels.size() < lastStencilDepth_)
            stencilEvents_.push_back("end");
        else
            stencilEvents_.push_back("use");
    }
    lastStencilDepth_ = levels.size();
}

void NullRenderer::onScissorChanged(bool active, const Rect& worldRect) {
    scissorActive_ = active;
    scissor_ = worldRect;
}

}  // namespace engine
