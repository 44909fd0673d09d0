// GameRandom.h: the game's random numbers, in streams of their own so that nothing outside a
// match can shift the match's draws.
//
// Every draw the rules make gives a number from 0 to 2147483647 (`rand() % n`, and
// u = rand() x 2^-31 in [0, 1)), from the game's own generator (engine::RandomStream: the same
// sequence as the desktop C library's rand for a seed, on every target).
//
// - match(): the rules of a match, in the rules' order: shots, scores, serves, the computer's
//   chances, skills, bananas, the greeting bubbles. A recorded or replayed match is seeded
//   by the recorder as it begins; the character choice seeds it otherwise.
// - menus(): everything between matches: the character choice's background, the loading
//   tips, the gold and bonus of the result screens, the computer's equipment.
// The built-in bot draws from a generator of its own (AutoplayBot).
//
// Fresh seeds (where the rules seed "with the current time") come from the host, which knows
// the clock; without one the seed is 1, so a run that no host seeds is repeatable.
#pragma once

#include <functional>

#include "engine/core/RandomStream.h"

class GameRandom {
public:
    static engine::RandomStream& match();
    static engine::RandomStream& menus();
    // Seeds every stream with `seed` (a run's start: the host's --seed, a test's).
    static void seedAll(unsigned seed);

    // A seed for a stream that the rules seed "with the current time".
    static unsigned freshSeed();
    // Where fresh seeds come from (the host's clock, or a run's fixed seed); empty for 1.
    static void setSeedSource(std::function<unsigned()> source);
};
