/*
 * Checks the AnswerRating table: choice-by-ear and typed answers map Right to Good, RightLate to
 * Hard and Wrong to Again, while gap-letter and speaking answers give no rating, whatever the
 * verdict.
 */
#include "review/AnswerRating.h"

#include <gtest/gtest.h>

namespace vx::review {
namespace {

struct AnswerCase {
    const char* name;
    AnswerKind kind;
    Verdict verdict;
    // Empty where AnswerRating is expected to return no rating at all.
    std::optional<Rating> rating;
};

class AnswerRatingCases : public ::testing::TestWithParam<AnswerCase> { };

TEST_P(AnswerRatingCases, GradesOnlyRecallOfTheWord)
{
    const AnswerCase& c = GetParam();
    EXPECT_EQ(AnswerRating(c.kind, c.verdict), c.rating);
}

// The closing lambda names each test after its case's name, so the names must be unique and valid
// test identifiers.
INSTANTIATE_TEST_SUITE_P(
    Table, AnswerRatingCases,
    ::testing::Values(AnswerCase{"ChoiceRightIsGood", AnswerKind::ChoiceByEar, Verdict::Right, Rating::Good},
                      AnswerCase{"ChoiceLateIsHard", AnswerKind::ChoiceByEar, Verdict::RightLate, Rating::Hard},
                      AnswerCase{"ChoiceWrongIsAgain", AnswerKind::ChoiceByEar, Verdict::Wrong, Rating::Again},
                      AnswerCase{"TypedRightIsGood", AnswerKind::Typed, Verdict::Right, Rating::Good},
                      AnswerCase{"TypedLateIsHard", AnswerKind::Typed, Verdict::RightLate, Rating::Hard},
                      AnswerCase{"TypedWrongIsAgain", AnswerKind::Typed, Verdict::Wrong, Rating::Again},
                      AnswerCase{"GapRightCountsNot", AnswerKind::GapLetter, Verdict::Right, std::nullopt},
                      AnswerCase{"GapWrongCountsNot", AnswerKind::GapLetter, Verdict::Wrong, std::nullopt},
                      AnswerCase{"SpeakingRightCountsNot", AnswerKind::Speaking, Verdict::Right, std::nullopt},
                      AnswerCase{"SpeakingWrongCountsNot", AnswerKind::Speaking, Verdict::Wrong, std::nullopt}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace vx::review
