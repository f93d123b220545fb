/*
 * Tests ListeningRun with no window at all. The fixture wires the run's hooks to record each
 * presentation, the progress and every pause step, and onPresent and onStep let a test change
 * LastItem, Paused or StopPressed at a chosen moment, as a click would during the run's waits. The
 * default order is the cards reversed, so card order can be told apart from item order. The tests
 * cover pause lengths, items per card, changing that count during a run, pausing, stopping, losing
 * sound and starting a run inside a run.
 */
#include "practice/ListeningRun.h"
#include "support/Globals.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>

namespace vx {
namespace {

// Drives a run with plain hooks: every presentation and pause step is recorded, and a test may act at a
// given presentation or pause step, as a click handled inside the run's waits would.
class ListeningRunTest : public ::testing::Test {
protected:
    struct Shown {
        int card;
        int item;
    };

    void SetUp() override
    {
        // kCards entries, filled with 0 to kCards−1 and then reversed, for example 21, 20, … 0 for
        // 22 cards.
        order.resize(ListeningRun::kCards);
        std::iota(order.begin(), order.end(), std::int16_t{0});
        std::reverse(order.begin(), order.end());
        hooks.present = [this](int card, int item) {
            shown.push_back({card, item});
            if (onPresent)
                onPresent(static_cast<int>(shown.size()));
        };
        hooks.progress = [this](int done, int total) {
            lastDone = done;
            lastTotal = total;
        };
        hooks.waitStep = [this] {
            ++steps;
            if (onStep)
                onStep(steps);
        };
        // The run asks this hook whether sound is gone; a test sets soundGone to end the run.
        hooks.soundGone = [this] { return soundGone; };
    }

    ListeningRun run;
    ListeningRun::Hooks hooks;
    std::vector<std::int16_t> order;
    std::vector<Shown> shown;
    std::function<void(int)> onPresent;
    std::function<void(int)> onStep;
    int steps = 0;
    int lastDone = -1;
    int lastTotal = -1;
    bool soundGone = false;
};

TEST_F(ListeningRunTest, PauseOptionsGiveTheirLengthsNotTheirCaptions)
{
    const float expected[] = {0.1f, 1.0f, 1.5f, 2.0f, 3.0f, 5.1f, 8.1f};
    for (int option = 0; option < ListeningRun::kPauseOptions; ++option)
        EXPECT_FLOAT_EQ(ListeningRun::PauseForOption(option), expected[option]) << option;
    EXPECT_EQ(ListeningRun::LastItemForOption(0), 2);
    EXPECT_EQ(ListeningRun::LastItemForOption(2), 0);
    EXPECT_EQ(ListeningRun::Percent(1, 66), 2); // 1.52
    EXPECT_EQ(ListeningRun::Percent(33, 66), 50);
    EXPECT_EQ(ListeningRun::Percent(1, 88), 1); // 1.14
}

struct ItemsCase {
    std::int16_t lastItem;
    int presented;
    int stepsPerPause;
    float pause;
};

class ListeningRunItems : public ListeningRunTest, public ::testing::WithParamInterface<ItemsCase> { };

TEST_P(ListeningRunItems, AFullRunPresentsEveryItemOfEveryCardInOrderAndCountsItems)
{
    const ItemsCase c = GetParam();
    run.LastItem = c.lastItem;
    run.PauseSeconds = c.pause;
    run.Run(order, hooks);

    ASSERT_EQ(static_cast<int>(shown.size()), c.presented);
    const int perCard = c.lastItem + 1;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // Item i belongs to card order[i / perCard] and is item i % perCard; with perCard 3, i = 4
        // is item 1 of order[1].
        EXPECT_EQ(shown[i].card, order[i / static_cast<std::size_t>(perCard)]);
        EXPECT_EQ(shown[i].item, static_cast<int>(i % static_cast<std::size_t>(perCard)));
    }
    EXPECT_EQ(lastDone, c.presented);
    EXPECT_EQ(lastTotal, c.presented);
    // One pause per item, each of stepsPerPause steps: for three items at 1.0 s, 66 × 10 = 660
    // steps.
    EXPECT_EQ(steps, c.presented * c.stepsPerPause);
    EXPECT_FALSE(run.Running());
}

// Steps are counted in single precision: 8.1 s takes 82 steps, since 81 additions of 0.1 stay just below 8.1.
INSTANTIATE_TEST_SUITE_P(Items, ListeningRunItems,
                         ::testing::Values(ItemsCase{0, 22, 10, 1.0f}, ItemsCase{1, 44, 10, 1.0f},
                                           ItemsCase{2, 66, 10, 1.0f}, ItemsCase{2, 66, 1, 0.1f},
                                           ItemsCase{0, 22, 82, 8.1f}));

TEST_F(ListeningRunTest, AReviewsFewerCardsCountTheirOwnItemsToTheEnd)
{
    // Five cards instead of kCards; the total follows the size of the order, 5 × 3 = 15.
    order = {3, 0, 4, 1, 2};
    run.LastItem = 2;
    run.PauseSeconds = 0.1f;
    run.Run(order, hooks);
    ASSERT_EQ(shown.size(), 15u);
    EXPECT_EQ(lastDone, 15);
    EXPECT_EQ(lastTotal, 15) << "the progress ends full";
}

TEST_F(ListeningRunTest, LoweringTheItemsAfterTheSecondItemSkipsThatCardsThird)
{
    // Runs at each step of the pause after the second item, while shown holds two entries, so the
    // first card's third item is skipped.
    onStep = [this](int) {
        if (shown.size() == 2)
            run.LastItem = 0;
    };
    run.Run(order, hooks);
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[2].card, order[1]) << "the third item of the first card is not presented";
    EXPECT_EQ(shown[2].item, 0);
    // Two items of order[0], then one item for each of the other 21 cards.
    EXPECT_EQ(shown.size(), 2u + 21u);
}

TEST_F(ListeningRunTest, RaisingTheItemsDuringACardTakesEffectFromTheNextCard)
{
    run.LastItem = 0;
    // Raised during the first card's pause, but that card keeps its single item.
    onPresent = [this](int count) {
        if (count == 1)
            run.LastItem = 2;
    };
    run.Run(order, hooks);
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[1].card, order[1]);
    EXPECT_EQ(shown[1].item, 0);
    // One item, then 21 cards × 3.
    EXPECT_EQ(shown.size(), 1u + 21u * 3u);
}

TEST_F(ListeningRunTest, WhilePausedNothingIsPresentedAndProgressShowsItemsDone)
{
    // Paused during the second item's sound; resumed after 35 further pause steps.
    int pausedAt = -1;
    onPresent = [this](int count) {
        if (count == 2)
            run.Paused = true;
    };
    onStep = [&](int step) {
        if (run.Paused && pausedAt < 0)
            pausedAt = step;
        // Once 35 steps have passed while paused, the test checks that nothing new was shown and
        // then resumes.
        if (run.Paused && step >= pausedAt + 35) {
            EXPECT_EQ(shown.size(), 2u) << "nothing more while paused";
            EXPECT_EQ(lastDone, 2);
            run.Paused = false;
        }
    };
    run.Run(order, hooks);
    EXPECT_EQ(shown.size(), 66u);
    // The first card's third item, which was due when the pause began.
    EXPECT_EQ(shown[2].card, order[0]);
    EXPECT_EQ(shown[2].item, 2) << "the item after the pause is the one that was due";
}

TEST_F(ListeningRunTest, StopWhilePausedEndsAtTheNextStepAndClearsTheStop)
{
    int stoppedAt = -1;
    onPresent = [this](int count) {
        if (count == 4)
            run.Paused = true;
    };
    onStep = [&](int step) {
        // step > 100 puts the stop well inside the pause; the run must then take no further step.
        if (run.Paused && stoppedAt < 0 && step > 100) {
            run.StopPressed = true;
            stoppedAt = step;
        }
    };
    run.Run(order, hooks);
    EXPECT_EQ(steps, stoppedAt) << "no step after the one in which stop came";
    EXPECT_EQ(shown.size(), 4u);
    // Run clears StopPressed as it ends, so the next run starts without a stop.
    EXPECT_FALSE(run.StopPressed);
}

TEST_F(ListeningRunTest, SoundGivenUpEndsTheRunAfterTheCurrentCard)
{
    onPresent = [this](int count) {
        if (count == 2)
            soundGone = true;
    };
    run.Run(order, hooks);
    // Sound is gone from the second item on, yet the first card's third item still plays: 3 items
    // in all.
    EXPECT_EQ(shown.size(), 3u);
}

TEST_F(ListeningRunTest, ARunStartedInsideARunDoesNothing)
{
    int nested = 0;
    onPresent = [&](int count) {
        if (count == 1) {
            EXPECT_TRUE(run.Running());
            // While the outer run is going, the nested Run returns at once, and shown still holds
            // only one item.
            run.Run(order, hooks);
            nested = static_cast<int>(shown.size());
        }
    };
    run.Run(order, hooks);
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(shown.size(), 66u);
}

} // namespace
} // namespace vx
