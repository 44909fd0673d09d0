// Rng.h: the synthesiser's noise source, a small fixed-seed generator so every build makes the
// same sounds bit for bit.
#pragma once

#include <cstdint>

class Rng {
public:
    explicit Rng(uint64_t seed = 1);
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
