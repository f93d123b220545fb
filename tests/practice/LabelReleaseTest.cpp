/*
 * Checks DecideRelease and RestartIntroCard. DecideRelease says whether a mouse release on a
 * lesson label is judged as an answer, ignored, or, in stage zero, an offer to restart the card;
 * it decides from the lesson state, the stage and the asked card. RestartIntroCard rewinds a
 * card's steps.
 */
#include "practice/LabelRelease.h"
#include "practice/LessonStages.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

// A left-button release at (10, 5) on a 100 by 20 label; the rows below vary one of these fields
// at a time.
LabelRelease Inside(int index)
{
    return {index, true, 10, 5, 100, 20};
}

LessonState AllActive()
{
    LessonState s;
    s.LabelActive.fill(true);
    return s;
}

TEST(LabelRelease, CountsOnlyALeftReleaseStrictlyInsideTheLabel)
{
    const LessonState s = AllActive();
    struct Row {
        const char* what;
        LabelRelease release;
        ReleaseOutcome outcome;
    };
    const Row rows[] = {
        {"inside", Inside(4), ReleaseOutcome::Judge},
        {"right button", {4, false, 10, 5, 100, 20}, ReleaseOutcome::Ignored},
        {"on the left edge", {4, true, 0, 5, 100, 20}, ReleaseOutcome::Ignored},
        {"on the right edge", {4, true, 100, 5, 100, 20}, ReleaseOutcome::Ignored},
        {"above", {4, true, 10, -3, 100, 20}, ReleaseOutcome::Ignored},
        {"below", {4, true, 10, 20, 100, 20}, ReleaseOutcome::Ignored},
        {"step button anywhere", {kStepButtonLabel, false, 0, 0, 0, 0}, ReleaseOutcome::Judge},
        {"no such label", Inside(kNoCard), ReleaseOutcome::Ignored},
        {"negative label", Inside(-1), ReleaseOutcome::Ignored},
    };
    // A release counts only with the left button and strictly inside: x=0 and x at the width fall
    // outside, as do y=-3 and y at the height. The step button label is judged with any button and
    // position, and an index outside the cards is ignored.
    for (const Row& r : rows)
        EXPECT_EQ(DecideRelease(s, kPhraseChoiceStage, 4, r.release), r.outcome) << r.what;
}

TEST(LabelRelease, InactiveLabelsAndLabelsUnderAHighlightDoNotAnswer)
{
    LessonState s = AllActive();
    s.LabelActive[6] = false;
    EXPECT_EQ(DecideRelease(s, kWordChoiceStage, 4, Inside(6)), ReleaseOutcome::Ignored);
    s.HighlightBusy = true;
    // While a highlight is busy, no card label answers, even an active one.
    EXPECT_EQ(DecideRelease(s, kWordChoiceStage, 4, Inside(4)), ReleaseOutcome::Ignored);
    // The step button acknowledges the highlight.
    EXPECT_EQ(DecideRelease(s, kWordChoiceStage, 4, Inside(kStepButtonLabel)), ReleaseOutcome::Judge);
}

TEST(LabelRelease, InStageOneOnlyTheAskedCardsColumnAnswers)
{
    // The left column answers, as after the asked card 3 made it the active one.
    LessonState s;
    // Labels up to kLeftColumnLast form the left column; here only that column is active, so only
    // its labels are judged.
    for (int i = 0; i < kCardCount; ++i)
        s.LabelActive[i] = i <= kLeftColumnLast;
    for (int i = 0; i < kCardCount; ++i)
        EXPECT_EQ(DecideRelease(s, kPhraseChoiceStage, 3, Inside(i)),
                  i <= kLeftColumnLast ? ReleaseOutcome::Judge : ReleaseOutcome::Ignored)
            << i;
    for (int i = 0; i < kCardCount; ++i)
        s.LabelActive[i] = i > kLeftColumnLast;
    // With the right column active, 10 is ignored while 11 and 21 are judged, so 10 is the left
    // column's last label.
    EXPECT_EQ(DecideRelease(s, kPhraseChoiceStage, 11, Inside(10)), ReleaseOutcome::Ignored);
    EXPECT_EQ(DecideRelease(s, kPhraseChoiceStage, 11, Inside(11)), ReleaseOutcome::Judge);
    EXPECT_EQ(DecideRelease(s, kPhraseChoiceStage, 11, Inside(21)), ReleaseOutcome::Judge);
}

TEST(LabelRelease, StageZeroOffersARestartOnlyOnTheCurrentCardInTheMiddleOfItsSteps)
{
    LessonState s = AllActive();
    s.IntroStep = 2;
    // IntroStep 2, part way through the card, offers a restart only on the asked card and only for
    // a release inside it.
    EXPECT_EQ(DecideRelease(s, kIntroStage, 4, Inside(4)), ReleaseOutcome::AskRestartCard);
    EXPECT_EQ(DecideRelease(s, kIntroStage, 4, Inside(5)), ReleaseOutcome::Ignored);
    EXPECT_EQ(DecideRelease(s, kIntroStage, 4, {4, true, 0, 0, 100, 20}), ReleaseOutcome::Ignored);
    s.IntroStep = 0;
    EXPECT_EQ(DecideRelease(s, kIntroStage, 4, Inside(4)), ReleaseOutcome::Ignored);
    s.IntroStep = 3;
    for (const int stage : {kTypingStage, kSpeakingStage})
        EXPECT_EQ(DecideRelease(s, stage, 4, Inside(4)), ReleaseOutcome::Ignored) << stage;
}

TEST(LabelRelease, RestartDropsStepsToTheLastMultipleOfFive)
{
    // Each pair is steps before and after: 13 and 14 drop to 10, 4 drops to 0, 109 drops to 105,
    // and multiples of five stay. IntroStep also goes back to 0.
    const std::pair<int, int> rows[] = {{13, 10}, {10, 10}, {14, 10}, {4, 0}, {0, 0}, {109, 105}};
    for (const auto& [before, after] : rows) {
        LessonState s;
        s.StepsDone = static_cast<std::int16_t>(before);
        s.IntroStep = 3;
        RestartIntroCard(s);
        EXPECT_EQ(s.StepsDone, after) << before;
        EXPECT_EQ(s.IntroStep, 0);
    }
}

} // namespace
} // namespace vx
