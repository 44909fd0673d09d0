// SuperBall.cpp: creation of the super hit's travelling record.
#include "match/SuperBall.h"

// Creates a super hit's record in two steps, filling in side, target and angle only after init
// succeeds; a failed object is deleted, not autoreleased.
SuperBall* SuperBall::create(bool isPlayer1, const engine::Vec2& target, float angle) {
    auto* ball = new SuperBall();
    if (!ball->init()) {
        delete ball;
        return nullptr;
    }
    ball->initSuperBall(isPlayer1, target, angle);
    ball->autorelease();
    return ball;
}

void SuperBall::initSuperBall(bool isPlayer1, const engine::Vec2& target, float angle) {
    isPlayer1_ = isPlayer1;
    target_ = target;
    angle_ = angle;
}
