// Rng.cpp: a PCG-style generator; the quality is ample for noise, scattered details and
// random choices.
#include "common/Rng.h"

Rng::Rng(uint64_t seed) : state_(seed * 6364136223846793005ULL + 1442695040888963407ULL) {
    next();
}

namespace {

// SplitMix64's finaliser: neighbouring inputs give unrelated outputs.
uint64_t mixed(uint64_t z) {
    z += 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace

// Small seeds and salts side by side (a painter's 4, 5, 7, 8 ...) would start the generator in
// nearby states whose first outputs can still line up; both are scrambled first.
Rng::Rng(uint64_t seed, uint64_t salt) : Rng(mixed(mixed(salt) ^ seed)) {}

uint32_t Rng::next() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Rng::uniform() {
    return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f);
}

float Rng::range(float lo, float hi) {
    return lo + (hi - lo) * uniform();
}

float Rng::noise() {
    return uniform() * 2.0f - 1.0f;
}
