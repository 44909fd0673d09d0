// KeyBot.cpp: the unattended player of either side.
#include "match/KeyBot.h"

#include <cmath>

#include "actors/Player.h"
#include "actors/Shuttlecock.h"
#include "engine/ui/MenuItem.h"
#include "match/GamePad.h"
#include "match/GameScene.h"

namespace {
constexpr uint8_t kLeft = 1, kRight = 2, kJump = 4, kHit = 8, kPower = 16;
constexpr float kHitReach = 150.f;
constexpr float kJumpHeight = 140.f;
// Close enough to where it wants to be to stand still, points.
constexpr float kNear = 24.f;
}  // namespace

KeyBot::KeyBot(int side, unsigned seed) : side_(side == 2 ? 2 : 1), state_(0x9E3779B97F4A7C15ull ^ seed) {}

double KeyBot::chance() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) / 9007199254740992.0;
}

uint8_t KeyBot::keys(GameScene* match) {
    if (!match || match->isMatchOver()) return 0;
    GamePad* pad = match->getGamePad();
    Player* me = side_ == 1 ? match->getPlayer1() : match->getPlayer2();
    Shuttlecock* ball = match->getShuttlecock();
    if (!pad || !pad->getEnabled() || !me || !ball) {
        powerHeld_ = false;
        return 0;
    }
    uint8_t held = 0;
    if (hitCooldown_ > 0) --hitCooldown_;
    const int serve = match->getServeState();
    if (serve == 0 || serve == 1) {
        // Serve state 0 is player 1's serve, 1 player 2's.
        if (serve != side_ - 1) return 0;
        if (serveWait_ < 0) serveWait_ = 20 + static_cast<int>(chance() * 40.0);
        if (serveWait_-- == 0) {
            serveWait_ = -1;
            hitCooldown_ = 2;
            return kHit;
        }
        return 0;
    }
    serveWait_ = -1;
    if (serve != 2) return 0;

    // A full meter is used at once: the power key goes down for one frame.
    engine::MenuItem* power = side_ == 1 ? match->getPowerButton() : match->getPowerButton2();
    if (power && power->isVisible() && power->isEnabled() && !powerHeld_) {
        powerHeld_ = true;
        return kPower;
    }
    powerHeld_ = false;

    const float width = match->getWindowSize().width;
    const float half = width / 2.f;
    const engine::Vec2 figure = me->displayPosition();
    const engine::Vec2 at(ball->getLocationX(), ball->getLocationY());
    const bool onMySide = side_ == 1 ? at.x < half + 60.f : at.x > half - 60.f;
    const float vx = ball->linearVelocity().x;
    const bool coming = side_ == 1 ? vx < 0.f : vx > 0.f;

    if (me->getLastHitter()) answering_ = false;
    else if (!answering_) {
        answering_ = true;
        jumpThisShot_ = chance() < 0.25;
    }

    // Where to stand: under the shuttlecock while it is ours to answer, else our place.
    float target = side_ == 1 ? width * 0.25f : width * 0.75f;
    if (!me->getLastHitter() && (onMySide || coming)) {
        target = at.x;
        const float lo = side_ == 1 ? 40.f : half + 60.f;
        const float hi = side_ == 1 ? half - 60.f : width - 40.f;
        target = target < lo ? lo : target > hi ? hi : target;
    }
    // Walking keys walk the screen's way, unless a skill has turned the figure's hands round.
    const bool reversed = me->getHandReverse();
    if (target < figure.x - kNear) held |= reversed ? kRight : kLeft;
    else if (target > figure.x + kNear) held |= reversed ? kLeft : kRight;

    if (!onMySide || me->getLastHitter()) return held;
    const float distance = (at - figure).length();
    const bool falling = ball->linearVelocity().y < 0.f;
    if (jumpThisShot_ && falling && !me->isAirborne() && at.y - figure.y > kJumpHeight && distance < 320.f) {
        jumpThisShot_ = false;
        return static_cast<uint8_t>(held | kJump);
    }
    if (distance < kHitReach && !me->getSwingActive() && hitCooldown_ == 0) {
        hitCooldown_ = 2;
        held |= kHit;
    }
    return held;
}
