// Rng.h: the content tools' one seeded generator (a PCG), so every build draws the same
// pictures and makes the same sounds bit for bit. A painter that wants a sequence apart from
// the others' passes a salt of its own with the seed.
#pragma once

#include <cstdint>

class Rng {
public:
    explicit Rng(uint64_t seed = 1);
    Rng(uint64_t seed, uint64_t salt);
    // Next raw 32-bit value.
    uint32_t next();
    // Uniform in [0, 1).
    float uniform();
    // Uniform in [lo, hi).
    float range(float lo, float hi);
    // Uniform in [-1, 1): white noise.
    float noise();

private:
    uint64_t state_;
};
