// MotionStreak.cpp: trail bookkeeping and the ribbon's strip.
#include "engine/nodes/MotionStreak.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ShaderCache.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {
// A trail longer than this would be a streak that never fades; older points go first.
constexpr size_t kMaxPoints = 1024;
}

// Looks for a sprite frame first and for a picture file second, and hands the texture to the other
// overload.
MotionStreak* MotionStreak::create(float fadeSeconds, float minSegment, float strokeWidth, const Color3B& color,
                                   const std::string& textureFile) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(textureFile);
    // The ribbon is laid out unturned; a turned frame is left to the file.
    if (frame && (frame->isRotated() || !frame->getTexture())) frame = nullptr;
    Texture2D* t = frame ? frame->getTexture() : TextureCache::getInstance()->addImage(textureFile);
    if (!t) return nullptr;
    MotionStreak* s = create(fadeSeconds, minSegment, strokeWidth, color, t);
    if (!s) return nullptr;
    // Must follow creation, because the new streak starts with the whole texture as its region.
    if (frame) s->setRegion(t, frame->getRect());
    s->pictureName_ = textureFile;
    return s;
}

MotionStreak* MotionStreak::create(float fadeSeconds, float minSegment, float strokeWidth, const Color3B& color,
                                   Texture2D* texture) {
    return initAutoreleased(new MotionStreak(), &MotionStreak::initWithFade, fadeSeconds, minSegment, strokeWidth, color, texture);
}

bool MotionStreak::initWithFade(float fadeSeconds, float minSegment, float strokeWidth, const Color3B& color,
                                Texture2D* texture) {
    if (!Node::init()) return false;
    fade_ = std::max(0.f, fadeSeconds);
    // A negative minimum segment means "a fifth of the stroke".
    minSegment_ = minSegment < 0.f ? strokeWidth / 5.f : minSegment;
    // A negative width is raised to zero, which puts both edges of the ribbon on the trail itself.
    stroke_ = std::max(0.f, strokeWidth);
    color_ = color;
    updateDisplayedColor(Color3B::white());
    // The streak holds its own reference to the texture; the destructor gives it back.
    assignRetained(texture_, texture);
    setShaderProgram(ShaderCache::getInstance()->getProgram(ShaderCache::kPositionTextureColor));
    // The trail lives in the parent's space: anchor and size play no part.
    setAnchorPoint(Vec2());
    ignoreAnchorPointForPosition(true);
    // The streak is not running yet, so the update is registered as paused and starts with
    // onEnter.
    scheduleUpdate();
    return true;
}

MotionStreak::~MotionStreak() {
    if (texture_) texture_->release();
}

// The next update finds the trail empty and starts it again at the current position, whatever the
// minimum segment.
void MotionStreak::reset() { points_.clear(); }

void MotionStreak::setTexture(Texture2D* texture) {
    assignRetained(texture_, texture);
    // The old region was a fraction of the previous texture, and the old name no longer describes
    // the picture, so both are reset.
    region_ = Rect(0.f, 0.f, 1.f, 1.f);
    pictureName_.clear();
}

// Turns the frame's rectangle into fractions of the texture: x 64 in a width of 256 becomes 0.25.
// A texture without size would divide by zero, so the region then stays as it was.
void MotionStreak::setRegion(Texture2D* texture, const Rect& r) {
    const Size size = texture->getContentSize();
    if (size.width <= 0.f || size.height <= 0.f) return;
    region_ = Rect(r.origin.x / size.width, r.origin.y / size.height, r.size.width / size.width,
                   r.size.height / size.height);
}

// Ages the points, drops the expired ones and only then appends, so a new point starts at age
// zero. With a fade of 0.5, a point aged 0.49 goes after a step of 0.02.
void MotionStreak::update(float dt) {
    for (TrailPoint& p : points_) p.age += dt;
    points_.erase(std::remove_if(points_.begin(), points_.end(), [this](const TrailPoint& p) { return p.age >= fade_; }),
                  points_.end());
    if (points_.empty() || points_.back().position.distance(position_) >= minSegment_) {
        // Points are appended in time order, so the front one is the oldest.
        if (points_.size() >= kMaxPoints) points_.erase(points_.begin());
        points_.push_back({position_, 0.f});
    }
}

void MotionStreak::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    // Must be stored before Node::visit, which calls draw with this node's own transform included;
    // that transform would drag the old points along.
    parentWorld_ = parentTransform;
    Node::visit(renderer, parentTransform);
}

void MotionStreak::draw(Renderer* renderer, const AffineTransform&) {
    // One point has no direction, and the divisions by n - 1 and by the fade time below rely on
    // this check.
    if (!renderer || !texture_ || points_.size() < 2 || fade_ <= 0.f) return;
    const size_t n = points_.size();
    if (!renderer->buildsGeometry()) {
        // Two vertices a point, two triangles between neighbours.
        renderer->countTriangles(texture_, shaderProgram_, blend_, n * 2, (n - 1) * 6);
        return;
    }
    vertices_.resize(n * 2);
    indices_.clear();
    const float half = stroke_ * 0.5f;
    for (size_t i = 0; i < n; ++i) {
        // The strip's normal at a point follows the direction through its neighbours.
        const Vec2 a = points_[i == 0 ? 0 : i - 1].position;
        const Vec2 b = points_[i + 1 < n ? i + 1 : n - 1].position;
        Vec2 d = b - a;
        const float len = d.length();
        // Neighbours at the same place give no direction; a fixed one avoids dividing by zero.
        d = len > 1e-6f ? d / len : Vec2(1.f, 0.f);
        // The direction turned a quarter: (1, 0) with a stroke of 10 gives (0, 5), half the width
        // to each side.
        const Vec2 normal(-d.y * half, d.x * half);
        const Vec2 p = points_[i].position;
        const float life = std::clamp(1.f - points_[i].age / fade_, 0.f, 1.f);
        const Color4B c = Renderer::premultiply(displayedColor_, static_cast<uint8_t>(displayedOpacity_ * life));
        // Runs from the oldest point to the newest by index, not by distance: of five points, the
        // third lies halfway down the region.
        const float v = region_.getMinY() + region_.size.height * static_cast<float>(i) / static_cast<float>(n - 1);
        vertices_[2 * i] = {parentWorld_.apply(p + normal), c, {region_.getMinX(), v}};
        vertices_[2 * i + 1] = {parentWorld_.apply(p - normal), c, {region_.getMaxX(), v}};
    }
    // The strip as a triangle list, so a streak can share a batch.
    for (size_t i = 0; i + 1 < n; ++i) {
        // Point i owns vertices 2i and 2i + 1, so i = 1 gives triangles 2, 3, 4 and 4, 3, 5. With
        // at most 1024 points the highest index is 2047, well within 16 bits.
        const auto k = static_cast<uint16_t>(2 * i);
        const uint16_t tri[6] = {k, static_cast<uint16_t>(k + 1), static_cast<uint16_t>(k + 2),
                                 static_cast<uint16_t>(k + 2), static_cast<uint16_t>(k + 1),
                                 static_cast<uint16_t>(k + 3)};
        indices_.insert(indices_.end(), tri, tri + 6);
    }
    renderer->drawTriangles(texture_, shaderProgram_, blend_, vertices_.data(), vertices_.size(), indices_.data(),
                            indices_.size());
}

std::string MotionStreak::inspectFrameName() const {
    if (!texture_) return std::string();
    return pictureName_.empty() ? texture_->getKey() : pictureName_;
}

}  // namespace engine
