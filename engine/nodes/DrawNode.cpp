// DrawNode.cpp: shapes as triangles in node space, transformed at draw time.
#include "engine/nodes/DrawNode.h"

#include <cmath>
#include <portable_math.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Gathers shapes as indexed triangles and splits them into pieces bounded by kMaxBatchVertices.
// reserveFor() has to run before vertices are appended, because drawPolygon() and addTriangle()
// write into the last piece. Dots and segments are built from drawPolygon(), and draw() transforms
// a copy of the vertices into world_, leaving the stored shapes reusable for the next frame.
Color4B toBytes(const Color4F& c) {
    auto byte = [](float f) {
        // NaN is mapped to 0 first, since converting it to an integer is undefined. Adding 0.5
        // rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
        const float v = std::isnan(f) ? 0.f : std::fmin(std::fmax(f, 0.f), 1.f);
        return static_cast<uint8_t>(v * 255.f + 0.5f);
    };
    return Renderer::premultiply(Color4B(byte(c.r), byte(c.g), byte(c.b), byte(c.a)));
}

Vertex vertexAt(const Vec2& p, const Color4B& c) { return {p, c, {0.f, 0.f}}; }

}  // namespace

DrawNode* DrawNode::create() {
    return initAutoreleased(new DrawNode(), &DrawNode::init);
}

void DrawNode::clear() {
    vertices_.clear();
    indices_.clear();
    pieces_.clear();
}

void DrawNode::reserveFor(size_t vertexCount) {
    // The new piece starts at the current ends of both arrays, so pieces lie back to back and a
    // reserved group of vertices is not split between two.
    if (pieces_.empty() || pieces_.back().vertexCount + vertexCount > Renderer::kMaxBatchVertices)
        pieces_.push_back({vertices_.size(), 0, indices_.size(), 0});
}

void DrawNode::addTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    Piece& piece = pieces_.back();
    // Indices count from the piece's first vertex, not from the start of vertices_: in a piece
    // already holding 4 vertices the triangle gets 4, 5, 6.
    const auto base = static_cast<uint16_t>(piece.vertexCount);
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
    indices_.push_back(base);
    indices_.push_back(static_cast<uint16_t>(base + 1));
    indices_.push_back(static_cast<uint16_t>(base + 2));
    piece.vertexCount += 3;
    piece.indexCount += 3;
}

bool DrawNode::drawPolygon(const Vec2* points, int count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor) {
    if (!points || count < 3 || count > kMaxPolygonVertices) {
        log("DrawNode: a polygon needs 3 to %d vertices, got %d", kMaxPolygonVertices, count);
        return false;
    }
    const auto n = static_cast<size_t>(count);
    const Color4B fill = toBytes(fillColor);
    // Fan: the shared vertices are stored once and indexed.
    reserveFor(n);
    // This reference holds only until the next reserveFor(), which may grow pieces_ and move its
    // elements. Both counts are therefore updated before the border is started.
    Piece& piece = pieces_.back();
    const size_t base = piece.vertexCount;
    for (size_t i = 0; i < n; ++i) vertices_.push_back(vertexAt(points[i], fill));
    // Five points give the triangles 0-1-2, 0-2-3 and 0-3-4, which is (5 - 2) * 3 = 9 indices.
    for (size_t i = 1; i + 1 < n; ++i) {
        indices_.push_back(static_cast<uint16_t>(base));
        indices_.push_back(static_cast<uint16_t>(base + i));
        indices_.push_back(static_cast<uint16_t>(base + i + 1));
    }
    piece.vertexCount += n;
    piece.indexCount += (n - 2) * 3;

    if (borderWidth > 0.f) {
        const Color4B border = toBytes(borderColor);
        const float half = borderWidth * 0.5f;
        for (size_t i = 0; i < n; ++i) {
            const Vec2 a = points[i], b = points[(i + 1) % n];
            Vec2 d = b - a;
            const float len = d.length();
            // Two coinciding neighbours have no direction to normalise, so that edge gets no
            // border.
            if (len <= 1e-6f) continue;
            d = d / len;
            // The edge direction turned by 90 degrees and scaled to half the width. From (0, 0) to
            // (10, 0) with width 2 it is (0, 1), so the strip covers y from -1 to 1.
            const Vec2 off(-d.y * half, d.x * half);
            // Reserved per edge, so a long border can run on into further pieces.
            reserveFor(6);
            addTriangle(vertexAt(a - off, border), vertexAt(b - off, border), vertexAt(a + off, border));
            addTriangle(vertexAt(a + off, border), vertexAt(b - off, border), vertexAt(b + off, border));
        }
    }
    return true;
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
    constexpr int kSegments = 24;
    Vec2 ring[kSegments];
    for (int i = 0; i < kSegments; ++i) {
        // 24 steps of 15 degrees; the last point stops one step short of the first, as the polygon
        // closes itself.
        const float a = 6.28318530718f * static_cast<float>(i) / kSegments;
        ring[i] = position + Vec2(pmath::cos(a), pmath::sin(a)) * radius;
    }
    drawPolygon(ring, kSegments, color, 0.f, color);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    Vec2 d = to - from;
    const float len = d.length();
    // For a zero-length segment any unit direction will do: the quad collapses to no area and the
    // dots at the ends give the shape.
    d = len > 1e-6f ? d / len : Vec2(1.f, 0.f);
    const Vec2 off(-d.y * radius, d.x * radius);
    const Vec2 quad[4] = {from - off, to - off, to + off, from + off};
    drawPolygon(quad, 4, color, 0.f, color);
    drawDot(from, radius, color);
    drawDot(to, radius, color);
}

void DrawNode::draw(Renderer* renderer, const AffineTransform& world) {
    if (!renderer || pieces_.empty()) return;
    if (!renderer->buildsGeometry()) {
        // Only the counts are needed here, so the vertex transform is skipped and world_ stays as
        // it was.
        for (const Piece& p : pieces_) renderer->countTriangles(nullptr, nullptr, blend_, p.vertexCount, p.indexCount);
        return;
    }
    world_.resize(vertices_.size());
    const uint8_t opacity = displayedOpacity_;
    for (size_t i = 0; i < vertices_.size(); ++i) {
        Vertex v = vertices_[i];
        v.position = world.apply(v.position);
        // The stored colours are premultiplied, so red, green and blue are scaled along with
        // alpha. A channel of 200 at opacity 128 becomes 200 * 128 / 255 = 100, rounded down.
        if (opacity != 255) {
            v.color.r = static_cast<uint8_t>(v.color.r * opacity / 255);
            v.color.g = static_cast<uint8_t>(v.color.g * opacity / 255);
            v.color.b = static_cast<uint8_t>(v.color.b * opacity / 255);
            v.color.a = static_cast<uint8_t>(v.color.a * opacity / 255);
        }
        world_[i] = v;
    }
    for (const Piece& p : pieces_)
        renderer->drawTriangles(nullptr, nullptr, blend_, world_.data() + p.firstVertex, p.vertexCount,
                                indices_.data() + p.firstIndex, p.indexCount);
}

}  // namespace engine
