/*
 * Table tests for NextUnit, which picks the unit after the current one from the stage, the current
 * unit, the last unit and an existence check. In the speaking stage it moves to the next existing
 * unit up to the last one, and stays put when there is none. In the typing stage it takes the next
 * number whether or not that unit exists.
 */
#include "practice/NextUnit.h"
#include "practice/LessonStages.h"

#include <gtest/gtest.h>

#include <set>

namespace vx {
namespace {

struct UnitCase {
    const char* name;
    int stage;
    int current;
    int last;
    std::set<int> existing;
    int next;
};

class NextUnitCases : public ::testing::TestWithParam<UnitCase> { };

TEST_P(NextUnitCases, ChoosesTheUnitThatFollows)
{
    const UnitCase& c = GetParam();
    // Existence is a lookup in the row's set, so rows control which unit numbers are missing.
    const auto exists = [&c](int n) { return c.existing.count(n) > 0; };
    EXPECT_EQ(NextUnit(c.stage, c.current, c.last, exists), c.next);
}

// Example: in speaking, current 3 with only units 1, 2, 3 and 6 present skips the missing 4 and 5
// and lands on 6.
INSTANTIATE_TEST_SUITE_P(
    Table, NextUnitCases,
    ::testing::Values(UnitCase{"SpeakingOnTheLastUnitStays", kSpeakingStage, 5, 5, {1, 2, 3, 4, 5}, 5},
                      UnitCase{"SpeakingSkipsMissingUnits", kSpeakingStage, 3, 6, {1, 2, 3, 6}, 6},
                      UnitCase{"SpeakingToTheNextUnit", kSpeakingStage, 1, 3, {1, 2, 3}, 2},
                      UnitCase{"SpeakingBeyondTheLastStays", kSpeakingStage, 7, 6, {6, 7}, 7},
                      UnitCase{"SpeakingWithNothingAboveStays", kSpeakingStage, 3, 6, {3}, 3},
                      UnitCase{"TypingOnTheLastUnitStays", kTypingStage, 5, 5, {5}, 5},
                      UnitCase{"TypingTakesTheNextNumberEvenIfMissing", kTypingStage, 3, 6, {3, 6}, 4}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace vx
