// Renderer.h: the drawing interface the scene graph talks to. Two backends implement it:
// NullRenderer (headless: tests and simulation, counts and optionally records what it is
// asked to draw) and GLRenderer, the GL ES 2 backend of the desktop and Android hosts.
//
// Nodes submit geometry already in world design points: textured quads (sprites, label
// glyphs) and indexed triangles (colour layers, streaks, draw nodes, progress pieces). This
// base class owns the batching, so both backends count draw calls the same way: consecutive
// submissions with the same texture, program and blend function join one batch, and a
// batch goes to the backend (one draw call) when the state changes, a clipping or scissor
// change comes, the vertex buffer is full, or the frame ends. A solid-colour draw that follows
// pictures of a texture with a white spot (Texture2D::setSolidTexel) joins their batch,
// sampling the white spot with the textured program, so a colour layer between the pictures
// of one atlas costs no draw call of its own. Two more rules keep state changes away where the
// pixels allow it, for the plain textured and colour programs: quads whose vertex colours are
// all zero (a picture faded out) are dropped unless a stencil is being drawn, and an additive
// draw that follows an "over" batch of the same picture, in a frame cleared opaque, joins it
// as a premultiplied draw with zero alpha, which adds the same colour.
//
// Counting without geometry: a backend that shows nothing and records nothing (the null
// backend when it is not recording) asks for no vertex data. Nodes then submit through
// countQuads / countTriangles (what they would draw, without positions), the batcher keeps
// only the sizes of its open batch, and every figure of FrameStats comes out exactly as it
// does with geometry: the figures depend on the draws' states, sizes and colours, never on
// where they are.
//
// Colours in vertices are premultiplied by their alpha, as the textures are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Types.h"

namespace engine {

class ShaderProgram;
class Texture2D;

// One vertex: world position in design points, premultiplied colour, texture coordinate
// (0..1, t growing downwards through the picture).
struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;
};

// A textured rectangle's four corners; drawn as the triangles (bl, br, tl) and (tl, br, tr).
struct Quad {
    Vertex bl, br, tl, tr;
};

class Renderer {
public:
    // What one frame asked of the backend.
    struct FrameStats {
        unsigned drawCalls = 0;
        unsigned triangles = 0;
        unsigned vertices = 0;
        // Draw calls whose texture differs from the previous draw call's (the frame's first
        // textured call counts).
        unsigned textureSwitches = 0;
        // Draws the nodes handed in (quads or triangles): the draw calls the frame would cost
        // with no batching at all.
        unsigned submissions = 0;
    };

    // A batch's draw state; textures and programs are compared by identity.
    struct BatchState {
        const Texture2D* texture = nullptr;  // null: untextured
        const ShaderProgram* program = nullptr;
        BlendFunc blend;
        bool operator==(const BatchState& o) const {
            return texture == o.texture && program == o.program && blend == o.blend;
        }
        bool operator!=(const BatchState& o) const { return !(*this == o); }
    };

    // What one clipping level does to the draws under it.
    struct StencilLevel {
        bool inverted = false;
        float alphaThreshold = 1.f;  // >= 1: no alpha test, every stencil fragment cuts
        bool writing = true;         // true while the stencil itself is being drawn
    };

    // Levels of nested clipping the stencil buffer holds (one bit each).
    static constexpr int kMaxStencilDepth = 8;
    // Vertices in one batch (16-bit indices).
    static constexpr size_t kMaxBatchVertices = 65535;

    Renderer();
    virtual ~Renderer();
    virtual const char* name() const = 0;

    // Starts a frame: the design area maps onto `viewportPixels` of a frame of
    // `framePixels`; the frame is cleared to `clear`.
    void beginFrame(const Size& framePixels, const Rect& viewportPixels, const Size& designSize,
                    const Color4F& clear);
    // Sends the last batch and closes the frame's figures.
    void endFrame();

    // `count` quads with one texture, program and blend function.
    void drawQuads(const Texture2D* texture, const ShaderProgram* program, const BlendFunc& blend,
                   const Quad* quads, size_t count);
    // Indexed triangles (three indices each, into `vertices`); untextured when texture is null.
    void drawTriangles(const Texture2D* texture, const ShaderProgram* program, const BlendFunc& blend,
                       const Vertex* vertices, size_t vertexCount, const uint16_t* indices, size_t indexCount);
    // Whether this frame's draws need their vertex data (positions, texture coordinates). When
    // false, nodes may submit through countQuads / countTriangles instead, and are not asked
    // for world transforms: the frame's figures come out the same.
    bool buildsGeometry() const { return buildsGeometry_; }
    // `count` quads of one colour (premultiplied, as in vertices), counted as drawQuads of
    // such quads would count them.
    void countQuads(const Texture2D* texture, const ShaderProgram* program, const BlendFunc& blend,
                    const Color4B& color, size_t count) {
        // The common case inline: a visible picture that joins the open batch, which no rule
        // of the batcher can change (see countQuadsSlowly for the rest).
        if (!buildsGeometry_ && batchIndices_ > 0 && (color.r | color.g | color.b | color.a) &&
            texture == batchState_.texture && program == batchState_.program && blend == batchState_.blend &&
            !(blend == BlendFunc::additive()) && count <= (kMaxBatchVertices - batchVertices_) / 4) {
            ++stats_.submissions;
            batchVertices_ += count * 4;
            batchIndices_ += count * 6;
            return;
        }
        countQuadsSlowly(texture, program, blend, color, count);
    }
    // Triangles counted as drawTriangles of `vertexCount` vertices and `indexCount` indices
    // would count them.
    void countTriangles(const Texture2D* texture, const ShaderProgram* program, const BlendFunc& blend,
                        size_t vertexCount, size_t indexCount);
    // A solid rectangle given by its world corners (bl, br, tl, tr); `color` has straight alpha.
    void drawColorRect(const Vec2 corners[4], const Color4B& color,
                       const BlendFunc& blend = BlendFunc::alphaPremultiplied());
    void drawColorRect(const Rect& worldRect, const Color4B& color,
                       const BlendFunc& blend = BlendFunc::alphaPremultiplied());

    // Clipping through the stencil buffer: beginStencil, then the stencil's draws (they only
    // mark the stencil), useStencil, then the clipped draws, then endStencil. Inverted
    // clipping shows the content everywhere except where the stencil was drawn. With an
    // alpha threshold below 1, only stencil fragments whose alpha exceeds it cut. Returns
    // false (and clips nothing) when the stencil buffer is out of levels; then useStencil and
    // endStencil must not be called.
    bool beginStencil(bool inverted, float alphaThreshold);
    void useStencil();
    void endStencil();
    int stencilDepth() const { return static_cast<int>(stencil_.size()); }
    // True between beginStencil and useStencil: draws mark the stencil, even transparent ones.
    bool isDrawingStencil() const { return !stencil_.empty() && stencil_.back().writing; }

    // Restricts drawing to a world rectangle (design points), intersected with the current
    // one; pops restore the previous rectangle.
    void pushScissor(const Rect& worldRect);
    void popScissor();
    bool isScissorActive() const { return !scissors_.empty(); }
    const Rect& currentScissor() const { return scissors_.back(); }

    // A colour with straight alpha as vertices carry it: premultiplied.
    static Color4B premultiply(const Color3B& color, uint8_t opacity) {
        return Color4B(static_cast<uint8_t>(color.r * opacity / 255), static_cast<uint8_t>(color.g * opacity / 255),
                       static_cast<uint8_t>(color.b * opacity / 255), opacity);
    }
    static Color4B premultiply(const Color4B& color);
    // Places quads built in a node's own space into the world and gives them one colour
    // (the labels' glyph quads); `out` is resized to match and reused frame after frame.
    static void placeQuads(const std::vector<Quad>& local, const AffineTransform& world, const Color4B& color,
                           std::vector<Quad>& out);

    // The backend's pending error code, cleared by reading it (0: none). The GL backend
    // answers with glGetError; callers that check the graphics state after a program
    // switch use this rather than calling GL themselves.
    virtual unsigned getError() { return 0; }

    // Makes the texture ready to draw now rather than at its first draw (the GL backend
    // uploads it), so a loading screen can spread the uploads over its steps. Not during a
    // frame's drawing.
    virtual void prepareTexture(const Texture2D& texture) { (void)texture; }

    // Bytes of texture pixels the backend holds now: what the GL backend has uploaded; for
    // the null backend, the decoded pixels in memory.
    virtual size_t residentTextureBytes() const;

    // Whether the frame's first draw is an opaque picture over the whole frame, drawn over
    // what was there (no stencil, no scissor): then none of the clear colour can show, and a
    // backend need not clear colour at all. Known from the first draw on (drawn with geometry).
    bool isFrameCoveredByFirstDraw() const { return coveredByFirstDraw_; }

    // Figures of the last finished frame, and of the frame in progress.
    const FrameStats& lastFrameStats() const { return lastStats_; }
    const FrameStats& currentFrameStats() const { return stats_; }
    const Size& designSize() const { return designSize_; }
    const Rect& viewportPixels() const { return viewport_; }
    const Size& framePixels() const { return frame_; }

protected:
    // Backend hooks. A batch arrives once per draw call; its vertex and index arrays are
    // valid only during the call.
    virtual void onBeginFrame(const Color4F& clear) = 0;
    virtual void onEndFrame() = 0;
    virtual void submitBatch(const BatchState& state, const Vertex* vertices, size_t vertexCount,
                             const uint16_t* indices, size_t indexCount) = 0;
    // The clipping levels changed: `levels` is the whole stack after the change (empty: no
    // clipping). `opened` is true when the top level has just been started, so its bit
    // needs clearing before the stencil draws.
    virtual void onStencilChanged(const std::vector<StencilLevel>& levels, bool opened) = 0;
    // The scissor changed: `active` false means none; `worldRect` in design points.
    virtual void onScissorChanged(bool active, const Rect& worldRect) = 0;

    // Sends the batch under construction, if any.
    void flush();
    // A backend that needs no vertex data turns geometry off; the change holds from the next
    // batch on (at once when no batch is open).
    void setBuildsGeometry(bool on);
    const std::vector<StencilLevel>& stencilLevels() const { return stencil_; }

    FrameStats stats_;
    FrameStats lastStats_;

private:
    bool prepareBatch(const BatchState& state, size_t vertexCount);
    bool coversFrame(const Texture2D* texture, const ShaderProgram* program, const BlendFunc& blend, const Quad& q);
    void countQuadsSlowly(const Texture2D* texture, const ShaderProgram* program, const BlendFunc& blend,
                          const Color4B& color, size_t count);
    bool multipliesVertexColor(const ShaderProgram* program);
    // Whether quads whose colours are all zero may be dropped (they would change no pixel).
    bool dropsColorless(const ShaderProgram* program, const BlendFunc& blend);
    static bool allColorless(const Vertex* vertices, size_t count);
    // The shared steps of drawQuads and countQuads: which blend the quads go in with (or
    // false when they draw nothing), then the batches they fill; `quads` null when counting.
    bool admitQuads(const Texture2D* texture, const ShaderProgram* program, const BlendFunc& blend, bool colorless,
                    BlendFunc& used, bool& addAsOver);
    void addQuads(const Texture2D* texture, const ShaderProgram* program, const BlendFunc& used, bool addAsOver,
                  const Quad* quads, size_t count);
    // The shared steps of drawTriangles and countTriangles; `vertices` and `indices` null when
    // counting. False when nothing was added.
    bool addTriangles(const Texture2D* texture, const ShaderProgram* program, const BlendFunc& blend,
                      const Vertex* vertices, size_t vertexCount, const uint16_t* indices, size_t indexCount);
    bool additiveAsOver(const Texture2D* texture, const ShaderProgram* program, const BlendFunc& blend);
    // Zero alpha for the batch's vertices from `first` on.
    void zeroAlpha(size_t first);
    // Whether an untextured draw can go into the open batch through its texture's white spot.
    bool joinsBatchAsSolid(const ShaderProgram* program, const BlendFunc& blend);
    const ShaderProgram* colorProgram();

    Size frame_;
    Rect viewport_;
    Size designSize_;
    BatchState batchState_;
    const Texture2D* lastDrawnTexture_ = nullptr;  // of the frame's previous draw call
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
    // Sizes of the open batch; with geometry they equal the sizes of vertices_ and indices_.
    size_t batchVertices_ = 0;
    size_t batchIndices_ = 0;
    bool buildsGeometry_ = true;
    bool wantsGeometry_ = true;
    std::vector<StencilLevel> stencil_;
    std::vector<Rect> scissors_;
    const ShaderProgram* colorProgram_ = nullptr;
    const ShaderProgram* texturedProgram_ = nullptr;
    bool opaqueFrame_ = true;
    bool coveredByFirstDraw_ = false;
};

}  // namespace engine
