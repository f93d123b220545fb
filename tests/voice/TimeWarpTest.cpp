/*
 * Checks TimeWarp, which aligns two sequences from their lengths and a cost callback for pairing
 * index i of the first with index j of the second. It returns a WarpPath of (model, learner) steps
 * and a mean distance. WarpOf gives it absolute differences of floats, so a copy or a stretched
 * copy costs nothing. The tests pin the diagonal path, the exact pairing for held frames, the
 * shape of any path, and the empty result.
 */
#include "voice/TimeWarp.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vx::test {
namespace {

WarpPath WarpOf(const std::vector<float>& a, const std::vector<float>& b)
{
    return TimeWarp(a.size(), b.size(), [&](std::size_t i, std::size_t j) { return std::abs(a[i] - b[j]); });
}

TEST(TimeWarpTest, ASequenceAgainstItselfFollowsTheDiagonalAtNoCost)
{
    const std::vector<float> a = {1, 5, 2, 8, 3};
    const WarpPath path = WarpOf(a, a);
    ASSERT_EQ(path.steps.size(), a.size());
    for (std::size_t k = 0; k < a.size(); ++k) {
        EXPECT_EQ(path.steps[k].model, k);
        EXPECT_EQ(path.steps[k].learner, k);
    }
    EXPECT_DOUBLE_EQ(path.meanDistance, 0.0);
}

TEST(TimeWarpTest, AHeldSoundIsPairedWithTheOneFrameItStretches)
{
    const std::vector<float> model = {0, 10, 0, 20};
    const std::vector<float> learner = {0, 10, 10, 10, 0, 20, 20};
    const WarpPath path = WarpOf(model, learner);
    EXPECT_DOUBLE_EQ(path.meanDistance, 0.0);
    // The learner holds 10 for three frames and 20 for two. Each repeated frame pairs with the one
    // model frame it repeats, so every pair differs by zero.
    const std::vector<WarpStep> expected = {{0, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 4}, {3, 5}, {3, 6}};
    ASSERT_EQ(path.steps.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(path.steps[k].model, expected[k].model) << k;
        EXPECT_EQ(path.steps[k].learner, expected[k].learner) << k;
    }
}

TEST(TimeWarpTest, ThePathRunsCornerToCornerInSingleStepsAndEmptyInputHasNone)
{
    const WarpPath path = WarpOf({3, 1, 4, 1, 5, 9, 2, 6}, {2, 7, 1, 8});
    ASSERT_FALSE(path.steps.empty());
    EXPECT_EQ(path.steps.front().model, 0u);
    EXPECT_EQ(path.steps.front().learner, 0u);
    EXPECT_EQ(path.steps.back().model, 7u);
    EXPECT_EQ(path.steps.back().learner, 3u);
    for (std::size_t k = 1; k < path.steps.size(); ++k) {
        // A step backwards would wrap this unsigned difference to a huge value, which the bound of
        // 1 rejects as well.
        const std::size_t di = path.steps[k].model - path.steps[k - 1].model;
        const std::size_t dj = path.steps[k].learner - path.steps[k - 1].learner;
        EXPECT_LE(di, 1u);
        EXPECT_LE(dj, 1u);
        EXPECT_GE(di + dj, 1u);
    }
    EXPECT_TRUE(WarpOf({}, {1, 2}).steps.empty());
    EXPECT_TRUE(WarpOf({1, 2}, {}).steps.empty());
}

} // namespace
} // namespace vx::test
