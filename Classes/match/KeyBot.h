// KeyBot.h: an unattended player for either side of a match of two players, so two games of
// an online match can play each other with no one at the keys (the loopback test, the network
// measurements). It reads the match as any player sees it and answers with the keys it holds
// this frame (bits: 1 left, 2 right, 4 jump, 8 hit, 16 power), which its host then delivers as
// a person's keys (online: the same delayed way): it
// serves after a short wait, walks under the shuttlecock when it comes to its half and back
// to its place when it leaves, presses hit when the shuttlecock is in reach, now and then
// jumps for it, and uses a full power meter at once.
//
// Its choices come from its own generator, so they draw nothing from the match's.
#pragma once

#include <cstdint>

class GameScene;

class KeyBot {
public:
    // `side` 1 plays player 1 (the left half), 2 player 2 (the right half).
    KeyBot(int side, unsigned seed);
    // The keys held for the match as it stands now.
    uint8_t keys(GameScene* match);

private:
    double chance();

    int side_;
    uint64_t state_;
    int serveWait_ = -1;
    bool answering_ = false;
    bool jumpThisShot_ = false;
    // A press lasts one frame: the key is let go the next.
    int hitCooldown_ = 0;
    bool powerHeld_ = false;
};
