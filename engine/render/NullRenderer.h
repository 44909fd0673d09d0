// NullRenderer.h: the headless backend: draws nothing, counts the draw calls a GL backend
// would issue (the batching is shared, see Renderer) and, when asked, records each call so
// tests can look at what would have been drawn where. Only a recording frame builds vertex
// data; the others are counted from the draws' states and sizes alone.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
public:
    // One draw call as the GL backend would issue it.
    struct DrawCall {
        const Texture2D* texture = nullptr;
        std::string program;  // the program's cache key, "" for none
        BlendFunc blend;
        unsigned triangles = 0;
        std::vector<Vertex> vertices;  // world positions, in submission order
        std::vector<uint16_t> indices;
        int stencilDepth = 0;          // clipping levels active
        bool stencilWriting = false;   // drawn into the stencil, not onto the screen
        bool scissored = false;
        Rect scissor;                  // design points, when scissored
    };

    // Not recording, it asks the nodes for no vertex data: the frame is counted, not built.
    NullRenderer() { setBuildsGeometry(false); }
    const char* name() const override { return "null"; }
    unsigned framesDrawn() const { return frames_; }

    // Recording keeps the calls of the frame in progress and of the last finished frame.
    // Recording builds the frames' geometry (from the next batch on).
    void setRecording(bool on) {
        recording_ = on;
        setBuildsGeometry(on);
    }
    bool isRecording() const { return recording_; }
    const std::vector<DrawCall>& lastFrameCalls() const { return lastCalls_; }
    // Clipping changes of the last frame, as "begin inverted", "begin", "use", "end".
    const std::vector<std::string>& lastFrameStencilEvents() const { return lastStencilEvents_; }

protected:
    void onBeginFrame(const Color4F& clear) override;
    void onEndFrame() override;
    void submitBatch(const BatchState& state, const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                     size_t indexCount) override;
    void onStencilChanged(const std::vector<StencilLevel>& levels, bool opened) override;
    void onScissorChanged(bool active, const Rect& worldRect) override;

private:
    unsigned frames_ = 0;
    bool recording_ = false;
    bool scissorActive_ = false;
    Rect scissor_;
    size_t lastStencilDepth_ = 0;
    std::vector<DrawCall> calls_, lastCalls_;
    std::vector<std::string> stencilEvents_, lastStencilEvents_;
};

}  // namespace engine
