// AutoplayBot.cpp: the unattended player 1.
#include "match/AutoplayBot.h"

#include "actors/Player.h"
#include "actors/Shuttlecock.h"
#include "engine/input/GameKey.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/MenuItemToggle.h"
#include "match/GamePad.h"
#include "match/GameScene.h"
#include "match/MatchRecorder.h"

namespace {
// Reach for pressing hit: a little inside the hit test's 130 / 160 points, so the swing's
// window is open while the shuttlecock comes the last bit.
constexpr float kHitReach = 150.f;
// How high above the figure a falling shuttlecock must be to be worth a jump.
constexpr float kJumpHeight = 140.f;
}  // namespace

AutoplayBot* AutoplayBot::create(GameScene* scene, unsigned seed) {
    return engine::initAutoreleased(new AutoplayBot(), &AutoplayBot::initBot, scene, seed);
}

bool AutoplayBot::initBot(GameScene* scene, unsigned seed) {
    if (!scene || !engine::Node::init()) return false;
    scene_ = scene;
    state_ = 0x9E3779B97F4A7C15ull ^ seed;
    return true;
}

void AutoplayBot::onEnter() {
    engine::Node::onEnter();
    scheduleUpdate();
}

double AutoplayBot::chance() {
    // splitmix64: small, fast and the same on every platform.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) / 9007199254740992.0;
}

void AutoplayBot::press(int key) {
    GamePad* pad = scene_->getGamePad();
    if (!pad || heldKey_ >= 0) return;
    pad->gameKey(static_cast<engine::GameKey>(key), true);
    heldKey_ = key;
}

void AutoplayBot::releaseHeld() {
    if (heldKey_ < 0) return;
    if (GamePad* pad = scene_->getGamePad()) pad->gameKey(static_cast<engine::GameKey>(heldKey_), false);
    heldKey_ = -1;
}

void AutoplayBot::update(float) {
    // A replay presses what the bot pressed when it was recorded.
    if (MatchRecorder::isReplaying()) return;
    releaseHeld();
    if (scene_->isMatchOver()) return;
    GamePad* pad = scene_->getGamePad();
    Player* me = scene_->getPlayer1();
    Shuttlecock* ball = scene_->getShuttlecock();
    if (!pad || !pad->getEnabled() || !me || !ball) return;

    // Automatic moving as soon as the match lets the toggle be used.
    engine::MenuItemToggle* toggle = scene_->getControlToggle();
    if (!scene_->getAutoMove() && toggle && toggle->isEnabled()) toggle->activate();

    if (scene_->getServeState() == 0) {
        // Serve after a short, varying wait.
        if (serveWait_ < 0) serveWait_ = 20 + static_cast<int>(chance() * 40.0);
        if (serveWait_-- == 0) {
            press(static_cast<int>(engine::GameKey::Hit));
            ++swings_;
            serveWait_ = -1;
        }
        return;
    }
    serveWait_ = -1;
    if (scene_->getServeState() != 2) return;

    // A full meter is used at once, so unattended matches play every skill.
    engine::MenuItem* power = scene_->getPowerButton();
    if (power && power->isVisible() && power->isEnabled()) {
        power->activate();
        ++powerPresses_;
    }

    if (me->getLastHitter()) {
        answering_ = false;
        return;
    }
    if (!answering_) {
        // A new shot to answer: decide once whether to go up for it.
        answering_ = true;
        jumpThisShot_ = chance() < 0.25;
    }
    const engine::Vec2 figure = me->displayPosition();
    const engine::Vec2 at(ball->getLocationX(), ball->getLocationY());
    const float half = scene_->getWindowSize().width / 2.f;
    if (at.x > half + 60.f) return;
    const float distance = (at - figure).length();
    const bool falling = ball->linearVelocity().y < 0.f;
    if (jumpThisShot_ && falling && !me->isAirborne() && at.y - figure.y > kJumpHeight && distance < 320.f) {
        press(static_cast<int>(engine::GameKey::Jump));
        ++jumps_;
        jumpThisShot_ = false;
        return;
    }
    if (distance < kHitReach && !me->getSwingActive()) {
        press(static_cast<int>(engine::GameKey::Hit));
        ++swings_;
    }
}
