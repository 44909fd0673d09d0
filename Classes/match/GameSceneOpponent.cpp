// GameSceneOpponent.cpp: the match layer's computer opponent.
// The other topics of the match layer live in GameScene.cpp and its other GameScene*.cpp files.
#include "match/GameSceneInternal.h"

using engine::Vec2;
using namespace gamescene_detail;

// Steers the figures that play by themselves and times player 2's jumps and swings, judging by the
// shuttlecock's position at the moment of the call. Player 2 chases it with a tolerance that grows
// with the skill type: type 0 gives 40 points, so it goes left beyond 40 points and right beyond
// 30. A figure whose getLastHitter() is set stays where it is, and a reversed hand swaps player
// 2's moveLeft and moveRight.
void GameScene::player2AutoMove(float dt) {
    ++computerTurns_;
    if (player2_->getLastHitter()) return;
    const float deadZone = 2.f * (static_cast<float>(player2_->getSkillType()) + 20.f);
    const float figureX = player2_->displayPosition().x;
    const float ballX = shuttlecock_->getLocationX();
    const float vx = shuttlecock_->linearVelocity().x;
    const bool reversed = player2_->getHandReverse();
    if (figureX - ballX > deadZone) {
        if (reversed) player2_->moveRight(dt, vx, true);
        else player2_->moveLeft(dt, vx, true);
    } else if (ballX > figureX - 10.f + deadZone) {
        if (reversed) player2_->moveLeft(dt, vx, true);
        else player2_->moveRight(dt, vx, true);
    }
}

// A jump needs the ball within 300 points and no serve pending; a swing needs it within 120 and
// does not look at the serve.
void GameScene::player2AutoHit() {
    ++computerTurns_;
    const Vec2 ball(shuttlecock_->getLocationX(), shuttlecock_->getLocationY());
    const float distance = (player2_->displayPosition() - ball).length();
    if (distance < 300.f && !player2_->isAirborne() && !player2_->getLastHitter() && !servePending_) player2_->jump();
    if (distance < 120.f && !player2_->getLastHitter() && !player2_->getSwingActive()) swing(false);
}

void GameScene::player1AutoMove(float dt) {
    if (!autoMove_ || player1_->getLastHitter()) return;
    const float figureX = player1_->displayPosition().x;
    const float ballX = shuttlecock_->getLocationX();
    const float vx = shuttlecock_->linearVelocity().x;
    if (ballX - figureX > 16.f) player1_->moveRight(dt, vx, true);
    else if (figureX - ballX > 16.f) player1_->moveLeft(dt, vx, true);
}
