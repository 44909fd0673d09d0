// GLRenderer.h: the GL ES 2.0 backend. It needs a current GL ES 2 context (made by the host,
// or by an offscreen EGL surface in tests) from construction to destruction.
//
// Each batch of the shared batcher (see Renderer) is one glDrawElements of indexed
// triangles from a streamed vertex buffer. Textures upload on first use, programs build when
// the renderer starts and whenever their sources or bindings change. Clipping uses one
// stencil bit per level; the scissor maps design points through the show-all viewport, and
// the letterbox around the viewport keeps the clear colour.
//
// A frame clears only what it needs: the colour, unless the frame's first draw is an opaque
// picture over the whole frame (the match's and the menus' backgrounds), and never the stencil
// at the start: each clipping level clears its own bit when it opens, and only the bits of the
// open levels are ever tested.
//
// A batch is drawn with less GL work where its pixels come out the same (on by default;
// setPixelShortcuts(false) draws every batch as submitted, for comparing): fully opaque
// fragments (an opaque picture or solid colour at full opacity, drawn "over") go in with
// blending off; the textured program's batches whose vertices are all opaque white go through
// the plain textured program (no colour to multiply); and a smooth picture drawn texel for
// pixel (unscaled, unrotated, on the pixel grid) is sampled nearest; triangles that can
// sample only clear texels (a picture's transparent corners, a clear picture) are left out
// of the draw, and texel-for-pixel quads lose their clear borders, where the blend keeps the
// target under a zero fragment. None of this changes a
// batch or a figure of FrameStats.
//
// After the host recreated a lost context, contextRecreated() forgets every GL object of
// the old one: the standard programs are rebuilt at once, textures upload again when used.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class GLProgram;
class GLTexture;

class GLRenderer : public Renderer, public ShaderProgram::Linker {
public:
    GLRenderer();
    ~GLRenderer() override;
    const char* name() const override { return "gles2"; }

    void contextRecreated();
    // The whole frame as RGBA8, rows top to bottom (the frame size of the last frame begun).
    // Read it before the frame is presented.
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;
    unsigned getError() override;
    void prepareTexture(const Texture2D& texture) override;
    size_t residentTextureBytes() const override;
    // Colour clears issued since the renderer was made (frames whose first draw hid the
    // clear colour issue none).
    unsigned colourClears() const { return colourClears_; }
    // Whether batches may be drawn with the pixel-preserving shortcuts above (default true).
    void setPixelShortcuts(bool on) { pixelShortcuts_ = on; }

    // ShaderProgram::Linker
    bool link(ShaderProgram& program) override;
    void updateUniforms(ShaderProgram& program) override;

protected:
    void onBeginFrame(const Color4F& clear) override;
    void onEndFrame() override;
    void submitBatch(const BatchState& state, const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                     size_t indexCount) override;
    void onStencilChanged(const std::vector<StencilLevel>& levels, bool opened) override;
    void onScissorChanged(bool active, const Rect& worldRect) override;

private:
    void createContextObjects();
    void resetStateCache();
    GLProgram* useProgram(const ShaderProgram* program);
    // The frame's colour clear, done before its first GL draw, clipping or scissor change,
    // and left out when the frame's first draw covers it opaquely.
    void resolveClear();
    // Whether every triangle of the batch lays `texture`'s texels on the frame's pixels one
    // for one (unscaled, unrotated, texel centres on pixel centres, mirroring allowed).
    bool drawsTexelForPixel(const Texture2D& texture, const Vertex* vertices, size_t vertexCount,
                            const uint16_t* indices, size_t indexCount) const;
    // How design points land on the frame's pixels and texture coordinates on a texture's
    // texels.
    struct TexelGrid {
        bool valid = false;
        float originX = 0.f, originY = 0.f, scaleX = 1.f, scaleY = 1.f;
        float texelsWide = 1.f, texelsHigh = 1.f;
        // Whether the triangle lays texels on pixels one for one; `dirs` gets the direction of
        // the texels along x and y (+1, -1, or 0 where the triangle has no extent).
        bool texelForPixel(const Vertex* const corners[3], float dirs[2]) const;
    };
    TexelGrid texelGrid(const Texture2D& texture) const;
    // The batch's vertices with the clear borders of its texel-for-pixel quads cut off (the
    // given vertices when there is nothing to cut).
    const Vertex* withClearBordersTrimmed(const Texture2D& texture, GLTexture& uploaded, const Vertex* vertices,
                                          size_t vertexCount, const uint16_t* indices, size_t indexCount);
    // The batch's indices without the triangles that sample only clear texels of `texture`
    // (the given indices when none is left out); `indexCount` becomes the count returned.
    const uint16_t* withoutClearTriangles(const Texture2D& texture, GLTexture& uploaded, const Vertex* vertices,
                                          size_t vertexCount, const uint16_t* indices, size_t& indexCount);

    std::shared_ptr<bool> life_;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLuint whiteTexture_ = 0;
    GLint maxTextureSize_ = 2048;
    const ShaderProgram* texturedProgram_ = nullptr;
    const ShaderProgram* plainTexturedProgram_ = nullptr;
    const ShaderProgram* colorProgram_ = nullptr;
    const ShaderProgram* alphaTestProgram_ = nullptr;

    float projection_[16] = {};
    unsigned frameSerial_ = 0;
    // Programs left to build as the second frame begins.
    bool programsPending_ = false;
    // Alpha test of the stencil being drawn; below 0 when none.
    float alphaTest_ = -1.f;
    bool clearPending_ = false;
    unsigned colourClears_ = 0;
    Color4F clearColor_;

    // What is bound now, so unchanged state is not sent again.
    GLuint boundProgram_ = 0;
    GLuint boundTexture_ = 0;
    BlendFunc boundBlend_;
    bool blendKnown_ = false;
    bool blendOn_ = true;
    bool pixelShortcuts_ = true;
    std::vector<uint16_t> keptIndices_;
    std::vector<Vertex> trimmedVertices_;
};

}  // namespace engine
