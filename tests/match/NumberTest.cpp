// NumberTest.cpp: the rolling shown value of scores and gold.
#include <gtest/gtest.h>

#include <vector>

#include "match/Number.h"

namespace {

std::vector<int> roll(Number& n, int steps) {
    std::vector<int> shown;
    for (int i = 0; i < steps; ++i) shown.push_back(n.getTickValue());
    return shown;
}

TEST(NumberTest, RollsUpByTenthsThenSingleSteps) {
    Number n(0);
    n.setCureentValue(1000);
    const std::vector<int> shown = roll(n, 80);
    EXPECT_EQ(std::vector<int>(shown.begin(), shown.begin() + 4), (std::vector<int>{100, 190, 271, 343}));
    // Arrives, stays, and the last ten units before arriving came one by one.
    ASSERT_EQ(shown.back(), 1000);
    size_t arrived = 0;
    while (shown[arrived] != 1000) ++arrived;
    ASSERT_GE(arrived, 10u);
    for (size_t i = arrived - 9; i <= arrived; ++i) EXPECT_EQ(shown[i] - shown[i - 1], 1) << "step " << i;
    EXPECT_EQ(n.getCurrentValue(), 1000);
}

TEST(NumberTest, RollsDownTruncatingTheTenthAndResetSetsBoth) {
    Number n(100);
    n.minus(85);  // the gap -85 rolls by -8 (truncated towards zero), then by -7 twice
    EXPECT_EQ(n.getCurrentValue(), 15);
    EXPECT_EQ(roll(n, 3), (std::vector<int>{92, 85, 78}));
    n.reset(40);
    EXPECT_EQ(n.getTickValue(), 40);
    n.add(5);
    EXPECT_EQ(roll(n, 6), (std::vector<int>{41, 42, 43, 44, 45, 45}));
}

}  // namespace
