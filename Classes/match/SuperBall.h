// SuperBall.h: what travels with a super hit's beam until the shuttlecock is launched from
// its end: whose hit it is, where the beam ends and the beam's angle.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

class SuperBall : public engine::Ref {
public:
    // Autoreleased; the action that carries it keeps it alive.
    static SuperBall* create(bool isPlayer1, const engine::Vec2& target, float angle);
    bool init() { return true; }
    // `target` in design points, `angle` in radians.
    void initSuperBall(bool isPlayer1, const engine::Vec2& target, float angle);

    const engine::Vec2& getPosition() const { return target_; }
    float getAngle() const { return angle_; }
    bool isPlayer1() const { return isPlayer1_; }

private:
    SuperBall() = default;

    bool isPlayer1_ = true;
    engine::Vec2 target_;
    float angle_ = 0.f;
};
