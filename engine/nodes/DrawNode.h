// DrawNode.h: a node that keeps shapes drawn into it (filled convex polygons with an
// optional border, dots, thick segments) in its own space until cleared. Used as the
// stencil of clipping nodes, where even a fully transparent polygon cuts.
#pragma once

#include <vector>

#include "engine/nodes/Node.h"
#include "engine/render/Renderer.h"

namespace engine {

class DrawNode : public Node {
public:
    // Vertices of one polygon at most (its fan and border must fit one batch).
    static constexpr int kMaxPolygonVertices = 16000;

    static DrawNode* create();
    const char* className() const override { return "DrawNode"; }

    // A convex polygon (fan from its first vertex); a border of the given width (design
    // points, drawn centred on the edges) when the width is above 0. Colours have straight
    // alpha. False, drawing nothing, for fewer than 3 or more than kMaxPolygonVertices.
    bool drawPolygon(const Vec2* vertices, int count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawDot(const Vec2& position, float radius, const Color4F& color);
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void clear();

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    // The shapes in the node's own space.
    const std::vector<Vertex>& getLocalVertices() const { return vertices_; }
    const std::vector<uint16_t>& getLocalIndices() const { return indices_; }

    void draw(Renderer* renderer, const AffineTransform& worldTransform) override;

protected:
    DrawNode() = default;
    // Flushes the shapes gathered so far as one piece when adding `vertexCount` more would
    // overflow a batch.
    void reserveFor(size_t vertexCount);
    void addTriangle(const Vertex& a, const Vertex& b, const Vertex& c);

    struct Piece {
        size_t firstVertex, vertexCount, firstIndex, indexCount;
    };
    BlendFunc blend_ = BlendFunc::alphaPremultiplied();
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;  // relative to the piece's first vertex
    std::vector<Piece> pieces_;
    std::vector<Vertex> world_;
};

}  // namespace engine
