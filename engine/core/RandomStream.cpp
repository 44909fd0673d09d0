// RandomStream.cpp: the additive feedback generator and its seeding (see the header).
#include "engine/core/RandomStream.h"

namespace engine {

void RandomStream::seed(unsigned seed) {
    // The table starts from the seed and 16807 x previous modulo 2^31 - 1, worked out with
    // Schrage's method on the seed read as a signed 32-bit number, as the C library does.
    int32_t word = static_cast<int32_t>(seed == 0 ? 1u : seed);
    table_[0] = static_cast<uint32_t>(word);
    for (int i = 1; i < kDegree; ++i) {
        const int64_t hi = word / 127773;
        const int64_t lo = word % 127773;
        int64_t next = 16807 * lo - 2836 * hi;
        if (next < 0) next += 2147483647;
        word = static_cast<int32_t>(next);
        table_[i] = static_cast<uint32_t>(word);
    }
    front_ = kSeparation;
    rear_ = 0;
    for (int i = 0; i < kDegree * 10; ++i) step();
    draws_ = 0;
}

uint32_t RandomStream::step() {
    table_[front_] += table_[rear_];
    const uint32_t result = table_[front_] >> 1;
    if (++front_ == kDegree) front_ = 0;
    if (++rear_ == kDegree) rear_ = 0;
    return result;
}

int RandomStream::next() {
    ++draws_;
    if (source_) return source_();
    return static_cast<int>(step());
}

}  // namespace engine
