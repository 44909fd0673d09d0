// BallNet.h: the net in the middle of the court: a static body that shakes and sounds when
// the shuttlecock touches it.
#pragma once

#include "GBox2d/GB2Node.h"

class BallNet : public gbox2d::GB2Node {
public:
    // Frames of one shake ("BallNet0006.png" down to the resting "BallNet0001.png").
    static constexpr int kShakeFrames = 6;
    // Seconds between two shake frames.
    static constexpr float kShakeInterval = 0.05f;

    // The net body of shape `shapeName` showing `frameName`; null on failure.
    static BallNet* createNet(const char* shapeName, const char* frameName);
    ~BallNet() override;

    bool initNet(const char* shapeName, const char* frameName);

    const char* className() const override { return "BallNet"; }
    const char* nameForObject() const override { return "BallNet"; }

    // Starts a shake with its sound; a touch during a shake does neither again.
    void playNetAction();
    // One shake frame; the seventh call ends the shake.
    void tick(float dt);

    int getShakeCounter() const { return shakeCounter_; }

protected:
    BallNet() = default;

private:
    int shakeCounter_ = 0;
};
