// RandomStream.h: one stream of pseudo-random numbers from 0 to 2147483647, the same
// sequence on every machine and build.
//
// The algorithm is the additive feedback generator that the GNU C library's random() and
// rand() use (x[i] = x[i-3] + x[i-31] modulo 2^32, the top 31 bits drawn), seeded the same
// way: the seed (0 counts as 1) and thirty values of the 16807 multiplicative congruential
// generator fill the table, and the first 310 outputs are thrown away. So seed N here gives
// exactly what srand(N) followed by rand() gave on a desktop with glibc, without depending on
// which C library a target has (musl and bionic have other sequences).
//
// A test may install a source of draws in the generator's place (setSource): the stream then
// hands out what the source returns, so a rule's draws can be scripted.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class RandomStream {
public:
    static constexpr int kMax = 2147483647;

    explicit RandomStream(unsigned initialSeed = 1) { seed(initialSeed); }

    // Starts the sequence of `seed` again (as srand(seed) would). Leaves an installed source.
    void seed(unsigned seed);
    // The next draw, 0 to kMax.
    int next();
    // next() x 2^-31: a number in [0, 1). Double, so that the largest draws stay below 1.
    double uniform() { return static_cast<double>(next()) / 2147483648.0; }

    // Draws are taken from `source` instead of the generator while one is installed (empty
    // gives the generator back). A source's values must lie in 0 to kMax.
    void setSource(std::function<int()> source) { source_ = std::move(source); }
    bool hasSource() const { return static_cast<bool>(source_); }
    // Draws handed out since the last seed, from the generator or a source.
    uint64_t drawsSinceSeed() const { return draws_; }

private:
    static constexpr int kDegree = 31;
    static constexpr int kSeparation = 3;

    uint32_t table_[kDegree] = {};
    int front_ = kSeparation;  // the index that is added to and drawn
    int rear_ = 0;
    uint64_t draws_ = 0;
    std::function<int()> source_;

    uint32_t step();
};

}  // namespace engine
