/*
 * Tests for LessonState: counting, clearing and queueing per-card results, deciding whether work
 * is at risk, and choosing the next card with PickNextCard. PickNextCard gets its randomness from
 * an injected RandomSource, so each test scripts the exact draws and fails if the picker draws
 * more. The results tests show that a fresh state judges none of its 22 cards.
 */
#include "practice/LessonState.h"

#include <gtest/gtest.h>

#include <deque>

namespace vx {
namespace {

// Draws from a fixed list; fails the test if the picker draws more than expected.
LessonState::RandomSource Draws(std::deque<double> values)
{
    // The queue is held by a shared pointer so every copy of the returned callable consumes the
    // same list.
    auto queue = std::make_shared<std::deque<double>>(std::move(values));
    return [queue] {
        if (queue->empty()) {
            // Returning 0.0 after the failure keeps the picker running, so the test can still
            // report its other expectations.
            ADD_FAILURE() << "the picker drew more often than expected";
            return 0.0;
        }
        const double r = queue->front();
        queue->pop_front();
        return r;
    };
}

// Builds a state in which every card is done except the listed indices, which stay pending for the
// picker.
LessonState AllDoneBut(std::initializer_list<int> pending)
{
    LessonState s;
    s.CardDone.fill(true);
    for (int i : pending)
        s.CardDone[i] = false;
    return s;
}

TEST(LessonResults, ClearCountAndFindWrongCards)
{
    LessonState s;
    s.CardResult[0] = kAnsweredRight;
    s.CardResult[5] = kAnsweredWrong;
    s.CardResult[21] = kAnsweredWrong;
    EXPECT_EQ(s.CountResults(kAnsweredRight), 1);
    EXPECT_EQ(s.CountResults(kAnsweredWrong), 2);
    // Three of the 22 cards were judged, so 19 are still unjudged.
    EXPECT_EQ(s.CountResults(kNotJudged), 19);
    EXPECT_TRUE(s.HasWrongCard());
    s.ClearResults();
    EXPECT_EQ(s.CountResults(kNotJudged), 22);
    EXPECT_FALSE(s.HasWrongCard());
}

TEST(LessonResults, QueueWrongCardsQueuesOnlyWrongAnswersAndUnqueuesTheRest)
{
    LessonState s;
    // Every slot starts as taken, to show that QueueWrongCards rewrites all of them, not only the
    // wrong card's.
    s.RepeatQueue.fill(kQueueTaken);
    s.CardResult[3] = kAnsweredWrong;
    s.CardResult[4] = kAnsweredRight;
    s.QueueWrongCards();
    for (int i = 0; i < kCardCount; ++i)
        EXPECT_EQ(s.RepeatQueue[i], i == 3 ? kQueued : kNotQueued) << "card " << i;
}

TEST(LessonResults, WorkAtRiskByStageAndReturnStage)
{
    struct Case {
        int stage;
        bool wrongCard;
        int returnStage;
        bool atRisk;
    };
    // A wrong card puts work at risk only in stages 1 and 2. With no wrong card, a ReturnStage of
    // 1 or 2 puts stage 0 at risk, and a ReturnStage of 2 does the same for stage 3, but stage 4
    // with a ReturnStage of 1 is not.
    const Case cases[] = {
        {1, true, -1, true}, {2, true, -1, true}, {1, false, -1, false}, {3, true, -1, false}, {0, true, -1, false},
        {0, false, 1, true}, {0, false, 2, true}, {3, false, 2, true},   {4, false, 1, false},
    };
    for (const auto& c : cases) {
        LessonState s;
        if (c.wrongCard)
            s.CardResult[7] = kAnsweredWrong;
        s.ReturnStage = static_cast<std::int16_t>(c.returnStage);
        EXPECT_EQ(s.WorkAtRisk(c.stage), c.atRisk)
            << "stage " << c.stage << " wrong " << c.wrongCard << " return " << c.returnStage;
    }
}

TEST(PickNextCard, QueuedCardsComeFirstInTheChoiceStagesInIndexOrder)
{
    LessonState s;
    s.RepeatQueue.fill(kNotQueued);
    s.RepeatQueue[9] = kQueued;
    s.RepeatQueue[4] = kQueued;
    // No draws are allowed, so queued cards must be taken without chance; card 4 beats card 9 by
    // index even though it was queued later.
    s.PickNextCard(1, 0, Draws({}));
    EXPECT_EQ(s.NextCard, 4);
    EXPECT_TRUE(s.FromRepeatQueue);
    EXPECT_EQ(s.RepeatQueue[4], kQueueTaken);
    // Card 4 is now taken, so the next queued index, 9, follows.
    s.PickNextCard(2, 4, Draws({}));
    EXPECT_EQ(s.NextCard, 9);
}

TEST(PickNextCard, QueueIsIgnoredOutsideTheChoiceStages)
{
    LessonState s = AllDoneBut({15});
    s.RepeatQueue[4] = kQueued;
    s.FromRepeatQueue = true;
    // Stage 3 falls back to the random picker, clears FromRepeatQueue and leaves the queued slot
    // as it was.
    s.PickNextCard(3, 0, Draws({}));
    EXPECT_EQ(s.NextCard, 15);
    EXPECT_FALSE(s.FromRepeatQueue);
    EXPECT_EQ(s.RepeatQueue[4], kQueued);
}

TEST(PickNextCard, NoPendingCardGivesNone)
{
    LessonState s = AllDoneBut({});
    s.PickNextCard(4, 3, Draws({}));
    EXPECT_EQ(s.NextCard, kNoCard);
}

TEST(PickNextCard, TheOnlyPendingCardIsPickedEvenWhenItIsTheCurrentOne)
{
    LessonState s = AllDoneBut({6});
    // The only pending card is picked without a draw, even though it is the current card.
    s.PickNextCard(3, 6, Draws({}));
    EXPECT_EQ(s.NextCard, 6);
}

TEST(PickNextCard, WithTwoPendingTheOtherThanTheCurrentIsPicked)
{
    LessonState s = AllDoneBut({6, 12});
    // 6/21 draws the current card, 0.0 a done card, 12/21 the other pending one.
    s.PickNextCard(3, 6, Draws({6.0 / 21, 0.0, 12.0 / 21}));
    EXPECT_EQ(s.NextCard, 12);
}

TEST(PickNextCard, DrawRoundsToTheNearestCard)
{
    // A draw is scaled by 21 and rounded, so draws near 1.0 reach the last index and draws near 0
    // reach the first.
    LessonState s = AllDoneBut({0, 21, 10});
    s.PickNextCard(4, 0, Draws({0.99})); // 20.79 -> 21
    EXPECT_EQ(s.NextCard, 21);
    s.PickNextCard(4, 21, Draws({0.99, 0.01})); // 21 is current; 0.21 -> 0
    EXPECT_EQ(s.NextCard, 0);
    s.PickNextCard(4, 0, Draws({0.48})); // 10.08 -> 10
    EXPECT_EQ(s.NextCard, 10);
}

} // namespace
} // namespace vx
