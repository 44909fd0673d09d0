// MotionStreak.h: a fading ribbon behind a moving point. The streak's position is the
// point: each frame it adds the position to its trail when it has moved at least the
// minimum segment from the last trail point, and drops trail points older than the fade
// time. The trail lies in the parent's space, so the ribbon stays where the point was; it
// is drawn as a triangle strip of the stroke width whose opacity falls with age, the
// texture stretched across the stroke and along the trail.
//
// A picture given by name is looked up as the game looks up every picture: a sprite frame of
// that name first (the ribbon then spans the frame's rectangle of its atlas and can join the
// atlas's batch), else the picture file.
#pragma once

#include <string>
#include <vector>

#include "engine/nodes/Node.h"
#include "engine/render/Renderer.h"

namespace engine {

class Texture2D;

class MotionStreak : public Node {
public:
    // Null when neither a sprite frame nor a picture file has the name.
    static MotionStreak* create(float fadeSeconds, float minSegment, float strokeWidth, const Color3B& color,
                                const std::string& textureFile);
    static MotionStreak* create(float fadeSeconds, float minSegment, float strokeWidth, const Color3B& color,
                                Texture2D* texture);
    ~MotionStreak() override;
    const char* className() const override { return "MotionStreak"; }

    // Forgets the trail (after a jump, so no ribbon is drawn across it).
    void reset();
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    // The whole texture becomes the ribbon's picture.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }
    // The part of the texture the ribbon spans, in texture coordinates (0..1, t down).
    const Rect& getTextureRegion() const { return region_; }
    float getFadeTime() const { return fade_; }
    float getMinSegment() const { return minSegment_; }
    float getStrokeWidth() const { return stroke_; }
    size_t getPointCount() const { return points_.size(); }

    void update(float dt) override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;
    void draw(Renderer* renderer, const AffineTransform& worldTransform) override;
    std::string inspectFrameName() const override;

protected:
    MotionStreak() = default;
    bool initWithFade(float fadeSeconds, float minSegment, float strokeWidth, const Color3B& color,
                      Texture2D* texture);
    void setRegion(Texture2D* texture, const Rect& pointsRect);

    struct TrailPoint {
        Vec2 position;  // parent space
        float age = 0.f;
    };
    float fade_ = 0.f;
    float minSegment_ = 0.f;
    float stroke_ = 0.f;
    Texture2D* texture_ = nullptr;
    Rect region_{0.f, 0.f, 1.f, 1.f};
    std::string pictureName_;  // the name it was created with, "" for a texture given directly
    BlendFunc blend_ = BlendFunc::alphaPremultiplied();
    std::vector<TrailPoint> points_;
    AffineTransform parentWorld_;
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
};

}  // namespace engine
