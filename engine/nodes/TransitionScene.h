// TransitionScene.h: a scene that plays between two scenes and then hands over to the
// incoming one. The outgoing scene starts leaving and the incoming one enters when the
// transition starts; when it ends the outgoing scene exits and the director switches to
// the incoming scene.
#pragma once

#include "engine/nodes/Scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    ~TransitionScene() override;
    const char* className() const override { return "TransitionScene"; }
    Scene* getInScene() const { return inScene_; }
    Scene* getOutScene() const { return outScene_; }
    float getDuration() const { return duration_; }
    // Whether the transition has played to its end (it then hands over).
    bool isFinished() const { return finished_; }
    // The outgoing scene; the director sets it to the running scene when the transition
    // starts.
    void setOutScene(Scene* scene) { assignRetained(outScene_, scene); }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;

protected:
    bool initWithDuration(float seconds, Scene* inScene);
    // Progress of the transition in [0, 1].
    float progress() const;
    void finish();

    float duration_ = 0.f;
    float elapsed_ = 0.f;
    bool finished_ = false;
    Scene* inScene_ = nullptr;
    Scene* outScene_ = nullptr;
};

}  // namespace engine
