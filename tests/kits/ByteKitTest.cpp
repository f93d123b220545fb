/*
 * Tests two helpers. RoundHalfUp rounds to a number of decimal digits, with halves going toward
 * positive infinity. RandomOrder fills a vector with a shuffled sequence of its own indices. The
 * shuffle tests swap the platform tick clock through FakePlatform, so the clock either steps
 * unevenly or stands still.
 */
#include "support/ByteKit.h"

#include "platform/fake/FakePlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include <cmath>
#include <limits>

namespace vx {

// One rounding case: rounding value to digits places must give expected exactly, and name becomes
// the test's name.
struct RoundCase {
    const char* name;
    double value;
    int digits;
    double expected;
};

class RoundHalfUpCases : public ::testing::TestWithParam<RoundCase> { };

TEST_P(RoundHalfUpCases, GivesTheDecimalResult)
{
    const RoundCase& c = GetParam();
    // Exact equality, so the result must be the very double that the expected decimal literal
    // gives.
    EXPECT_EQ(RoundHalfUp(c.value, c.digits), c.expected);
}

// Halves go toward positive infinity, so -2.5 gives -2, and negative digits round to tens. Values
// that overflow when scaled, lie beyond the decimal range or are not finite all give 0, while 1e20
// stays as it is.
INSTANTIATE_TEST_SUITE_P(
    ByteKit, RoundHalfUpCases,
    ::testing::Values(RoundCase{"PositiveHalfGoesUp", 0.5, 0, 1.0}, RoundCase{"TwoAndAHalfGoesUp", 2.5, 0, 3.0},
                      RoundCase{"NegativeHalfGoesToZero", -0.5, 0, 0.0},
                      RoundCase{"NegativeTwoAndAHalfGoesUp", -2.5, 0, -2.0},
                      RoundCase{"BelowHalfGoesDown", 2.49, 0, 2.0}, RoundCase{"NegativeBelowHalf", -2.51, 0, -3.0},
                      // 2.675 is 2.67499999... in binary; taken as the decimal it prints as, it rounds up.
                      RoundCase{"DecimalHalfInBinaryGoesUp", 2.675, 2, 2.68},
                      RoundCase{"HundredthsOfOnePointZeroZeroFive", 1.005, 2, 1.01},
                      RoundCase{"ZeroPointOnePlusZeroPointTwo", 0.1 + 0.2, 1, 0.3}, RoundCase{"OneDigit", 1.25, 1, 1.3},
                      RoundCase{"NegativeDigitsRoundToTens", 125.0, -1, 130.0},
                      RoundCase{"WholeValueStays", 1500.0, 0, 1500.0}, RoundCase{"LargeValueStays", 1e20, 0, 1e20},
                      RoundCase{"OverflowGivesZero", 1e300, 5, 0.0},
                      RoundCase{"BeyondTheDecimalRangeGivesZero", 1e29, 0, 0.0},
                      RoundCase{"InfinityGivesZero", std::numeric_limits<double>::infinity(), 0, 0.0},
                      RoundCase{"NotANumberGivesZero", std::numeric_limits<double>::quiet_NaN(), 0, 0.0}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(RoundHalfUp, NeverGivesNegativeZero)
{
    // -0.5, and -0.04 at one place, both round to zero. The result must be +0, which signbit can
    // tell from -0 where == cannot.
    EXPECT_FALSE(std::signbit(RoundHalfUp(-0.5)));
    EXPECT_FALSE(std::signbit(RoundHalfUp(-0.04, 1)));
}

namespace {

// A tick count that moves by an uneven step at every reading, as a real clock does between draws.
class SteppingClock : public platform::TickClock {
public:
    std::uint32_t Ticks() override
    {
        // Each reading adds 1 to 16 ticks in turn, so two readings never give the same count.
        now += 1 + (reads++ % 16);
        return now;
    }
    std::uint32_t now = 43'200'000;
    std::uint32_t reads = 0;
};

bool IsPermutation(const std::vector<std::int16_t>& order)
{
    // True when order holds each value from 0 to size-1 exactly once, found by sorting a copy and
    // comparing it with 0, 1, 2 and so on.
    std::vector<std::int16_t> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::int16_t> expected(order.size());
    std::iota(expected.begin(), expected.end(), std::int16_t{0});
    return sorted == expected;
}

} // namespace

class RandomOrderTest : public ::testing::Test {
protected:
    void UseSteppingClock()
    {
        // Installs the stepping clock into the fake services; tests that skip this keep the fake's
        // own clock, which the still-clock test relies on.
        fakes.services.clock = &stepping;
        fakes.Install();
    }
    platform::FakePlatform fakes;
    SteppingClock stepping;
};

TEST_F(RandomOrderTest, TwentyTwoPositionsAlwaysHoldEachIndexOnceAndVary)
{
    UseSteppingClock();
    std::set<std::int16_t> firsts;
    std::set<std::vector<std::int16_t>> orders;
    for (int run = 0; run < 500; ++run) {
        // Starts at -1, so any slot RandomOrder leaves unset fails the permutation check.
        std::vector<std::int16_t> order(22, -1);
        RandomOrder(order);
        ASSERT_TRUE(IsPermutation(order)) << "run " << run;
        firsts.insert(order[0]);
        orders.insert(order);
    }
    // Every index, the end values included, comes first in some run, and runs rarely repeat.
    EXPECT_EQ(firsts.size(), 22u);
    // More than 490 distinct orders in 500 runs means at most nine runs repeated an earlier order.
    EXPECT_GT(orders.size(), 490u);
}

TEST_F(RandomOrderTest, EndsEvenWhileTheClockStandsStill)
{
    // Without the stepping clock, RandomOrder must still finish and give a permutation.
    std::vector<std::int16_t> order(22, -1);
    RandomOrder(order);
    EXPECT_TRUE(IsPermutation(order));
}

TEST_F(RandomOrderTest, SmallArraysAreFilledToo)
{
    UseSteppingClock();
    std::vector<std::int16_t> none;
    // An empty vector stays empty.
    RandomOrder(none);
    EXPECT_TRUE(none.empty());
    std::vector<std::int16_t> one{7};
    RandomOrder(one);
    // A one-element vector becomes {0} whatever it held.
    EXPECT_EQ(one, std::vector<std::int16_t>{0});
    // Two elements have only two orders, so each run just checks that both indices appear.
    for (int run = 0; run < 50; ++run) {
        std::vector<std::int16_t> two(2, -1);
        RandomOrder(two);
        EXPECT_TRUE(IsPermutation(two));
    }
}

} // namespace vx
