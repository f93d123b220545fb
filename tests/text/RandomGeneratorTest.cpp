/*
 * Tests RandomGenerator. Next stays in [0, 1) and reaches all 256 buckets of width 1/256, SeedFrom
 * depends only on its argument, Reset replays the same sequence, and times one millisecond apart
 * reseed differently.
 */
#include "text/RandomGenerator.h"

#include <gtest/gtest.h>

#include <bitset>

namespace vx {
namespace {

TEST(RandomGenerator, DrawsStayInUnitIntervalAndCoverEveryKeystreamByte)
{
    RandomGenerator g;
    std::bitset<256> seen;
    for (int i = 0; i < 20000; ++i) {
        const float v = g.Next();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        // v * 256 maps [0, 1) onto buckets 0 to 255. All of them must be hit in 20,000 draws.
        seen.set(static_cast<std::size_t>(v * 256.0f));
    }
    EXPECT_TRUE(seen.all());
}

TEST(RandomGenerator, SeedFromDependsOnTheSeedAlone)
{
    RandomGenerator a;
    RandomGenerator b;
    for (int i = 0; i < 5; ++i)
        b.Next();
    b.Reseed(0.25f);
    // b had drawn five values and been reseeded, yet SeedFrom must give a's result, and the next
    // draws must then match.
    EXPECT_EQ(a.SeedFrom(-12.5f), b.SeedFrom(-12.5f));
    EXPECT_EQ(a.Next(), b.Next());
    EXPECT_NE(a.SeedFrom(-12.5f), a.SeedFrom(-12.75f));
}

TEST(RandomGenerator, ResetGivesTheSameSequenceEveryTime)
{
    RandomGenerator g;
    const float first = g.Reset();
    const float second = g.Next();
    g.Next();
    EXPECT_EQ(g.Reset(), first);
    EXPECT_EQ(g.Next(), second);
}

TEST(RandomGenerator, ReseedsFromTimesMillisecondsApartDiffer)
{
    RandomGenerator a;
    RandomGenerator b;
    a.ReseedFromTime(45000.125);
    b.ReseedFromTime(45000.126);
    EXPECT_NE(a.Next(), b.Next());
}

} // namespace
} // namespace vx
