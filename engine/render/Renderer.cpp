// Renderer.cpp: batching, clipping and scissor bookkeeping shared by every backend.
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Gathers quads and triangles into batches and hands each finished one to the backend through
// submitBatch. A frame runs from beginFrame through draw or count calls to endFrame; prepareBatch
// flushes when the state changes or the batch is full. Clipping and scissor changes flush first,
// so waiting geometry is drawn under the rules it was submitted with. batchVertices_ and
// batchIndices_ measure a batch even when no geometry is built, while vertices_ and indices_ fill
// only when it is. Some additive and solid-colour draws are rewritten to join the open batch.
Renderer::Renderer() {
    vertices_.reserve(4096);
    indices_.reserve(6144);
}

Renderer::~Renderer() = default;

Color4B Renderer::premultiply(const Color4B& color) { return premultiply(Color3B(color.r, color.g, color.b), color.a); }

void Renderer::placeQuads(const std::vector<Quad>& local, const AffineTransform& world, const Color4B& color,
                          std::vector<Quad>& out) {
    out.resize(local.size());
    for (size_t i = 0; i < local.size(); ++i) {
        // Works on a copy, so the local quads stay untransformed and can be placed again with
        // another transform.
        Quad q = local[i];
        for (Vertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
            v->position = world.apply(v->position);
            v->color = color;
        }
        out[i] = q;
    }
}

size_t Renderer::residentTextureBytes() const { return Texture2D::decodedBytesAlive(); }

void Renderer::beginFrame(const Size& framePixels, const Rect& viewportPixels, const Size& designSize,
                          const Color4F& clear) {
    frame_ = framePixels;
    viewport_ = viewportPixels;
    designSize_ = designSize;
    // Remembered for additiveAsOver, whose rewrite may change the target's alpha unless the frame
    // was cleared opaque.
    opaqueFrame_ = clear.a >= 1.f;
    stats_ = {};
    lastDrawnTexture_ = nullptr;
    vertices_.clear();
    indices_.clear();
    batchVertices_ = batchIndices_ = 0;
    buildsGeometry_ = wantsGeometry_;
    coveredByFirstDraw_ = false;
    // A frame always starts unclipped, even after a node that forgot to close its clipping.
    stencil_.clear();
    scissors_.clear();
    onBeginFrame(clear);
}

void Renderer::setBuildsGeometry(bool on) {
    wantsGeometry_ = on;
    // With a batch open the change waits for the next flush, so one batch never mixes built and
    // merely counted geometry.
    if (batchVertices_ == 0 && batchIndices_ == 0) buildsGeometry_ = on;
}

void Renderer::endFrame() {
    // Comes before the check for open levels, so the last batch is still drawn with the clipping
    // it was submitted under.
    flush();
    if (!stencil_.empty() || !scissors_.empty()) {
        logError("Renderer: frame ended with %zu clipping and %zu scissor levels open", stencil_.size(),
                 scissors_.size());
        stencil_.clear();
        scissors_.clear();
        // The backend hears of the emptied stacks too, otherwise its own clipping state would stay
        // set.
        onStencilChanged(stencil_, false);
        onScissorChanged(false, Rect());
    }
    onEndFrame();
    lastStats_ = stats_;
}

void Renderer::flush() {
    // With nothing to draw no call is counted, but a pending change of geometry mode still takes
    // effect here.
    if (batchIndices_ == 0) {
        vertices_.clear();
        batchVertices_ = 0;
        buildsGeometry_ = wantsGeometry_;
        return;
    }
    ++stats_.drawCalls;
    // Statistics come from the counters, not the vectors, so a counted frame reports the same
    // figures as a built one.
    stats_.triangles += static_cast<unsigned>(batchIndices_ / 3);
    stats_.vertices += static_cast<unsigned>(batchVertices_);
    // A draw without a texture is not a switch itself but does reset the memory: picture A, a
    // plain colour batch, then A again counts two switches.
    if (batchState_.texture && batchState_.texture != lastDrawnTexture_) ++stats_.textureSwitches;
    lastDrawnTexture_ = batchState_.texture;
    submitBatch(batchState_, vertices_.data(), vertices_.size(), indices_.data(), indices_.size());
    vertices_.clear();
    indices_.clear();
    batchVertices_ = batchIndices_ = 0;
    buildsGeometry_ = wantsGeometry_;
}

// Must run before the caller appends anything, because it may flush and so empty the vectors. A
// false result means nothing may be added.
bool Renderer::prepareBatch(const BatchState& state, size_t vertexCount) {
    if (vertexCount > kMaxBatchVertices) {
        logError("Renderer: %zu vertices in one submission, at most %zu are drawn", vertexCount, kMaxBatchVertices);
        return false;
    }
    if (state != batchState_ || batchVertices_ + vertexCount > kMaxBatchVertices) {
        // The waiting batch goes out under its old state, so batchState_ may change only
        // afterwards.
        flush();
        batchState_ = state;
    }
    return true;
}

// Answers true only when each condition is proven; a null program, an open clip or a translucent
// corner gives false.
bool Renderer::coversFrame(const Texture2D* texture, const ShaderProgram* program, const BlendFunc& blend,
                           const Quad& q) {
    // Opaque texels times an opaque vertex colour, written over the target: the target's old
    // colour is gone wherever the quad lands.
    if (!texture || !stencil_.empty() || !scissors_.empty()) return false;
    if (!multipliesVertexColor(program) || program == colorProgram()) return false;
    if (!(blend == BlendFunc::alphaPremultiplied()) && !(blend == BlendFunc{kBlendOne, kBlendZero})) return false;
    for (const Vertex* v : {&q.bl, &q.br, &q.tl, &q.tr})
        if (v->color.a != 255) return false;
    // An axis-aligned rectangle (possibly mirrored) over the whole design area, and a design
    // area over the whole frame (no letterbox to clear).
    if (q.bl.position.y != q.br.position.y || q.tl.position.y != q.tr.position.y ||
        q.bl.position.x != q.tl.position.x || q.br.position.x != q.tr.position.x)
        return false;
    const float x0 = std::min(q.bl.position.x, q.br.position.x), x1 = std::max(q.bl.position.x, q.br.position.x);
    const float y0 = std::min(q.bl.position.y, q.tl.position.y), y1 = std::max(q.bl.position.y, q.tl.position.y);
    if (x0 > 0.f || y0 > 0.f || x1 < designSize_.width || y1 < designSize_.height) return false;
    // A letterboxed viewport fails here, since the borders outside it are not touched by the quad.
    if (viewport_.origin.x > 0.f || viewport_.origin.y > 0.f || viewport_.size.width < frame_.width ||
        viewport_.size.height < frame_.height)
        return false;
    return texture->isOpaque();
}

// Common entry for drawn and counted quads, so both make the same choices. A dropped submission
// still counts in the statistics, and `used` and `addAsOver` are set only when the result is true.
bool Renderer::admitQuads(const Texture2D* texture, const ShaderProgram* program, const BlendFunc& blend,
                          bool colorless, BlendFunc& used, bool& addAsOver) {
    ++stats_.submissions;
    if (colorless && dropsColorless(program, blend)) return false;
    addAsOver = additiveAsOver(texture, program, blend);
    used = addAsOver ? BlendFunc::alphaPremultiplied() : blend;
    return true;
}

void Renderer::addQuads(const Texture2D* texture, const ShaderProgram* program, const BlendFunc& used,
                        bool addAsOver, const Quad* quads, size_t count) {
    // Large submissions are cut into batch-sized runs of whole quads.
    constexpr size_t kQuadsPerBatch = kMaxBatchVertices / 4;
    while (count > 0) {
        // Because n * 4 never exceeds kMaxBatchVertices, prepareBatch does not refuse a run on
        // size.
        const size_t n = std::min(count, kQuadsPerBatch);
        if (!prepareBatch({texture, program, used}, n * 4)) return;
        if (buildsGeometry_ && quads) {
            const size_t first = vertices_.size();
            for (size_t i = 0; i < n; ++i) {
                // Indices are relative to the batch, not to the submission. They are 16 bits wide,
                // so kMaxBatchVertices must not exceed 65536.
                const auto base = static_cast<uint16_t>(vertices_.size());
                const Quad& q = quads[i];
                vertices_.push_back(q.bl);
                vertices_.push_back(q.br);
                vertices_.push_back(q.tl);
                vertices_.push_back(q.tr);
                // Two triangles share the edge from bottom-right to top-left: with base 8 the
                // indices are 8, 9, 10 and 10, 9, 11.
                const uint16_t idx[6] = {base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2),
                                         static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 1),
                                         static_cast<uint16_t>(base + 3)};
                indices_.insert(indices_.end(), idx, idx + 6);
            }
            // Starts at `first`, so quads already waiting in the batch keep their alpha.
            if (addAsOver) zeroAlpha(first);
            quads += n;
        }
        // Outside the geometry branch on purpose: these counters decide when a batch is full or
        // empty in counting frames as well.
        batchVertices_ += n * 4;
        batchIndices_ += n * 6;
        count -= n;
    }
}

void Renderer::drawQuads(const Texture2D* texture, const ShaderProgram* program, const BlendFunc& blend,
                         const Quad* quads, size_t count) {
    if (!quads || count == 0) return;
    // Has to precede admitQuads, which raises the submission count. Only the first quad of the
    // frame's first submission is examined.
    if (stats_.submissions == 0) coveredByFirstDraw_ = coversFrame(texture, program, blend, quads[0]);
    BlendFunc used;
    bool addAsOver = false;
    // Reads the quads as one run of vertices, which relies on Quad being exactly four vertices
    // laid out from bl.
    const bool colorless = allColorless(&quads[0].bl, count * 4);
    if (!admitQuads(texture, program, blend, colorless, used, addAsOver)) return;
    addQuads(texture, program, used, addAsOver, quads, count);
}

void Renderer::countQuadsSlowly(const Texture2D* texture, const ShaderProgram* program, const BlendFunc& blend,
                                const Color4B& color, size_t count) {
    if (count == 0) return;
    // Counting in a frame that builds geometry would raise the counters without adding vertices,
    // and the two would no longer agree.
    if (buildsGeometry_) {
        logError("Renderer: quads counted without geometry in a frame that draws them");
        return;
    }
    BlendFunc used;
    bool addAsOver = false;
    const bool colorless = !(color.r || color.g || color.b || color.a);
    if (!admitQuads(texture, program, blend, colorless, used, addAsOver)) return;
    addQuads(texture, program, used, addAsOver, nullptr, count);
}

// Serves both drawTriangles and countTriangles; the latter passes null pointers, and then only the
// counters move.
bool Renderer::addTriangles(const Texture2D* texture, const ShaderProgram* program, const BlendFunc& blend,
                            const Vertex* vertices, size_t vertexCount, const uint16_t* indices, size_t indexCount) {
    ++stats_.submissions;
    if (!program && !texture) program = colorProgram();
    const bool addAsOver = additiveAsOver(texture, program, blend);
    const BlendFunc used = addAsOver ? BlendFunc::alphaPremultiplied() : blend;
    const bool solidInBatch = !texture && joinsBatchAsSolid(program, used);
    if (solidInBatch) {
        // Taking over the open batch's texture and program makes the states equal, so prepareBatch
        // flushes only if the vertices do not fit. Even then the new batch keeps this texture, and
        // the white texel below stays valid.
        texture = batchState_.texture;
        program = batchState_.program;
    }
    if (!prepareBatch({texture, program, used}, vertexCount)) return false;
    // Leftover indices that form no whole triangle are ignored: 7 indices draw as 6.
    const size_t whole = indexCount - indexCount % 3;
    if (buildsGeometry_ && vertices && indices) {
        // Read after prepareBatch, since a flush there restarts the batch at vertex 0.
        const size_t base = vertices_.size();
        vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
        if (addAsOver) zeroAlpha(base);
        if (solidInBatch) {
            // White times the vertex colour: the same pixels the colour program gives.
            const Vec2 white = texture->getSolidTexel();
            for (size_t i = base; i < vertices_.size(); ++i) vertices_[i].texCoord = white;
        }
        for (size_t i = 0; i < whole; ++i) {
            // An index past the submitted vertices would read another node's geometry.
            const uint16_t local = indices[i] < vertexCount ? indices[i] : 0;
            indices_.push_back(static_cast<uint16_t>(base + local));
        }
    }
    batchVertices_ += vertexCount;
    batchIndices_ += whole;
    return true;
}

void Renderer::drawTriangles(const Texture2D* texture, const ShaderProgram* program, const BlendFunc& blend,
                             const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                             size_t indexCount) {
    // Input that cannot form a triangle is ignored before it counts as a submission.
    if (!vertices || !indices || vertexCount == 0 || indexCount < 3) return;
    addTriangles(texture, program, blend, vertices, vertexCount, indices, indexCount);
}

void Renderer::countTriangles(const Texture2D* texture, const ShaderProgram* program, const BlendFunc& blend,
                              size_t vertexCount, size_t indexCount) {
    if (vertexCount == 0 || indexCount < 3) return;
    if (buildsGeometry_) {
        logError("Renderer: triangles counted without geometry in a frame that draws them");
        return;
    }
    addTriangles(texture, program, blend, nullptr, vertexCount, nullptr, indexCount);
}

// Corners come as bottom-left, bottom-right, top-left, top-right, the order kIndices expects. The
// colour is given unmultiplied and premultiplied here.
void Renderer::drawColorRect(const Vec2 corners[4], const Color4B& color, const BlendFunc& blend) {
    const Color4B c = premultiply(color);
    const Vertex v[4] = {{corners[0], c, {0, 1}}, {corners[1], c, {1, 1}}, {corners[2], c, {0, 0}},
                         {corners[3], c, {1, 0}}};
    static constexpr uint16_t kIndices[6] = {0, 1, 2, 2, 1, 3};
    drawTriangles(nullptr, colorProgram(), blend, v, 4, kIndices, 6);
}

void Renderer::drawColorRect(const Rect& r, const Color4B& color, const BlendFunc& blend) {
    const Vec2 corners[4] = {{r.getMinX(), r.getMinY()}, {r.getMaxX(), r.getMinY()}, {r.getMinX(), r.getMaxY()},
                             {r.getMaxX(), r.getMaxY()}};
    drawColorRect(corners, color, blend);
}

bool Renderer::multipliesVertexColor(const ShaderProgram* program) {
    if (!program) return false;
    // Looked up on first use and kept; the test is then a plain pointer comparison.
    if (!texturedProgram_)
        texturedProgram_ = ShaderCache::getInstance()->getProgram(ShaderCache::kPositionTextureColor);
    return program == texturedProgram_ || program == colorProgram();
}

bool Renderer::dropsColorless(const ShaderProgram* program, const BlendFunc& blend) {
    // A stencil is marked by every fragment, and a program that ignores the vertex colour (the
    // grey one) shows its picture whatever the colour says.
    if (isDrawingStencil() || !multipliesVertexColor(program)) return false;
    // A zero fragment leaves the target as it is only when the target keeps its own colour.
    return blend.dst == kBlendOne || blend.dst == kBlendOneMinusSrcAlpha;
}

// Checks alpha and the three colours together: a premultiplied vertex with alpha 0 but some red
// still adds light and must be drawn.
bool Renderer::allColorless(const Vertex* vertices, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const Color4B& c = vertices[i].color;
        if (c.r || c.g || c.b || c.a) return false;
    }
    return true;
}

bool Renderer::additiveAsOver(const Texture2D* texture, const ShaderProgram* program, const BlendFunc& blend) {
    // Adding (ONE, ONE) a premultiplied fragment whose alpha is made 0 through the usual
    // (ONE, ONE_MINUS_SRC_ALPHA) gives the same colour: target + fragment. Only the target's
    // alpha could differ, and a frame cleared opaque stays opaque under both. Done only where
    // it saves a draw call: when the open batch is such an "over" batch of the same picture.
    if (!(blend == BlendFunc::additive()) || !opaqueFrame_ || isDrawingStencil() || batchIndices_ == 0) return false;
    // The rewrite is allowed only if the open batch matches in texture and program as well as
    // blend, so the draw can join it without a state change.
    const BatchState over{texture, program, BlendFunc::alphaPremultiplied()};
    return batchState_ == over && multipliesVertexColor(program);
}

// With alpha 0, a red of 0.5 over a target of 0.3 gives 0.5 + 0.3 * (1 - 0) = 0.8, the same as
// adding.
void Renderer::zeroAlpha(size_t first) {
    for (size_t i = first; i < vertices_.size(); ++i) vertices_[i].color.a = 0;
}

bool Renderer::joinsBatchAsSolid(const ShaderProgram* program, const BlendFunc& blend) {
    // Only the plain colour program's draws, only into a batch of the plain textured program
    // (a grey or other program would not multiply by the vertex colour), and never while a
    // stencil is drawn (its alpha test sees the texture).
    if (batchIndices_ == 0 || !batchState_.texture || !batchState_.texture->hasSolidTexel()) return false;
    if (program != colorProgram() || !(blend == batchState_.blend) || isDrawingStencil()) return false;
    // The second test is needed because multipliesVertexColor also accepts the colour program,
    // which does not sample the texture.
    return multipliesVertexColor(batchState_.program) && batchState_.program != colorProgram();
}

const ShaderProgram* Renderer::colorProgram() {
    if (!colorProgram_) colorProgram_ = ShaderCache::getInstance()->getProgram(ShaderCache::kPositionColor);
    return colorProgram_;
}

// Opens a level in writing mode: the caller draws the shape, calls useStencil, draws the clipped
// content and calls endStencil. After a false result it must skip both later calls, as they would
// act on the enclosing level.
bool Renderer::beginStencil(bool inverted, float alphaThreshold) {
    if (static_cast<int>(stencil_.size()) >= kMaxStencilDepth) {
        logError("Renderer: clipping nested deeper than %d levels is drawn unclipped", kMaxStencilDepth);
        return false;
    }
    // Geometry still waiting belongs to the enclosing level and must go out before the new one
    // exists.
    flush();
    StencilLevel level;
    level.inverted = inverted;
    level.alphaThreshold = alphaThreshold;
    level.writing = true;
    stencil_.push_back(level);
    onStencilChanged(stencil_, true);
    return true;
}

void Renderer::useStencil() {
    // Also catches a second call on the same level, whose writing flag is already off.
    if (stencil_.empty() || !stencil_.back().writing) {
        logError("Renderer: useStencil without a stencil being drawn");
        return;
    }
    flush();
    stencil_.back().writing = false;
    onStencilChanged(stencil_, false);
}

void Renderer::endStencil() {
    if (stencil_.empty()) {
        logError("Renderer: endStencil without clipping");
        return;
    }
    // Sends the clipped content while its level is still on the stack.
    flush();
    stencil_.pop_back();
    onStencilChanged(stencil_, false);
}

void Renderer::pushScissor(const Rect& r) {
    flush();
    Rect clipped = r;
    if (!scissors_.empty()) {
        const Rect& cur = scissors_.back();
        const float x0 = std::max(cur.getMinX(), r.getMinX()), y0 = std::max(cur.getMinY(), r.getMinY());
        const float x1 = std::min(cur.getMaxX(), r.getMaxX()), y1 = std::min(cur.getMaxY(), r.getMaxY());
        // Inside a scissor spanning x 0 to 100, one from 80 to 150 becomes x 80 with width 20.
        // Rectangles that do not meet get a size of 0 instead of a negative one, and are still
        // pushed so that each pop has its partner.
        clipped = Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
    }
    scissors_.push_back(clipped);
    onScissorChanged(true, clipped);
}

void Renderer::popScissor() {
    if (scissors_.empty()) {
        logError("Renderer: popScissor without a scissor");
        return;
    }
    flush();
    scissors_.pop_back();
    // The enclosing rectangle was already intersected when it was pushed, so it can be restored as
    // it is.
    if (scissors_.empty())
        onScissorChanged(false, Rect());
    else
        onScissorChanged(true, scissors_.back());
}

}  // namespace engine
