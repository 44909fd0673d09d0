// TransitionScene.cpp: the hand-over between the outgoing and the incoming scene.
#include "engine/nodes/TransitionScene.h"

#include <algorithm>

#include "engine/core/Director.h"

namespace engine {

// Keeps references on both scenes, adds up frame time until the duration is reached, then makes
// the incoming scene the director's. It fails on a null incoming scene, which is why later code
// uses inScene_ unchecked.
bool TransitionScene::initWithDuration(float seconds, Scene* inScene) {
    if (!Scene::init() || !inScene) return false;
    duration_ = std::max(0.f, seconds);
    assignRetained(inScene_, inScene);
    assignRetained(outScene_, Director::getInstance()->getRunningScene());
    return true;
}

TransitionScene::~TransitionScene() {
    if (inScene_) inScene_->release();
    if (outScene_) outScene_->release();
}

float TransitionScene::progress() const {
    // A zero duration counts as complete, which also avoids dividing by zero.
    if (duration_ <= 0.f) return 1.f;
    return std::clamp(elapsed_ / duration_, 0.f, 1.f);
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (outScene_) outScene_->onExitTransitionDidStart();
    inScene_->onEnter();
    elapsed_ = 0.f;
    scheduleUpdate();
}

void TransitionScene::update(float dt) {
    if (finished_) return;
    elapsed_ += dt;
    // The small tolerance keeps rounding in the summed steps from costing one more frame.
    if (elapsed_ + 1e-5f >= duration_) finish();
}

void TransitionScene::finish() {
    finished_ = true;
    unscheduleUpdate();
    if (outScene_) {
        outScene_->onExit();
        outScene_->cleanup();
        outScene_->release();
        // Cleared after the release so that the destructor does not release it again.
        outScene_ = nullptr;
    }
    inScene_->onEnterTransitionDidFinish();
    Director::getInstance()->replaceScene(inScene_);
}

void TransitionScene::onExit() { Scene::onExit(); }

// The two scenes are not children: cleaning the transition up leaves them alone.
void TransitionScene::cleanup() { Scene::cleanup(); }

}  // namespace engine
