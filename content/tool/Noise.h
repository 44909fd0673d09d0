// Noise.h: a small fixed-seed generator, so that scattered details (crowds, sparkles, grass)
// come out the same on every run. The salt keeps the painters' sequences apart.
#pragma once

#include <cstdint>

class Noise {
public:
    Noise(uint32_t seed, uint32_t salt) : s_(seed * 2654435761u + salt) {}
    double next() {
        s_ = s_ * 1664525u + 1013904223u;
        return (s_ >> 8) / double(1u << 24);
    }
    double range(double a, double b) { return a + (b - a) * next(); }

private:
    uint32_t s_;
};
