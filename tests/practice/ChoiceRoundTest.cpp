/*
 * Tests the round logic of the choice stages. JudgeChoice judges one label against the asked card
 * and updates that card's result and done flag. ChoiceRound::AfterJudgement then decides whether
 * to ask the next card, send the learner to relearn, or go on to the next stage. PlayRound drives
 * both in the window's order, ShowChoiceStage sets the state up as showing a stage does, and a
 * seeded random source makes the card order repeat from run to run.
 */
#include "practice/ChoiceRound.h"
#include "practice/JudgeChoice.h"
#include "practice/LabelRelease.h"
#include "practice/LessonStages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>

namespace vx {
namespace {

// The engine is held by a shared pointer, so every copy of the returned function draws from the
// same sequence.
LessonState::RandomSource SeededRandom(unsigned seed)
{
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

// The label clicked for the asked card; late marks the answer as given after the clock ran out.
struct Answer {
    int label;
    bool late = false;
};

struct RoundLog {
    std::vector<int> asked;
    RoundDecision end;
};

// Works through a round the way the lesson window does: each asked card gets the answer `answer` gives;
// a highlight that waits is acknowledged with the step button before the round goes on.
RoundLog PlayRound(LessonState& s, int stage, const std::function<Answer(int card)>& answer,
                   const LessonState::RandomSource& random)
{
    RoundLog log;
    int current = s.NextCard;
    // Guard against a round that never ends; 200 asks is far more than a single round needs.
    for (int guard = 0; guard < 200; ++guard) {
        log.asked.push_back(current);
        const Answer a = answer(current);
        s.AnswerTimedOut = a.late;
        const ChoiceJudgement j = JudgeChoice(s, a.label, current);
        // The test stands in for the window here: it marks the highlight as held, then sends the
        // step-button label, which acknowledges it and counts the card.
        if (j.AwaitsAcknowledgement()) {
            s.HighlightBusy = true;
            s.HighlightWaiting = true;
            EXPECT_EQ(JudgeChoice(s, kStepButtonLabel, current).Verdict, ChoiceVerdict::Acknowledged);
        }
        // When the step is AskNext, AfterJudgement has already put the next card into s.NextCard.
        log.end = ChoiceRound::AfterJudgement(s, stage, current, random);
        if (log.end.Step != RoundStep::AskNext)
            return log;
        current = s.NextCard;
    }
    ADD_FAILURE() << "the round did not end";
    return log;
}

// What showing a choice stage does to the state: every card pending, the wrong ones queued first.
void ShowChoiceStage(LessonState& s, int stage, const LessonState::RandomSource& random)
{
    s.CardDone.fill(false);
    // The queue is filled from the previous results before ClearResults wipes them; this is how
    // card 7, marked wrong, becomes the first card asked on return.
    s.QueueWrongCards();
    s.ClearResults();
    s.PickNextCard(stage, 0, random);
}

// The right label is the card's own number, given in time.
Answer Right(int card)
{
    return {card};
}

TEST(ChoiceRound, EveryAnswerRightEndsWithTheNextStage)
{
    const auto random = SeededRandom(1);
    LessonState s;
    ShowChoiceStage(s, kPhraseChoiceStage, random);
    const RoundLog log = PlayRound(s, kPhraseChoiceStage, Right, random);
    EXPECT_EQ(log.end.Step, RoundStep::NextStage);
    EXPECT_EQ(log.end.RightCards, kCardCount);
    ASSERT_EQ(log.asked.size(), std::size_t(kCardCount));
    std::vector<int> sorted = log.asked;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < kCardCount; ++i)
        EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i);
    // -1 means that no stage is waiting to be returned to.
    EXPECT_EQ(s.ReturnStage, -1);
}

TEST(ChoiceRound, OneWrongAnswerRelearnsItAndAsksItFirstOnReturn)
{
    const auto random = SeededRandom(2);
    LessonState s;
    ShowChoiceStage(s, kWordChoiceStage, random);
    const RoundLog first = PlayRound(
        s, kWordChoiceStage, [](int card) { return Answer{card == 7 ? 8 : card}; }, random);
    EXPECT_EQ(first.end.Step, RoundStep::Relearn);
    EXPECT_EQ(first.end.RightCards, kCardCount - 1); // RoundOver's count
    EXPECT_EQ(s.ReturnStage, kWordChoiceStage);
    EXPECT_EQ(s.CardResult[7], kAnsweredWrong);

    // The relearning pass of stage 0 keeps the results and so visits card 7 alone.
    EXPECT_EQ(s.NextIntroCard(-1), 7);
    EXPECT_EQ(s.NextIntroCard(7), kNoCard);

    ShowChoiceStage(s, kWordChoiceStage, random);
    EXPECT_EQ(s.NextCard, 7);
    EXPECT_TRUE(s.FromRepeatQueue);
    const RoundLog second = PlayRound(s, kWordChoiceStage, Right, random);
    EXPECT_EQ(second.end.Step, RoundStep::NextStage);
    ASSERT_FALSE(second.asked.empty());
    EXPECT_EQ(second.asked.front(), 7);
    // A card from the repeat queue stays pending and is asked again in the random part.
    EXPECT_EQ(std::count(second.asked.begin(), second.asked.end(), 7), 2);
    EXPECT_EQ(second.asked.size(), std::size_t(kCardCount + 1));
}

TEST(ChoiceRound, ARightAnswerAfterTheClockCountsWrong)
{
    const auto random = SeededRandom(3);
    LessonState s;
    ShowChoiceStage(s, kPhraseChoiceStage, random);
    const RoundLog log = PlayRound(
        s, kPhraseChoiceStage,
        [](int card) {
            // Only card 3 is late; its label is still the right one.
            return Answer{card, card == 3};
        },
        random);
    EXPECT_EQ(log.end.Step, RoundStep::Relearn);
    EXPECT_EQ(s.CardResult[3], kAnsweredWrong);
    EXPECT_EQ(s.CountResults(kAnsweredWrong), 1);
    EXPECT_EQ(s.ReturnStage, kPhraseChoiceStage);
}

TEST(JudgeChoice, RightLabelInTimeFlashesGreenBriefly)
{
    LessonState s;
    s.NextCard = 5;
    const ChoiceJudgement j = JudgeChoice(s, 5, 5);
    EXPECT_EQ(j.Verdict, ChoiceVerdict::Right);
    ASSERT_EQ(j.Highlights.size(), 1u);
    EXPECT_EQ(j.Highlights[0].Label, 5);
    EXPECT_EQ(j.Highlights[0].Colour, 0x347528u) << "green";
    // A right answer in time gets a short highlight and no hold.
    EXPECT_EQ(j.Highlights[0].Milliseconds, 100);
    EXPECT_FALSE(j.AwaitsAcknowledgement());
    EXPECT_EQ(s.CardResult[5], kAnsweredRight);
    EXPECT_TRUE(s.CardDone[5]);
}

TEST(JudgeChoice, RightAnswerDoesNotUndoAnEarlierWrongOne)
{
    LessonState s;
    s.NextCard = 5;
    s.CardResult[5] = kAnsweredWrong;
    EXPECT_EQ(JudgeChoice(s, 5, 5).Verdict, ChoiceVerdict::Right);
    // Once a card counts wrong, a later right answer in the same round leaves its result wrong.
    EXPECT_EQ(s.CardResult[5], kAnsweredWrong);
}

TEST(JudgeChoice, RightTooLateFlashesDarkYellowAndCountsWrong)
{
    LessonState s;
    s.NextCard = 5;
    s.AnswerTimedOut = true;
    const ChoiceJudgement j = JudgeChoice(s, 5, 5);
    EXPECT_EQ(j.Verdict, ChoiceVerdict::RightTooLate);
    ASSERT_EQ(j.Highlights.size(), 1u);
    EXPECT_EQ(j.Highlights[0].Colour, 0x00C0C0u) << "dark yellow";
    EXPECT_EQ(j.Highlights[0].Milliseconds, 700);
    EXPECT_EQ(s.CardResult[5], kAnsweredWrong);
}

TEST(JudgeChoice, WrongLabelFlashesItThenHoldsTheRightOneUntilAcknowledged)
{
    LessonState s;
    s.NextCard = 5;
    const ChoiceJudgement j = JudgeChoice(s, 9, 5);
    EXPECT_EQ(j.Verdict, ChoiceVerdict::WrongLabel);
    ASSERT_EQ(j.Highlights.size(), 2u);
    EXPECT_EQ(j.Highlights[0].Label, 9);
    EXPECT_EQ(j.Highlights[0].Colour, 0x0000FFu) << "red";
    EXPECT_EQ(j.Highlights[0].Milliseconds, 700);
    EXPECT_EQ(j.Highlights[1].Label, 5);
    EXPECT_EQ(j.Highlights[1].Colour, 0xC00000u) << "dark blue";
    EXPECT_TRUE(j.AwaitsAcknowledgement());
    // A wrong label is flashed, and the right one is held until the step button is pressed.
    EXPECT_EQ(s.CardResult[5], kNotJudged); // counted when acknowledged
}

TEST(JudgeChoice, StepButtonHighlightWaitsForAcknowledgement)
{
    LessonState s;
    s.LabelActive.fill(true);
    s.NextCard = 5;
    // The step-button label stands for not knowing the answer: the asked card is shown, and it
    // counts wrong only on acknowledgement.
    const ChoiceJudgement j = JudgeChoice(s, kStepButtonLabel, 5);
    EXPECT_EQ(j.Verdict, ChoiceVerdict::NotKnown);
    ASSERT_EQ(j.Highlights.size(), 1u);
    EXPECT_EQ(j.Highlights[0].Label, 5);
    EXPECT_EQ(j.Highlights[0].Colour, 0xFE2412u) << "blue";
    EXPECT_TRUE(j.AwaitsAcknowledgement());
    EXPECT_EQ(s.CardResult[5], kNotJudged);

    // While the highlight is held, the labels do not answer; the step button acknowledges.
    s.HighlightBusy = true;
    s.HighlightWaiting = true;
    // While the hold lasts, a label release is ignored, whatever its position data.
    EXPECT_EQ(DecideRelease(s, kWordChoiceStage, 5, {5, true, 10, 5, 100, 20}), ReleaseOutcome::Ignored);
    const ChoiceJudgement ack = JudgeChoice(s, kStepButtonLabel, 5);
    EXPECT_EQ(ack.Verdict, ChoiceVerdict::Acknowledged);
    EXPECT_TRUE(ack.Highlights.empty());
    EXPECT_EQ(s.CardResult[5], kAnsweredWrong);
    EXPECT_FALSE(s.HighlightBusy);
    EXPECT_FALSE(s.HighlightWaiting);
}

TEST(JudgeChoice, CardFromTheRepeatQueueStaysPending)
{
    LessonState s;
    s.NextCard = 5;
    s.FromRepeatQueue = true;
    s.CardDone[5] = true;
    // A card taken from the repeat queue has its done flag cleared even when it was set, which
    // keeps it pending.
    JudgeChoice(s, 5, 5);
    EXPECT_FALSE(s.CardDone[5]);
}

TEST(JudgeChoice, NoCardInFocusTouchesNoCard)
{
    LessonState s;
    s.NextCard = kNoCard;
    s.AnswerTimedOut = true;
    // The copy taken before the call lets the check prove that neither array changed, even though
    // a verdict is still returned.
    const LessonState before = s;
    EXPECT_EQ(JudgeChoice(s, kNoCard, kNoCard).Verdict, ChoiceVerdict::RightTooLate);
    EXPECT_EQ(s.CardResult, before.CardResult);
    EXPECT_EQ(s.CardDone, before.CardDone);
}

} // namespace
} // namespace vx
