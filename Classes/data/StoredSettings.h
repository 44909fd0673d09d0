// StoredSettings.h: the ranges of the game's integer settings, and the saturating total of
// "lastScore".
//
// A settings file edited by hand or damaged may hold any integer. The ladder keys index
// characters and the items drawn from them, so they are clamped to 0 to 9 when read (and the
// clamp is reported by the settings store); the scores stay non-negative, and the score the
// match's counters start from stays far enough from the integer limit that the hundreds a
// match adds cannot overflow.
#pragma once

class StoredSettings {
public:
    static constexpr int kMaxStartScore = 1000000000;

    // Gives the settings store the range of every integer key the game reads. Idempotent;
    // called when the game data is created, before anything reads them.
    static void declareRanges();

    // a + b for the running total, held at the integer limits instead of wrapping.
    static int saturatingAdd(int a, int b);

private:
    StoredSettings() = delete;
};
