/*
 * Tests TypedAnswerJudge. SameWord compares typed text after trimming and lower-casing. Judge
 * takes the typed text, the word, the card's tag and whether the clock ran out, and returns a
 * verdict, the new tag and whether the card is done. StepsAfterPress counts progress steps, and
 * the last test ties one step to TypingBarWidth.
 */
#include "practice/TypedAnswerJudge.h"
#include "practice/ProgressWidths.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>

namespace vx {
namespace {

struct WordCase {
    const char* name;
    const char* typed;
    const char* word;
    bool same;
};

class TypedWord : public ::testing::TestWithParam<WordCase> { };

TEST_P(TypedWord, ComparedTrimmedAndInLowerCase)
{
    EXPECT_EQ(TypedAnswerJudge::SameWord(QString::fromUtf8(GetParam().typed), QString::fromUtf8(GetParam().word)),
              GetParam().same);
}

// Inner spaces are compared as typed, and an empty answer never matches.
INSTANTIATE_TEST_SUITE_P(Table, TypedWord,
                         ::testing::Values(WordCase{"CapitalAndTrailingSpace", "Merge ", "merge", true},
                                           WordCase{"LeadingSpacesAllCaps", "  CODE REVIEW", "code review", true},
                                           WordCase{"InnerSpacesCount", "code  review", "code review", false},
                                           WordCase{"Prefix", "merg", "merge", false},
                                           WordCase{"Longer", "merger", "merge", false},
                                           WordCase{"Empty", "", "merge", false}),
                         [](const auto& p) { return std::string(p.param.name); });

// Answers a card with a sequence of right (true) and wrong (false) answers; gives the number of answers
// after which the card was done, or 0.
int AnswersUntilDone(std::initializer_list<bool> answers)
{
    // The tag is carried from one judgement to the next, as the card's state would be.
    int tag = kTypedStartTag;
    int n = 0;
    for (const bool right : answers) {
        ++n;
        const TypedJudgement j = TypedAnswerJudge::Judge(right ? "merge" : "merdge", "merge", tag, false);
        EXPECT_EQ(j.Verdict, right ? TypedVerdict::Right : TypedVerdict::Wrong);
        tag = j.Tag;
        if (j.CardDone)
            return n;
    }
    return 0;
}

TEST(TypedAnswerJudge, RightTwiceIsDoneAfterTwo)
{
    EXPECT_EQ(AnswersUntilDone({true, true}), 2);
}

// Right twice from the start finishes a card. After a wrong answer three rights are needed, so
// {true, false, true, true, true} is done on the fifth answer.
TEST(TypedAnswerJudge, WrongOnceNeedsThreeRightAnswers)
{
    EXPECT_EQ(AnswersUntilDone({false, true, true}), 0);
    EXPECT_EQ(AnswersUntilDone({false, true, true, true}), 4);
    EXPECT_EQ(AnswersUntilDone({true, false, true, true, true}), 5); // a wrong answer resets to three
}

TEST(TypedAnswerJudge, RightAfterTheClockKeepsTheTagAndAsksAgain)
{
    // A right answer after the clock is RightLate: the tag stays 1 and the card is asked again.
    const TypedJudgement j = TypedAnswerJudge::Judge("merge", "merge", 1, true);
    EXPECT_EQ(j.Verdict, TypedVerdict::RightLate);
    EXPECT_EQ(j.Tag, 1);
    EXPECT_FALSE(j.CardDone);
    // A wrong answer after the clock is simply wrong.
    EXPECT_EQ(TypedAnswerJudge::Judge("x", "merge", 1, true).Verdict, TypedVerdict::Wrong);
}

TEST(TypedAnswerJudge, PressesAfterAWrongAnswerAreNotCounted)
{
    // A press adds one step unless the tag is kTypedWrongTag, in which case the count stays where
    // it was.
    EXPECT_EQ(TypedAnswerJudge::StepsAfterPress(0, kTypedStartTag), 1);
    EXPECT_EQ(TypedAnswerJudge::StepsAfterPress(5, 1), 6);
    EXPECT_EQ(TypedAnswerJudge::StepsAfterPress(5, kTypedWrongTag), 5);
}

TEST(TypedAnswerJudge, FirstJudgementFillsOneEightyNinthOfTheTrack)
{
    std::array<int, 22> tags;
    tags.fill(kTypedStartTag);
    const int steps = TypedAnswerJudge::StepsAfterPress(0, tags[4]);
    // The track is 89 parts of 10 plus the borders, and one step out of 22 starting tags fills
    // exactly one part, width 10.
    const int track = 89 * 10 + kTrackBorders;
    EXPECT_EQ(TypingBarWidth(track, steps, std::accumulate(tags.begin(), tags.end(), 0)), 10);
}

} // namespace
} // namespace vx
