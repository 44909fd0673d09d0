// Renderer.cpp: batching, clipping and scissor bookkeeping shared by every backend.
#include "engine/Renderer.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/ShaderCache.h"
#include "engine/Texture2D.h"

namespace engine {

// Gathers quads and triangles into one vertex and index batch and hands it to the backend through
// submitBatch when the texture, program or blend changes, the batch is full, the clipping changes
// or the frame ends. Stencil and scissor levels are kept as stacks, and the backend hears of each
// change through the onStencilChanged and onScissorChanged hooks. Geometry must be submitted
// before the state it was drawn under changes, so those methods flush first. Drawing belongs
// between beginFrame, which resets everything, and endFrame.
Renderer::Renderer() {
    vertices_.reserve(4096);
    indices_.reserve(6144);
}

Renderer::~Renderer() = default;

Color4B Renderer::premultiply(const Color3B& color, uint8_t opacity) {
    // Integer division rounds down: a channel of 200 at opacity 128 gives 25600 / 255 = 100. A
    // channel never ends up above the opacity.
    return Color4B(static_cast<uint8_t>(color.r * opacity / 255), static_cast<uint8_t>(color.g * opacity / 255),
                   static_cast<uint8_t>(color.b * opacity / 255), opacity);
}

Color4B Renderer::premultiply(const Color4B& color) { return premultiply(Color3B(color.r, color.g, color.b), color.a); }

void Renderer::placeQuads(const std::vector<Quad>& local, const AffineTransform& world, const Color4B& color,
                          std::vector<Quad>& out) {
    out.resize(local.size());
    for (size_t i = 0; i < local.size(); ++i) {
        // Working on a copy keeps the texture coordinates, as only position and colour are
        // replaced.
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
    stats_ = {};
    // Forgetting the last texture makes the first textured batch of each frame count as a switch.
    lastDrawnTexture_ = nullptr;
    vertices_.clear();
    indices_.clear();
    // A frame always starts unclipped, even after a node that forgot to close its clipping.
    stencil_.clear();
    scissors_.clear();
    onBeginFrame(clear);
}

void Renderer::endFrame() {
    // The pending batch goes out first, while the clipping it was drawn under is still in force.
    flush();
    if (!stencil_.empty() || !scissors_.empty()) {
        logError("Renderer: frame ended with %zu clipping and %zu scissor levels open", stencil_.size(),
                 scissors_.size());
        stencil_.clear();
        scissors_.clear();
        onStencilChanged(stencil_, false);
        onScissorChanged(false, Rect());
    }
    onEndFrame();
    // Copied after onEndFrame, so anything the backend adds to stats_ there is included.
    lastStats_ = stats_;
}

void Renderer::flush() {
    if (indices_.empty()) {
        vertices_.clear();
        return;
    }
    ++stats_.drawCalls;
    stats_.triangles += static_cast<unsigned>(indices_.size() / 3);
    stats_.vertices += static_cast<unsigned>(vertices_.size());
    // Untextured batches are not counted but do reset the memory: texture A, plain colour, then A
    // again makes two switches.
    if (batchState_.texture && batchState_.texture != lastDrawnTexture_) ++stats_.textureSwitches;
    lastDrawnTexture_ = batchState_.texture;
    submitBatch(batchState_, vertices_.data(), vertices_.size(), indices_.data(), indices_.size());
    vertices_.clear();
    indices_.clear();
}

bool Renderer::prepareBatch(const BatchState& state, size_t vertexCount) {
    if (vertexCount > kMaxBatchVertices) {
        logError("Renderer: %zu vertices in one submission, at most %zu are drawn", vertexCount, kMaxBatchVertices);
        return false;
    }
    if (state != batchState_ || vertices_.size() + vertexCount > kMaxBatchVertices) {
        // Must come before the assignment, since flush submits the old vertices with the old
        // batchState_.
        flush();
        batchState_ = state;
    }
    return true;
}

void Renderer::drawQuads(const Texture2D* texture, const ShaderProgram* program, const BlendFunc& blend,
                         const Quad* quads, size_t count) {
    if (!quads || count == 0) return;
    // Large submissions are cut into batch-sized runs of whole quads.
    constexpr size_t kQuadsPerBatch = kMaxBatchVertices / 4;
    while (count > 0) {
        const size_t n = std::min(count, kQuadsPerBatch);
        if (!prepareBatch({texture, program, blend}, n * 4)) return;
        for (size_t i = 0; i < n; ++i) {
            // Read after prepareBatch, which may have emptied the batch. Indices are 16 bits wide,
            // so kMaxBatchVertices must not exceed 65536.
            const auto base = static_cast<uint16_t>(vertices_.size());
            const Quad& q = quads[i];
            vertices_.push_back(q.bl);
            vertices_.push_back(q.br);
            vertices_.push_back(q.tl);
            vertices_.push_back(q.tr);
            // Two triangles share the br-tl diagonal: with base 8 the indices are 8, 9, 10 and 10,
            // 9, 11. This relies on the push order bl, br, tl, tr above.
            const uint16_t idx[6] = {base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2),
                                     static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 1),
                                     static_cast<uint16_t>(base + 3)};
            indices_.insert(indices_.end(), idx, idx + 6);
        }
        quads += n;
        count -= n;
    }
}

void Renderer::drawTriangles(const Texture2D* texture, const ShaderProgram* program, const BlendFunc& blend,
                             const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                             size_t indexCount) {
    if (!vertices || !indices || vertexCount == 0 || indexCount < 3) return;
    // Settled before prepareBatch compares states, so these triangles can share a batch with
    // drawColorRect.
    if (!program && !texture) program = colorProgram();
    if (!prepareBatch({texture, program, blend}, vertexCount)) return;
    const size_t base = vertices_.size();
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    // Drops an incomplete last triangle: 8 indices become 6.
    const size_t whole = indexCount - indexCount % 3;
    for (size_t i = 0; i < whole; ++i) {
        // An index past the submitted vertices would read another node's geometry.
        const uint16_t local = indices[i] < vertexCount ? indices[i] : 0;
        indices_.push_back(static_cast<uint16_t>(base + local));
    }
}

void Renderer::drawColorRect(const Vec2 corners[4], const Color4B& color, const BlendFunc& blend) {
    // Takes a colour that is not yet premultiplied; passing a premultiplied one would darken it
    // twice. Corners come in the order bottom left, bottom right, top left, top right.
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

const ShaderProgram* Renderer::colorProgram() {
    if (!colorProgram_) colorProgram_ = ShaderCache::getInstance()->getProgram(ShaderCache::kPositionColor);
    return colorProgram_;
}

// On false no level was pushed, so the caller must skip the matching endStencil, which would
// otherwise close the enclosing level. On true, the mask shape is drawn next, then useStencil, the
// clipped content and endStencil.
bool Renderer::beginStencil(bool inverted, float alphaThreshold) {
    if (static_cast<int>(stencil_.size()) >= kMaxStencilDepth) {
        logError("Renderer: clipping nested deeper than %d levels is drawn unclipped", kMaxStencilDepth);
        return false;
    }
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
        // With a current span of 0 to 100, a request for 80 to 150 leaves 80 to 100. A disjoint
        // 120 to 150 would give width -20, which is clamped to 0.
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
    // Each stored rectangle is already cut to its parents, so restoring the one below is enough.
    scissors_.pop_back();
    if (scissors_.empty())
        onScissorChanged(false, Rect());
    else
        onScissorChanged(true, scissors_.back());
}

}  // namespace engine
