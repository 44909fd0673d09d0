// GLRenderer.cpp: batches to draw calls, clipping to stencil bits, the letterbox viewport.
//
// Index: construction and context objects; frames; batches; clipping and scissor;
// programs (the Linker side); read-back.
#include "engine/render/gl/GLRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/gl/GLProgram.h"
#include "engine/render/gl/GLTexture.h"
#include "engine/core/Log.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/Texture2D.h"

namespace engine {

static_assert(sizeof(Vertex) == 20, "the vertex layout below assumes packed 20-byte vertices");

// --- construction and context objects -----------------------------------------------------

GLRenderer::GLRenderer() : life_(std::make_shared<bool>(true)) {
    ShaderCache* cache = ShaderCache::getInstance();
    texturedProgram_ = cache->getProgram(ShaderCache::kPositionTextureColor);
    plainTexturedProgram_ = cache->getProgram(ShaderCache::kPositionTexture);
    colorProgram_ = cache->getProgram(ShaderCache::kPositionColor);
    alphaTestProgram_ = cache->getProgram(ShaderCache::kPositionTextureColorAlphaTest);
    ShaderProgram::setLinker(this);
    createContextObjects();
    // The program of pictures is built now: the first frame (a loading screen) draws with
    // it. The others, the grey one included, are built as the second frame begins, once the
    // first is on the screen, and so still before any screen that uses them.
    if (ShaderProgram* pictures = cache->getProgram(ShaderCache::kPositionTextureColor)) {
        if (!pictures->link()) logError("GLRenderer: cannot build %s", ShaderCache::kPositionTextureColor);
        pictures->updateUniforms();
    }
    programsPending_ = true;
}

GLRenderer::~GLRenderer() {
    if (ShaderProgram::linker() == this) ShaderProgram::setLinker(nullptr);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteTextures(1, &whiteTexture_);
    // Textures and programs built by this renderer stop touching GL when they go.
    *life_ = false;
}

void GLRenderer::createContextObjects() {
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    // Untextured draws sample this, so one program layout serves every batch.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    resetStateCache();
}

void GLRenderer::contextRecreated() {
    // The old context took its objects with it: forget them without deleting.
    *life_ = false;
    life_ = std::make_shared<bool>(true);
    createContextObjects();
    ShaderCache::getInstance()->reloadDefaultShaders();
    // Programs added by the game, not only the standard ones, must work in the new context.
    ShaderCache::getInstance()->linkAll();
}

void GLRenderer::resetStateCache() {
    boundProgram_ = 0;
    boundTexture_ = 0;
    blendKnown_ = false;
}

size_t GLRenderer::residentTextureBytes() const { return GLTexture::bytesResident(); }

unsigned GLRenderer::getError() { return glGetError(); }

// --- frames ---------------------------------------------------------------------------------

void GLRenderer::onBeginFrame(const Color4F& clear) {
    ++frameSerial_;
    if (programsPending_ && frameSerial_ > 1) {
        programsPending_ = false;
        ShaderCache::getInstance()->linkPending();
    }
    // The host may have touched any state between frames.
    resetStateCache();
    alphaTest_ = -1.f;
    const Size& frame = framePixels();
    glViewport(0, 0, static_cast<GLsizei>(frame.width), static_cast<GLsizei>(frame.height));
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_DEPTH_TEST);
    // Mirrored nodes turn their triangles over; both sides must draw.
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    clearColor_ = clear;
    clearPending_ = true;

    const Rect& vp = viewportPixels();
    glViewport(static_cast<GLint>(std::lround(vp.origin.x)), static_cast<GLint>(std::lround(vp.origin.y)),
               static_cast<GLsizei>(std::lround(vp.size.width)), static_cast<GLsizei>(std::lround(vp.size.height)));
    glEnable(GL_BLEND);
    blendOn_ = true;

    // Design points to clip space, column-major.
    const Size& design = designSize();
    const float w = design.width > 0.f ? design.width : 1.f;
    const float h = design.height > 0.f ? design.height : 1.f;
    std::fill(std::begin(projection_), std::end(projection_), 0.f);
    projection_[0] = 2.f / w;
    projection_[5] = 2.f / h;
    projection_[10] = -1.f;
    projection_[12] = -1.f;
    projection_[13] = -1.f;
    projection_[15] = 1.f;

    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(ShaderProgram::kAttribPosition);
    glEnableVertexAttribArray(ShaderProgram::kAttribColor);
    glEnableVertexAttribArray(ShaderProgram::kAttribTexCoord);
    glVertexAttribPointer(ShaderProgram::kAttribPosition, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glVertexAttribPointer(ShaderProgram::kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glVertexAttribPointer(ShaderProgram::kAttribTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, texCoord)));
    glActiveTexture(GL_TEXTURE0);
}

void GLRenderer::resolveClear() {
    if (!clearPending_) return;
    clearPending_ = false;
    if (isFrameCoveredByFirstDraw()) return;
    // Over the whole frame, letterbox included: nothing clips at the frame's first GL work.
    glClearColor(clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    glClear(GL_COLOR_BUFFER_BIT);
    ++colourClears_;
}

void GLRenderer::onEndFrame() {
    resolveClear();
    // Whatever draws after the frame finds blending as a frame starts with it.
    if (!blendOn_) {
        glEnable(GL_BLEND);
        blendOn_ = true;
    }
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// --- batches --------------------------------------------------------------------------------

GLProgram* GLRenderer::useProgram(const ShaderProgram* program) {
    if (!program) return nullptr;
    bool rebuilt = false;
    GLProgram* built = GLProgram::get(*program, life_, rebuilt);
    if (rebuilt) boundProgram_ = 0;
    if (!built || !built->name()) return nullptr;
    if (built->name() != boundProgram_) {
        glUseProgram(built->name());
        boundProgram_ = built->name();
    }
    if (built->projectionSerial != frameSerial_ && built->projectionLocation() >= 0) {
        glUniformMatrix4fv(built->projectionLocation(), 1, GL_FALSE, projection_);
        built->projectionSerial = frameSerial_;
    }
    return built;
}

void GLRenderer::prepareTexture(const Texture2D& texture) {
    bool uploaded = false;
    const GLuint name = GLTexture::nameFor(texture, life_, maxTextureSize_, uploaded);
    // An upload leaves the new texture bound.
    if (uploaded) boundTexture_ = name;
}

namespace {

bool allOpaque(const Vertex* vertices, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (vertices[i].color.a != 255) return false;
    return true;
}

bool allWhite(const Vertex* vertices, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const Color4B& c = vertices[i].color;
        if ((c.r & c.g & c.b & c.a) != 255) return false;
    }
    return true;
}

}  // namespace

GLRenderer::TexelGrid GLRenderer::texelGrid(const Texture2D& texture) const {
    TexelGrid g;
    const Rect& vp = viewportPixels();
    const Size& design = designSize();
    if (design.width <= 0.f || design.height <= 0.f) return g;
    g.originX = static_cast<float>(std::lround(vp.origin.x));
    g.originY = static_cast<float>(std::lround(vp.origin.y));
    g.scaleX = static_cast<float>(std::lround(vp.size.width)) / design.width;
    g.scaleY = static_cast<float>(std::lround(vp.size.height)) / design.height;
    g.texelsWide = static_cast<float>(texture.getPixelsWide());
    g.texelsHigh = static_cast<float>(texture.getPixelsHigh());
    g.valid = g.scaleX > 0.f && g.scaleY > 0.f;
    return g;
}

bool GLRenderer::TexelGrid::texelForPixel(const Vertex* const corners[3], float dirs[2]) const {
    // Where a triangle's texel coordinates are its pixel coordinates, mirrored or not, moved by
    // whole texels, every pixel centre samples a texel centre: linear filtering weighs that
    // texel alone. Checked at the three corners, which settles the whole triangle (both are
    // interpolated linearly); a small tolerance covers the rounding of float coordinates.
    constexpr float kTolerance = 1e-3f;
    if (!valid) return false;
    Vec2 p[3], t[3];
    for (int k = 0; k < 3; ++k) {
        p[k] = Vec2(originX + corners[k]->position.x * scaleX, originY + corners[k]->position.y * scaleY);
        t[k] = Vec2(corners[k]->texCoord.x * texelsWide, corners[k]->texCoord.y * texelsHigh);
    }
    // Each axis: its direction (+1 or -1) from the corners furthest apart along it, then a
    // whole-texel offset that every corner must keep.
    for (int axis = 0; axis < 2; ++axis) {
        auto pa = [&](int k) { return axis == 0 ? p[k].x : p[k].y; };
        auto ta = [&](int k) { return axis == 0 ? t[k].x : t[k].y; };
        int from = 0, to = 1;
        for (int a = 0; a < 3; ++a)
            for (int b = a + 1; b < 3; ++b)
                if (std::fabs(pa(b) - pa(a)) > std::fabs(pa(to) - pa(from))) from = a, to = b;
        const float span = pa(to) - pa(from);
        // A triangle without width or height covers no pixel centre.
        if (std::fabs(span) < kTolerance) {
            dirs[axis] = 0.f;
            continue;
        }
        dirs[axis] = (ta(to) - ta(from)) * span > 0.f ? 1.f : -1.f;
        const float offset = std::round(ta(0) - dirs[axis] * pa(0));
        for (int k = 0; k < 3; ++k)
            if (std::fabs(ta(k) - (dirs[axis] * pa(k) + offset)) > kTolerance) return false;
    }
    return true;
}

bool GLRenderer::drawsTexelForPixel(const Texture2D& texture, const Vertex* vertices, size_t vertexCount,
                                    const uint16_t* indices, size_t indexCount) const {
    const TexelGrid grid = texelGrid(texture);
    for (size_t i = 0; i + 2 < indexCount; i += 3) {
        const Vertex* corners[3];
        for (int k = 0; k < 3; ++k) {
            if (indices[i + k] >= vertexCount) return false;
            corners[k] = &vertices[indices[i + k]];
        }
        float dirs[2];
        if (!grid.texelForPixel(corners, dirs)) return false;
    }
    return true;
}

const Vertex* GLRenderer::withClearBordersTrimmed(const Texture2D& texture, GLTexture& uploaded,
                                                  const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                                                  size_t indexCount) {
    // Quads as the batcher lays them out (corners b, b+1, b+2, b+3 as bl, br, tl, tr; indices
    // b, b+1, b+2, b+2, b+1, b+3) drawn texel for pixel shrink to the texels that are not
    // clear, with one clear texel around them: the pixels left out sampled clear texel centres
    // only, which changed nothing.
    const TexelGrid grid = texelGrid(texture);
    if (!grid.valid) return vertices;
    const int maxX = texture.getPixelsWide() - 1, maxY = texture.getPixelsHigh() - 1;
    bool copied = false;
    for (size_t i = 0, step = 6; i + 5 < indexCount; i += step) {
        const uint16_t b = indices[i];
        // Not a quad: look for the next one a triangle on.
        step = static_cast<size_t>(b) + 3 < vertexCount && indices[i + 1] == b + 1 && indices[i + 2] == b + 2 &&
                       indices[i + 3] == b + 2 && indices[i + 4] == b + 1 && indices[i + 5] == b + 3
                   ? 6
                   : 3;
        if (step == 3) continue;
        const Vertex* first[3] = {&vertices[b], &vertices[b + 1], &vertices[b + 2]};
        const Vertex* second[3] = {&vertices[b + 2], &vertices[b + 1], &vertices[b + 3]};
        float dirs[2], secondDirs[2];
        if (!grid.texelForPixel(first, dirs) || !grid.texelForPixel(second, secondDirs)) continue;
        if (dirs[0] == 0.f || dirs[1] == 0.f) continue;
        // The quad's texels (edges in texel units), then the bounds of the ones not clear.
        float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
        for (int k = 0; k < 4; ++k) {
            const Vec2& t = vertices[b + k].texCoord;
            lo[0] = std::min(lo[0], t.x * grid.texelsWide), hi[0] = std::max(hi[0], t.x * grid.texelsWide);
            lo[1] = std::min(lo[1], t.y * grid.texelsHigh), hi[1] = std::max(hi[1], t.y * grid.texelsHigh);
        }
        const int x0 = std::max(0, static_cast<int>(std::floor(lo[0]))), y0 = std::max(0, static_cast<int>(std::floor(lo[1])));
        const int x1 = std::min(maxX, static_cast<int>(std::ceil(hi[0])) - 1);
        const int y1 = std::min(maxY, static_cast<int>(std::ceil(hi[1])) - 1);
        if (x0 > x1 || y0 > y1) continue;
        int bounds[4];
        if (!uploaded.visibleBounds(texture, x0, y0, x1, y1, bounds)) continue;  // all clear: left to the next step
        const float keepLo[2] = {static_cast<float>(bounds[0] - 1), static_cast<float>(bounds[1] - 1)};
        const float keepHi[2] = {static_cast<float>(bounds[2] + 2), static_cast<float>(bounds[3] + 2)};
        if (keepLo[0] <= lo[0] && keepLo[1] <= lo[1] && keepHi[0] >= hi[0] && keepHi[1] >= hi[1]) continue;
        if (!copied) {
            trimmedVertices_.assign(vertices, vertices + vertexCount);
            copied = true;
        }
        for (int k = 0; k < 4; ++k) {
            Vertex& v = trimmedVertices_[b + k];
            const float tx = v.texCoord.x * grid.texelsWide, ty = v.texCoord.y * grid.texelsHigh;
            const float nx = std::clamp(tx, keepLo[0], keepHi[0]), ny = std::clamp(ty, keepLo[1], keepHi[1]);
            v.position.x += (nx - tx) / (dirs[0] * grid.scaleX);
            v.position.y += (ny - ty) / (dirs[1] * grid.scaleY);
            v.texCoord = Vec2(nx / grid.texelsWide, ny / grid.texelsHigh);
        }
    }
    return copied ? trimmedVertices_.data() : vertices;
}

const uint16_t* GLRenderer::withoutClearTriangles(const Texture2D& texture, GLTexture& uploaded,
                                                  const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                                                  size_t& indexCount) {
    // The texels a triangle can sample: those of its texture coordinates' bounding box, widened
    // by the linear filter's reach (half a texel, then the neighbour) and clamped to the edge.
    const float tw = static_cast<float>(texture.getPixelsWide()), th = static_cast<float>(texture.getPixelsHigh());
    const int maxX = texture.getPixelsWide() - 1, maxY = texture.getPixelsHigh() - 1;
    keptIndices_.clear();
    for (size_t i = 0; i + 2 < indexCount; i += 3) {
        float u0 = 1e30f, v0 = 1e30f, u1 = -1e30f, v1 = -1e30f;
        bool inRange = true;
        for (int k = 0; k < 3; ++k) {
            if (indices[i + k] >= vertexCount) {
                inRange = false;
                break;
            }
            const Vec2& t = vertices[indices[i + k]].texCoord;
            u0 = std::min(u0, t.x * tw), u1 = std::max(u1, t.x * tw);
            v0 = std::min(v0, t.y * th), v1 = std::max(v1, t.y * th);
        }
        bool clear = false;
        if (inRange && std::isfinite(u0) && std::isfinite(u1) && std::isfinite(v0) && std::isfinite(v1)) {
            auto texel = [](float at, int last) {
                return static_cast<int>(std::clamp(std::floor(at), 0.f, static_cast<float>(last)));
            };
            clear = uploaded.isClear(texture, texel(u0 - 0.5f, maxX), texel(v0 - 0.5f, maxY), texel(u1 + 0.5f, maxX),
                                     texel(v1 + 0.5f, maxY));
        }
        if (!clear) keptIndices_.insert(keptIndices_.end(), indices + i, indices + i + 3);
    }
    if (keptIndices_.size() == indexCount - indexCount % 3) return indices;
    indexCount = keptIndices_.size();
    return keptIndices_.data();
}

void GLRenderer::submitBatch(const BatchState& state, const Vertex* vertices, size_t vertexCount,
                             const uint16_t* indices, size_t indexCount) {
    resolveClear();
    const ShaderProgram* chosen = state.program;
    if (!chosen) chosen = state.texture ? texturedProgram_ : colorProgram_;
    // Work the pixels do not need (see the header): only for the standard textured and colour
    // programs, whose pixels are the texel times the vertex colour, and not while a stencil is
    // being marked (no colour is written then).
    const bool shortcuts = pixelShortcuts_ && !isDrawingStencil() && alphaTest_ < 0.f &&
                           (chosen == texturedProgram_ || chosen == colorProgram_);
    const bool opaque = shortcuts &&
                        (state.blend == BlendFunc::alphaPremultiplied() ||
                         state.blend == BlendFunc::alphaNonPremultiplied()) &&
                        (!state.texture || state.texture->isOpaque()) && allOpaque(vertices, vertexCount);
    const bool texelForPixel = shortcuts && state.texture && state.texture->isSmooth() &&
                               drawsTexelForPixel(*state.texture, vertices, vertexCount, indices, indexCount);
    if (shortcuts && chosen == texturedProgram_ && plainTexturedProgram_ && allWhite(vertices, vertexCount))
        chosen = plainTexturedProgram_;
    // A stencil with an alpha threshold cuts only where its pictures are opaque enough.
    if (alphaTest_ >= 0.f) chosen = alphaTestProgram_;
    GLProgram* program = useProgram(chosen);
    if (!program) return;
    if (alphaTest_ >= 0.f && program->alphaValueLocation() >= 0)
        glUniform1f(program->alphaValueLocation(), alphaTest_);

    GLuint texture = whiteTexture_;
    if (state.texture) {
        bool uploaded = false;
        texture = GLTexture::nameFor(*state.texture, life_, maxTextureSize_, uploaded);
        if (uploaded) boundTexture_ = texture;
        if (!texture) return;
    }
    if (texture != boundTexture_) {
        glBindTexture(GL_TEXTURE_2D, texture);
        boundTexture_ = texture;
    }
    if (state.texture) {
        if (GLTexture* uploaded = GLTexture::of(*state.texture))
            uploaded->useFilter(texelForPixel || !state.texture->isSmooth() ? GL_NEAREST : GL_LINEAR);
    }
    // Opaque fragments replace the target whatever the blend function says.
    if (opaque == blendOn_) {
        if (opaque)
            glDisable(GL_BLEND);
        else
            glEnable(GL_BLEND);
        blendOn_ = !opaque;
    }
    if (!opaque && (!blendKnown_ || boundBlend_ != state.blend)) {
        glBlendFunc(state.blend.src, state.blend.dst);
        boundBlend_ = state.blend;
        blendKnown_ = true;
    }
    // Triangles that sample only clear texels add nothing under a blend that keeps the target
    // where the fragment is zero.
    // So do the clear borders of quads drawn texel for pixel.
    if (shortcuts && state.texture && !opaque &&
        (state.blend.dst == kBlendOne || state.blend.dst == kBlendOneMinusSrcAlpha)) {
        if (GLTexture* uploaded = GLTexture::of(*state.texture)) {
            vertices = withClearBordersTrimmed(*state.texture, *uploaded, vertices, vertexCount, indices, indexCount);
            indices = withoutClearTriangles(*state.texture, *uploaded, vertices, vertexCount, indices, indexCount);
        }
        if (indexCount == 0) return;
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount * sizeof(Vertex)), vertices, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * sizeof(uint16_t)), indices,
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT, nullptr);
}

// --- clipping and scissor ---------------------------------------------------------------------

void GLRenderer::onStencilChanged(const std::vector<StencilLevel>& levels, bool opened) {
    resolveClear();
    if (levels.empty()) {
        glDisable(GL_STENCIL_TEST);
        glStencilMask(0xFF);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        alphaTest_ = -1.f;
        return;
    }
    const StencilLevel& top = levels.back();
    const auto bit = static_cast<GLuint>(1u << (levels.size() - 1));
    glEnable(GL_STENCIL_TEST);
    if (top.writing) {
        glStencilMask(bit);
        if (opened) {
            // Inverted levels start all set (everything shows) and the stencil clears its
            // bit; plain levels start clear and the stencil sets it.
            glClearStencil(top.inverted ? 0xFF : 0);
            glClear(GL_STENCIL_BUFFER_BIT);
        }
        glStencilFunc(GL_NEVER, static_cast<GLint>(top.inverted ? 0u : bit), bit);
        glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        alphaTest_ = top.alphaThreshold < 1.f ? std::max(0.f, top.alphaThreshold) : -1.f;
    } else {
        // Content shows where every level's bit is set.
        const auto all = static_cast<GLuint>((bit << 1) - 1);
        glStencilMask(0);
        glStencilFunc(GL_EQUAL, static_cast<GLint>(all), all);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        alphaTest_ = -1.f;
    }
}

void GLRenderer::onScissorChanged(bool active, const Rect& r) {
    resolveClear();
    if (!active) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const Rect& vp = viewportPixels();
    const Size& design = designSize();
    const float sx = design.width > 0.f ? vp.size.width / design.width : 1.f;
    const float sy = design.height > 0.f ? vp.size.height / design.height : 1.f;
    const float x0 = std::floor(vp.origin.x + r.getMinX() * sx), y0 = std::floor(vp.origin.y + r.getMinY() * sy);
    const float x1 = std::ceil(vp.origin.x + r.getMaxX() * sx), y1 = std::ceil(vp.origin.y + r.getMaxY() * sy);
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(x0), static_cast<GLint>(y0), static_cast<GLsizei>(std::max(0.f, x1 - x0)),
              static_cast<GLsizei>(std::max(0.f, y1 - y0)));
}

// --- programs -------------------------------------------------------------------------------

bool GLRenderer::link(ShaderProgram& program) {
    const bool ok = GLProgram::build(program, life_);
    // The new program may have the old one's name; bind it afresh.
    boundProgram_ = 0;
    glUseProgram(0);
    return ok;
}

void GLRenderer::updateUniforms(ShaderProgram& program) {
    if (auto* built = dynamic_cast<GLProgram*>(program.getBackendData())) built->updateUniforms();
}

// --- read-back ------------------------------------------------------------------------------

bool GLRenderer::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
    width = static_cast<int>(framePixels().width);
    height = static_cast<int>(framePixels().height);
    if (width <= 0 || height <= 0) return false;
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    if (glGetError() != GL_NO_ERROR) return false;
    rgba.resize(bottomUp.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.data() + static_cast<size_t>(height - 1 - y) * row, row,
                    rgba.data() + static_cast<size_t>(y) * row);
    return true;
}

}  // namespace engine
