// Animate.h: plays an animation on a sprite. Time is counted in frames of 1/60 s: each
// picture stays for the delay per frame rounded to whole frames (at least one), so a
// 0.1 s delay shows every picture for exactly 6 frames at 60 frames per second, free of
// the drift that summing float deltas would bring. The first picture shows on the first
// step; with the animation's restore flag the sprite gets its earlier picture back when
// the action stops.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class Animation;
class Sprite;
class SpriteFrame;

class Animate : public ActionInterval {
public:
    static constexpr float kFrameRate = 60.f;

    // Null without an animation.
    static Animate* create(Animation* animation);
    ~Animate() override;

    Animation* getAnimation() const { return animation_; }
    // Frames of 1/60 s each picture stays.
    int getTicksPerPicture() const { return ticksPerPicture_; }

    Animate* clone() const override;
    // The same pictures in the opposite order.
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Animate() = default;
    bool initWithAnimation(Animation* animation);
    Animation* animation_ = nullptr;
    SpriteFrame* original_ = nullptr;
    int ticksPerPicture_ = 1;
    int shown_ = -1;
    // The target it was started on and that target as a sprite (null: not a sprite).
    Node* startedOn_ = nullptr;
    Sprite* sprite_ = nullptr;
};

}  // namespace engine
