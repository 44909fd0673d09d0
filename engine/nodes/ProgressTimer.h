// ProgressTimer.h: shows part of a sprite's picture according to a percentage (0..100).
//
// Bar type: the shown part is a rectangle that grows from the midpoint (fractions of the
// picture, (0, y) = the left edge) along the axes whose bar change rate is 1; an axis with
// rate 0 is always shown whole. Midpoint (0, 1) with rate (1, 0) fills from the left,
// midpoint (1, 0) with rate (1, 0) from the right.
// Radial type: a sector around the midpoint, from twelve o'clock clockwise (counter-
// clockwise when reversed).
#pragma once

#include <vector>

#include "engine/nodes/Node.h"
#include "engine/render/Renderer.h"

namespace engine {

class Sprite;

enum class ProgressTimerType { Radial, Bar };

class ProgressTimer : public Node {
public:
    // Null without a sprite.
    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;
    const char* className() const override { return "ProgressTimer"; }

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_; }
    void setType(ProgressTimerType type);
    ProgressTimerType getType() const { return type_; }
    // Clamped to [0, 100]; a value that is not a number counts as 0.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    // Components clamped to [0, 1].
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    void setReverseDirection(bool reverse);
    bool isReverseDirection() const { return reverse_; }

    // The shown part in the node's own space: triangles over the sprite's picture.
    const std::vector<Vertex>& getLocalVertices() const;
    const std::vector<uint16_t>& getLocalIndices() const;

    void draw(Renderer* renderer, const AffineTransform& worldTransform) override;
    std::string inspectFrameName() const override;

protected:
    ProgressTimer() = default;
    void rebuild() const;
    void buildBar() const;
    void buildRadial() const;
    // A point of the picture given as fractions (x right, y up), with its texture coordinate.
    Vertex pointAt(const Vec2& fraction) const;

    Sprite* sprite_ = nullptr;
    ProgressTimerType type_ = ProgressTimerType::Radial;
    float percentage_ = 0.f;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1.f, 1.f};
    bool reverse_ = false;
    mutable bool dirty_ = true;
    mutable std::vector<Vertex> vertices_;
    mutable std::vector<uint16_t> indices_;
    mutable std::vector<Vertex> world_;
};

}  // namespace engine
