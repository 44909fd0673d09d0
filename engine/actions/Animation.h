// Animation.h: a frame animation's pictures and timing: sprite frames shown one after the
// other, each for the delay per frame (seconds), and whether the sprite returns to the
// picture it had before once the animation ends.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class SpriteFrame;

class Animation : public Ref {
public:
    static Animation* create();
    // Null frames in the list are skipped.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit = 0.f);
    ~Animation() override;

    void addSpriteFrame(SpriteFrame* frame);
    // A frame made of the whole picture file; false when it cannot be loaded.
    bool addSpriteFrameWithFileName(const std::string& filename);
    const std::vector<SpriteFrame*>& getFrames() const { return frames_; }

    void setDelayPerUnit(float seconds) { delay_ = seconds; }
    float getDelayPerUnit() const { return delay_; }
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }
    bool getRestoreOriginalFrame() const { return restore_; }
    // Frames times delay, in seconds.
    float getDuration() const { return delay_ * static_cast<float>(frames_.size()); }

private:
    Animation() = default;
    std::vector<SpriteFrame*> frames_;
    float delay_ = 0.f;
    bool restore_ = false;
};

}  // namespace engine
