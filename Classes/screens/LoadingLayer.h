// LoadingLayer.h: the short loading screen between two matches (the result screen's next
// button). It swaps the skill atlases for the next match and starts it on its 50th frame.
// The frames are counted from the end of the fade that shows it, so the next match is never
// asked for while a scene change is still running.
#pragma once

#include <cstdint>

#include "Shared/ModalLayer.h"

namespace engine {
class Scene;
}

class LoadingLayer : public ModalLayer {
public:
    // The frame (counted from 1) on which the next match is asked for.
    static constexpr int kStartFrame = 50;

    static LoadingLayer* create();
    // A new scene holding a new layer.
    static engine::Scene* scene();
    bool init() override;
    const char* className() const override { return "LoadingLayer"; }

    void onEnterTransitionDidFinish() override;

    // One frame of the screen: release on the first, load on the second, the match on the
    // 50th.
    void tick(float dt);
    // Drops the skill atlases of the match just played that the next match does not use.
    void releaseRes();
    // Loads the skill atlases the next match uses that are not loaded, and notes both
    // sides' characters as the loaded skills.
    void loadRes();
    // Replaces the running scene with the next match.
    void startGame();

    int getCounter() const { return counter_; }

protected:
    LoadingLayer() = default;

private:
    int32_t counter_ = 0;
};
