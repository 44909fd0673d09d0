// BallNet.cpp: the net's body and its shake.
#include "actors/BallNet.h"

#include <cstdio>

#include "Shared/Tools.h"
#include "services/Audio.h"
#include "engine/nodes/Sprite.h"

namespace {
// One key serves both schedule and unschedule, so the two calls must keep naming the same timer.
const char* const kTickKey = "BallNet::tick";
}

BallNet* BallNet::createNet(const char* shapeName, const char* frameName) {
    return engine::initAutoreleased(new BallNet(), &BallNet::initNet, shapeName, frameName);
}

BallNet::~BallNet() = default;

bool BallNet::initNet(const char* shapeName, const char* frameName) {
    // A missing frame name is reported by createSprite; the net still stands, unseen.
    engine::Sprite* sprite = createSprite(frameName);
    if (!initWithShapeNameAndSprite(shapeName, b2_staticBody, sprite)) return false;
    setFixedRotation(true);
    return true;
}

void BallNet::playNetAction() {
    // The counter doubles as the running flag: above zero, a shake is still showing frames.
    if (shakeCounter_ > 0) return;
    shakeCounter_ = kShakeFrames;
    schedule(kTickKey, [this](float dt) { tick(dt); }, kShakeInterval);
    Audio::sharedAudio()->playEffect("sound/HitNet.mp3");
}

void BallNet::tick(float) {
    // The sixth call shows frame 1 and leaves 0, so this branch runs 0.05 s later and stops the
    // timer.
    if (shakeCounter_ <= 0) {
        unschedule(kTickKey);
        return;
    }
    char frame[32];
    // The single digit follows fixed zeros, so kShakeFrames must stay below 10.
    std::snprintf(frame, sizeof frame, "BallNet000%d.png", shakeCounter_);
    setDisplayFrameNamed(frame);
    --shakeCounter_;
}
