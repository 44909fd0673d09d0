// RandomStreamTest.cpp: the game's generator gives the desktop C library's rand() sequence
// for every seed, its range is 0 to 2147483647, and a scripted source takes its place.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/RandomStream.h"

namespace {

#ifdef __GLIBC__
// The C library here is the one whose sequence the generator writes out: compare draw by
// draw, seeds across the whole unsigned range (0 is seeded as 1; seeds past 2^31 are read as
// negative numbers by the seeding).
TEST(RandomStreamTest, MatchesTheCLibraryRandForManySeeds) {
    std::vector<unsigned> seeds = {0u, 1u, 2u, 7u, 12u, 99u, 127773u, 127774u, 2147483646u, 2147483647u,
                                   2147483648u, 2147483649u, 4294967295u, 4294967294u};
    for (unsigned s = 3; seeds.size() < 2000; s = s * 2654435761u + 12345u) seeds.push_back(s);
    for (unsigned seed : seeds) {
        engine::RandomStream stream(seed);
        std::srand(seed);
        for (int i = 0; i < 200; ++i) {
            const int want = std::rand();
            const int got = stream.next();
            if (got != want) {
                ADD_FAILURE() << "seed " << seed << " draw " << i << ": " << got << ", rand() gives " << want;
                break;
            }
        }
    }
    // A long run of one seed, past many turns of the table.
    engine::RandomStream stream(424242u);
    std::srand(424242u);
    for (int i = 0; i < 1000000; ++i) ASSERT_EQ(stream.next(), std::rand()) << "draw " << i;
}
#endif

// The sequence is the generator's own: these values hold on every target and C library.
TEST(RandomStreamTest, KnownDrawsOfSeedOne) {
    engine::RandomStream stream;  // seed 1, as a process that never seeds
    const int want[] = {1804289383, 846930886, 1681692777, 1714636915, 1957747793};
    for (int w : want) EXPECT_EQ(stream.next(), w);
    stream.seed(0);  // 0 seeds as 1
    EXPECT_EQ(stream.next(), want[0]);
}

TEST(RandomStreamTest, DrawsStayInRangeAndUniformStaysBelowOne) {
    engine::RandomStream stream(5);
    int highest = 0;
    for (int i = 0; i < 200000; ++i) {
        const int v = stream.next();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, engine::RandomStream::kMax);
        if (v > highest) highest = v;
    }
    EXPECT_GT(highest, engine::RandomStream::kMax - 100000);
    int largest = engine::RandomStream::kMax;
    stream.setSource([&] { return largest; });
    EXPECT_LT(stream.uniform(), 1.0);
    EXPECT_EQ(stream.uniform(), 2147483647.0 / 2147483648.0);
}

TEST(RandomStreamTest, ASourceTakesThePlaceOfTheGeneratorUntilRemoved) {
    engine::RandomStream stream(3);
    engine::RandomStream reference(3);
    EXPECT_EQ(stream.next(), reference.next());
    int n = 0;
    stream.setSource([&] { return 1000 + n++; });
    EXPECT_EQ(stream.next(), 1000);
    EXPECT_EQ(stream.next(), 1001);
    EXPECT_EQ(stream.drawsSinceSeed(), 3u);
    stream.setSource(nullptr);
    // The generator was not advanced while the source answered.
    EXPECT_EQ(stream.next(), reference.next());
    stream.seed(3);
    EXPECT_EQ(stream.drawsSinceSeed(), 0u);
}

}  // namespace
