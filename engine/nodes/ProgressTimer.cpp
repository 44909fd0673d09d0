// ProgressTimer.cpp: bar and radial geometry over the sprite's quad.
#include "engine/nodes/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <portable_math.h>

#include "engine/nodes/Sprite.h"

namespace engine {
namespace {

// Turns a percentage into a triangle mesh over another sprite's quad: a rectangle for the bar
// type, a fan around the midpoint for the radial one. Setters store their value and mark the mesh
// dirty; the geometry getters and draw go through rebuild, which recomputes vertices and indices
// only then. Mesh points start as fractions of the picture, and pointAt maps them to positions and
// texture coordinates. draw moves and tints a copy, so moving or recolouring the node needs no
// rebuild.
constexpr float kTwoPi = 6.28318530718f;

Vec2 clamp01(const Vec2& v) { return {std::clamp(v.x, 0.f, 1.f), std::clamp(v.y, 0.f, 1.f)}; }

Vec2 lerp(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * t; }

// Clockwise angle from twelve o'clock of the direction d, in [0, 2 pi).
float clockAngle(const Vec2& d) {
    // The swapped arguments put zero at the top and make angles grow clockwise: (1, 0) gives a
    // quarter turn, while (-1, 0) gives minus a quarter and is lifted to three quarters below.
    float a = pmath::atan2(d.x, d.y);
    if (a < 0.f) a += kTwoPi;
    return a;
}

// Where the ray from m in direction d leaves the unit square.
Vec2 exitPoint(const Vec2& m, const Vec2& d) {
    // Finds the smallest multiple of d that reaches a side. From (0.5, 0.5) along (1, 0), t is 0.5
    // and the exit is (1, 0.5). Components near zero are skipped, as dividing by them would blow
    // up.
    float t = 1e9f;
    if (d.x > 1e-7f) t = std::min(t, (1.f - m.x) / d.x);
    if (d.x < -1e-7f) t = std::min(t, -m.x / d.x);
    if (d.y > 1e-7f) t = std::min(t, (1.f - m.y) / d.y);
    if (d.y < -1e-7f) t = std::min(t, -m.y / d.y);
    // Still this large only when both components were skipped; the result is then m itself.
    if (t > 1e8f) t = 0.f;
    return clamp01(m + d * t);
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    if (!sprite) return nullptr;
    auto* p = new ProgressTimer();
    if (!p->init()) {
        delete p;
        return nullptr;
    }
    p->setAnchorPoint(Vec2(0.5f, 0.5f));
    p->setSprite(sprite);
    p->autorelease();
    return p;
}

ProgressTimer::~ProgressTimer() {
    if (sprite_) sprite_->release();
}

void ProgressTimer::setSprite(Sprite* sprite) {
    assignRetained(sprite_, sprite);
    // The node takes the sprite's size, or an empty one without a sprite.
    setContentSize(sprite_ ? sprite_->getContentSize() : Size());
    dirty_ = true;
}

void ProgressTimer::setType(ProgressTimerType type) {
    type_ = type;
    dirty_ = true;
}

void ProgressTimer::setPercentage(float percentage) {
    // NaN has to be caught first: its comparisons are all false, so clamp would let it through.
    const float p = std::isnan(percentage) ? 0.f : std::clamp(percentage, 0.f, 100.f);
    // Compares the clamped value, so going from 120 to 150 stays at 100 and costs no rebuild.
    if (p == percentage_) return;
    percentage_ = p;
    dirty_ = true;
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    midpoint_ = clamp01(midpoint);
    dirty_ = true;
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    barChangeRate_ = clamp01(rate);
    dirty_ = true;
}

void ProgressTimer::setReverseDirection(bool reverse) {
    reverse_ = reverse;
    dirty_ = true;
}

const std::vector<Vertex>& ProgressTimer::getLocalVertices() const {
    rebuild();
    return vertices_;
}

const std::vector<uint16_t>& ProgressTimer::getLocalIndices() const {
    rebuild();
    return indices_;
}

Vertex ProgressTimer::pointAt(const Vec2& f) const {
    // Interpolates along the bottom and top edges by f.x, then between them by f.y. Flips,
    // trimming and rotation are already in the quad's corners. Needs a sprite; the colour is left
    // to draw.
    const Quad& q = sprite_->getLocalQuad();
    Vertex v;
    v.position = lerp(lerp(q.bl.position, q.br.position, f.x), lerp(q.tl.position, q.tr.position, f.x), f.y);
    v.texCoord = lerp(lerp(q.bl.texCoord, q.br.texCoord, f.x), lerp(q.tl.texCoord, q.tr.texCoord, f.x), f.y);
    return v;
}

void ProgressTimer::rebuild() const {
    if (!dirty_) return;
    // Cleared before the early return too, so an empty result is also cached.
    dirty_ = false;
    vertices_.clear();
    indices_.clear();
    if (!sprite_ || percentage_ <= 0.f) return;
    if (type_ == ProgressTimerType::Bar)
        buildBar();
    else
        buildRadial();
}

void ProgressTimer::buildBar() const {
    const float alpha = percentage_ / 100.f;
    // The shown fraction of each axis: all of it at rate 0, `alpha` of it at rate 1.
    const Vec2 shown(1.f - barChangeRate_.x + barChangeRate_.x * alpha,
                     1.f - barChangeRate_.y + barChangeRate_.y * alpha);
    // The hidden part is split by the midpoint, which keeps hi within 1. At 25% with rate 1,
    // midpoint 0 shows 0 to 0.25 and midpoint 0.5 shows 0.375 to 0.625.
    const Vec2 lo(midpoint_.x * (1.f - shown.x), midpoint_.y * (1.f - shown.y));
    const Vec2 hi(lo.x + shown.x, lo.y + shown.y);
    vertices_ = {pointAt(lo), pointAt({hi.x, lo.y}), pointAt({lo.x, hi.y}), pointAt(hi)};
    indices_ = {0, 1, 2, 2, 1, 3};
}

void ProgressTimer::buildRadial() const {
    const float sweep = kTwoPi * percentage_ / 100.f;
    const Vec2 m = midpoint_;
    // Angles are measured in the sweep's own sense, so a reversed timer mirrors them.
    auto angleOf = [&](const Vec2& p) {
        Vec2 d = p - m;
        if (reverse_) d.x = -d.x;
        return clockAngle(d);
    };
    // Inverse of angleOf, with the same mirroring.
    auto direction = [&](float a) { return Vec2(reverse_ ? -pmath::sin(a) : pmath::sin(a), pmath::cos(a)); };

    std::vector<Vec2> rim;
    rim.push_back(exitPoint(m, direction(0.f)));
    struct Corner {
        Vec2 p;
        float angle;
    };
    Corner corners[4] = {{{0, 0}, 0}, {{1, 0}, 0}, {{0, 1}, 0}, {{1, 1}, 0}};
    for (Corner& c : corners) c.angle = angleOf(c.p);
    // The order depends on the midpoint and the direction, and the fan needs its rim in sweep
    // order.
    std::sort(std::begin(corners), std::end(corners), [](const Corner& a, const Corner& b) { return a.angle < b.angle; });
    // A corner at angle 0 lies straight above the midpoint and is already the first rim point. At
    // 50% from the centre, (1, 1) and (1, 0) pass, giving three triangles.
    for (const Corner& c : corners)
        if (c.angle > 0.f && c.angle < sweep) rim.push_back(c.p);
    // A full turn reuses the first point exactly, so rounding in sine and cosine leaves no gap.
    rim.push_back(sweep >= kTwoPi ? rim.front() : exitPoint(m, direction(sweep)));

    vertices_.push_back(pointAt(m));
    for (const Vec2& p : rim) vertices_.push_back(pointAt(p));
    for (size_t i = 1; i + 1 < vertices_.size(); ++i) {
        indices_.push_back(0);
        indices_.push_back(static_cast<uint16_t>(i));
        indices_.push_back(static_cast<uint16_t>(i + 1));
    }
}

void ProgressTimer::draw(Renderer* renderer, const AffineTransform& world) {
    if (!renderer || !sprite_ || !sprite_->getTexture()) return;
    rebuild();
    if (indices_.empty()) return;
    // A renderer that only counts needs the sizes, so the transform and tint are skipped.
    if (!renderer->buildsGeometry()) {
        renderer->countTriangles(sprite_->getTexture(), sprite_->getShaderProgram(), sprite_->getBlendFunc(),
                                 vertices_.size(), indices_.size());
        return;
    }
    const Color3B& sc = sprite_->getColor();
    const Color3B tint(static_cast<uint8_t>(sc.r * displayedColor_.r / 255),
                       static_cast<uint8_t>(sc.g * displayedColor_.g / 255),
                       static_cast<uint8_t>(sc.b * displayedColor_.b / 255));
    const auto opacity = static_cast<uint8_t>(sprite_->getOpacity() * displayedOpacity_ / 255);
    const Color4B color = Renderer::premultiply(tint, opacity);
    world_ = vertices_;
    for (Vertex& v : world_) {
        v.position = world.apply(v.position);
        v.color = color;
    }
    renderer->drawTriangles(sprite_->getTexture(), sprite_->getShaderProgram(), sprite_->getBlendFunc(), world_.data(),
                            world_.size(), indices_.data(), indices_.size());
}

std::string ProgressTimer::inspectFrameName() const { return sprite_ ? sprite_->inspectFrameName() : std::string(); }

}  // namespace engine
