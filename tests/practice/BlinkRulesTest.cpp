/*
 * Checks BlinkRules::Tick, the decision behind the start picture's blink, through StartSpot, which
 * plays the window's part. StartSpot keeps the flash visibility, the timer interval and the
 * messages reported, and applies each returned action to them. Each test ticks it with the pointer
 * position and the window's activity, then checks the state that results.
 */
#include "practice/BlinkRules.h"

#include <gtest/gtest.h>

#include <vector>

namespace vx {
namespace {

// The start picture and its flash as the window shows them, driven by the blink timer.
struct StartSpot {
    bool flashVisible = false;
    int interval = 100; // a stage display sets 100 ms
    bool loadFailed = false;
    std::vector<Msg> messages;

    // A flip toggles the flash, an interval of 0 keeps the current one, and a message is recorded
    // by its code.
    BlinkAction Tick(bool pointerOnStart, bool active = true)
    {
        const BlinkAction a = BlinkRules::Tick({pointerOnStart, active, flashVisible}, loadFailed);
        if (a.flip)
            flashVisible = !flashVisible;
        if (a.nextIntervalMs != 0)
            interval = a.nextIntervalMs;
        if (a.message)
            messages.push_back(a.message->Code());
        return a;
    }
};

// Starting hidden at 100 ms, the first tick shows the flash for 200 ms, the next hides it for 2000
// ms, and the cycle repeats.
TEST(BlinkRules, TheStartPictureShowsTwoSecondsAndItsFlashAFifthOfASecond)
{
    StartSpot spot;
    spot.Tick(false);
    EXPECT_TRUE(spot.flashVisible);
    EXPECT_EQ(spot.interval, 200);
    spot.Tick(false);
    EXPECT_FALSE(spot.flashVisible);
    EXPECT_EQ(spot.interval, 2000);
    spot.Tick(false);
    EXPECT_TRUE(spot.flashVisible);
    EXPECT_EQ(spot.interval, 200);
}

TEST(BlinkRules, TheBlinkPausesWhileThePointerRestsOnTheStartPictureAndResumesAfter)
{
    StartSpot spot;
    spot.Tick(false);
    spot.Tick(false);
    ASSERT_FALSE(spot.flashVisible);
    // Each tick with the pointer on the picture disables the step button and changes nothing else,
    // so the interval stays at 2000 ms.
    for (int i = 0; i < 5; ++i) {
        const BlinkAction a = spot.Tick(true);
        EXPECT_TRUE(a.disableStepButton);
        EXPECT_FALSE(a.flip);
        EXPECT_EQ(a.nextIntervalMs, 0);
    }
    EXPECT_FALSE(spot.flashVisible);
    EXPECT_EQ(spot.interval, 2000);
    spot.Tick(false);
    EXPECT_TRUE(spot.flashVisible);
    EXPECT_EQ(spot.interval, 200);
}

// An inactive window leaves the interval at its starting 100 ms.
TEST(BlinkRules, WithADialogInFrontNothingBlinksButTheStepButtonStaysDisabled)
{
    StartSpot spot;
    const BlinkAction a = spot.Tick(false, false);
    EXPECT_TRUE(a.disableStepButton);
    EXPECT_FALSE(a.flip);
    EXPECT_FALSE(spot.flashVisible);
    EXPECT_EQ(spot.interval, 100);
}

TEST(BlinkRules, AUnitThatDidNotLoadIsReportedOnceAndWaitsWhileThePointerRestsOnStart)
{
    StartSpot spot;
    spot.loadFailed = true;
    // With the pointer on the picture, the report is held back and the failure flag is kept for a
    // later tick.
    spot.Tick(true);
    EXPECT_TRUE(spot.messages.empty());
    EXPECT_TRUE(spot.loadFailed);
    // A dialog in front does not hold the report back.
    const BlinkAction a = spot.Tick(false, false);
    EXPECT_EQ(a.message, texts::UnitReplaced);
    EXPECT_EQ(StyleWord(a.style), 16);
    // Once reported, the flag is cleared, so the following ticks add no second message.
    spot.Tick(false);
    spot.Tick(false);
    EXPECT_EQ(spot.messages, std::vector<Msg>{Msg::UnitReplaced});
    EXPECT_FALSE(spot.loadFailed);
}

} // namespace
} // namespace vx
