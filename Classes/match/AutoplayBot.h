// AutoplayBot.h: a built-in player for the user's side, so a whole match can run unattended
// (in the window or headless). It switches the match to automatic moving, serves, presses
// hit when the shuttlecock is in reach, now and then jumps for a smash, and presses the
// power button as soon as the meter is full. It presses the same keys a person would, through the pad's key path.
//
// While a recording is replayed (MatchRecorder) the bot stays on the court and does nothing:
// the recording presses what it pressed.
//
// Its own choices come from its own generator, seeded at creation, so the match's rand()
// sequence is the game's alone and a seeded run repeats exactly.
#pragma once

#include <cstdint>

#include "engine/nodes/Node.h"

class GameScene;

class AutoplayBot : public engine::Node {
public:
    // The bot for `scene` (not retained: the bot is the scene's child).
    static AutoplayBot* create(GameScene* scene, unsigned seed);
    bool initBot(GameScene* scene, unsigned seed);
    const char* className() const override { return "AutoplayBot"; }

    void onEnter() override;
    void update(float dt) override;

    // Presses of the hit key so far (serves included), for the tests.
    int getSwings() const { return swings_; }
    int getJumps() const { return jumps_; }
    int getPowerPresses() const { return powerPresses_; }

private:
    AutoplayBot() = default;

    // A number in [0, 1) from the bot's own generator.
    double chance();
    // Presses `key` of the pad now; it is released on the next frame.
    void press(int key);
    void releaseHeld();

    GameScene* scene_ = nullptr;
    uint64_t state_ = 0;
    int heldKey_ = -1;
    int serveWait_ = -1;
    // The shot being answered, counted by the user's last-hitter flag turning off.
    bool answering_ = false;
    bool jumpThisShot_ = false;
    int swings_ = 0;
    int jumps_ = 0;
    int powerPresses_ = 0;
};
