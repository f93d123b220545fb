/*
 * Checks HoverRules, which computes each pointer update's HoverView from the previous view and a
 * HoverInput. For every hover place the view holds a frame look (hidden, raised or sunken) and a
 * picture shift; it also says whether the pointer becomes a hand and which picture owns the
 * right-end frame. Tests chain Next calls, feeding each result back in, because a view behind
 * another window, or with nothing to show, keeps what it had. PressReset undoes a click's look for
 * one place.
 */
#include "practice/HoverRules.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

// The window in front, at design size, in stage 1 with work running (the speak button in place).
HoverInput InFront(QPoint pointer, bool pressed = false)
{
    HoverInput in;
    in.pointer = pointer;
    in.pressed = pressed;
    in.foreground = true;
    in.active = true;
    for (int i = 0; i < kHoverPlaceCount; ++i)
        in.frames[i] = HoverRules::DesignBox(static_cast<HoverPlace>(i));
    in.prevStageEnabled = true;
    in.nextStageEnabled = true;
    in.speakVisible = true;
    in.stepButton = {6585, 150, 7185, 495};
    in.stepButtonUsable = true;
    // cueToggleVisible is left as HoverInput sets it, and the cue toggle test relies on that: the
    // toggle gives no hand until it is made visible.
    in.cueToggle = {7500, 800, 7800, 1100};
    return in;
}

const QPoint kOnWordList(1800, 300);
const QPoint kOnNothing(4000, 800);

TEST(HoverRules, APointerExactlyOnAFrameLineIsOutside)
{
    // The unit chooser's frame lines: 120 and 555 across, 120 and 510 down.
    const struct {
        QPoint pointer;
        bool inside;
    } cases[] = {
        {{120, 300}, false}, {{121, 300}, true}, {{555, 300}, false}, {{554, 300}, true},
        {{300, 120}, false}, {{300, 121}, true}, {{300, 510}, false}, {{300, 509}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pointer.x() << ", " << c.pointer.y());
        // Each case starts from a default view, so only the pointer position decides: coordinate
        // 120 or 555 is outside, and one unit inwards is inside.
        const HoverView v = HoverRules::Next({}, InFront(c.pointer));
        EXPECT_EQ(v.Look(HoverPlace::UnitChooser), c.inside ? FrameLook::Raised : FrameLook::Hidden);
        EXPECT_EQ(v.hand, c.inside);
    }
}

TEST(HoverRules, PressedInsideSinksAndShiftsThePictureAndReleaseRestoresIt)
{
    // The press starts off every frame, so the word list frame stays hidden until the pointer
    // moves onto it with the button still down.
    HoverView v = HoverRules::Next({}, InFront(kOnNothing, true));
    EXPECT_EQ(v.Look(HoverPlace::WordList), FrameLook::Hidden);
    // Holding the button and moving onto the picture.
    v = HoverRules::Next(v, InFront(kOnWordList, true));
    EXPECT_EQ(v.Look(HoverPlace::WordList), FrameLook::Sunken);
    // A sunken picture shifts one unit right and down; a raised or hidden one sits at (0, 0).
    EXPECT_EQ(v.PictureShift(HoverPlace::WordList), QPoint(1, 1));
    EXPECT_TRUE(v.hand);
    v = HoverRules::Next(v, InFront(kOnWordList, false));
    EXPECT_EQ(v.Look(HoverPlace::WordList), FrameLook::Raised);
    EXPECT_EQ(v.PictureShift(HoverPlace::WordList), QPoint(0, 0));
    v = HoverRules::Next(v, InFront(kOnNothing, true));
    EXPECT_EQ(v.Look(HoverPlace::WordList), FrameLook::Hidden);
    EXPECT_EQ(v.PictureShift(HoverPlace::WordList), QPoint(0, 0));
    EXPECT_FALSE(v.hand);
}

TEST(HoverRules, WithAnotherWindowInFrontALitFrameStaysLit)
{
    HoverView v = HoverRules::Next({}, InFront(kOnWordList));
    ASSERT_EQ(v.Look(HoverPlace::WordList), FrameLook::Raised);
    HoverInput behind = InFront(kOnNothing);
    behind.foreground = false;
    behind.active = false;
    // With the window neither in front nor active, Next keeps the previous look and hand even
    // though the pointer is now off the frame; coming back to the front recomputes both.
    v = HoverRules::Next(v, behind);
    EXPECT_EQ(v.Look(HoverPlace::WordList), FrameLook::Raised);
    EXPECT_TRUE(v.hand);
    v = HoverRules::Next(v, InFront(kOnNothing));
    EXPECT_EQ(v.Look(HoverPlace::WordList), FrameLook::Hidden);

    // In front but not the active form: nothing lights.
    HoverInput inactive = InFront(kOnWordList);
    inactive.active = false;
    EXPECT_EQ(HoverRules::Next({}, inactive).Look(HoverPlace::WordList), FrameLook::Hidden);
}

TEST(HoverRules, ADisabledStageButtonNeverLightsNorGivesTheHand)
{
    const struct {
        HoverPlace place;
        QPoint pointer;
    } buttons[] = {{HoverPlace::PrevStage, {1400, 300}}, {HoverPlace::NextStage, {2800, 300}}};
    for (const auto& b : buttons) {
        for (bool pressed : {false, true}) {
            SCOPED_TRACE(testing::Message() << "place " << static_cast<int>(b.place) << ", pressed " << pressed);
            HoverInput in = InFront(b.pointer, pressed);
            in.prevStageEnabled = false; // as in stage 0
            in.nextStageEnabled = false;
            HoverView lit;
            // A frame lit earlier still goes hidden once its button is disabled, so the disabled
            // flag wins over the previous view.
            lit.frames[static_cast<int>(b.place)] = FrameLook::Raised; // lit before it was disabled
            const HoverView v = HoverRules::Next(lit, in);
            EXPECT_EQ(v.Look(b.place), FrameLook::Hidden);
            EXPECT_FALSE(v.hand);
            in.prevStageEnabled = in.nextStageEnabled = true;
            // Once re-enabled, the same pointer sinks the frame when pressed and raises it
            // otherwise.
            EXPECT_EQ(HoverRules::Next({}, in).Look(b.place), pressed ? FrameLook::Sunken : FrameLook::Raised);
        }
    }
}

TEST(HoverRules, TheRightEndFrameBelongsToTheLastVisiblePictureOrStaysAsItWas)
{
    const struct {
        bool flash, start, stop, speak;
        RightEndPicture inPlace;
    } cases[] = {
        {true, false, false, false, RightEndPicture::StartFlash},
        {false, true, false, false, RightEndPicture::StartButton},
        {true, true, false, false, RightEndPicture::StartButton},
        {false, false, true, false, RightEndPicture::StopCycleButton},
        {false, true, true, true, RightEndPicture::SpeakButton},
    };
    const QPoint onRightEnd(7600, 300);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.inPlace));
        HoverInput in = InFront(onRightEnd, true);
        in.startFlashVisible = c.flash;
        in.startButtonVisible = c.start;
        in.stopCycleVisible = c.stop;
        in.speakVisible = c.speak;
        const HoverView v = HoverRules::Next({}, in);
        // In the rows shown, the speak button outranks start and stop, and the start button
        // outranks the start flash.
        EXPECT_EQ(v.rightEnd, c.inPlace);
        EXPECT_EQ(v.Look(HoverPlace::RightEnd), FrameLook::Sunken);
        EXPECT_EQ(v.PictureShift(HoverPlace::RightEnd), QPoint(1, 1));
        EXPECT_TRUE(v.hand);
    }

    // Between two blinks no picture shows: the frame keeps its look even when the pointer has left.
    HoverView lit = HoverRules::Next({}, [&] {
        HoverInput in = InFront(onRightEnd);
        in.speakVisible = false;
        in.startButtonVisible = true;
        return in;
    }());
    ASSERT_EQ(lit.Look(HoverPlace::RightEnd), FrameLook::Raised);
    HoverInput none = InFront(kOnNothing);
    none.speakVisible = false;
    // No right-end picture is visible, so the frame keeps its raised look and its picture from the
    // previous view, while the hand follows the pointer.
    const HoverView v = HoverRules::Next(lit, none);
    EXPECT_EQ(v.Look(HoverPlace::RightEnd), FrameLook::Raised);
    EXPECT_EQ(v.rightEnd, RightEndPicture::StartButton);
    EXPECT_FALSE(v.hand) << "the hand needs the pointer inside the lit frame";
}

TEST(HoverRules, TheStepButtonAndTheCueToggleAreHotSpotsOnlyWhileUsable)
{
    const QPoint onStep(6800, 300);
    const QPoint onCue(7600, 900);
    HoverInput in = InFront(onStep);
    EXPECT_TRUE(HoverRules::Next({}, in).hand);
    in.stepButtonUsable = false;
    EXPECT_FALSE(HoverRules::Next({}, in).hand);
    in = InFront(onCue);
    EXPECT_FALSE(HoverRules::Next({}, in).hand);
    in.cueToggleVisible = true;
    EXPECT_TRUE(HoverRules::Next({}, in).hand);
}

TEST(HoverRules, APressResetHidesTheClickedFrameAndBringsItsPictureHome)
{
    HoverView v = HoverRules::Next({}, InFront(kOnWordList, true));
    ASSERT_EQ(v.Look(HoverPlace::WordList), FrameLook::Sunken);
    // PressReset changes the view in place: the place's frame goes hidden and its picture returns
    // to (0, 0), whatever Next had made of it.
    HoverRules::PressReset(v, HoverPlace::WordList);
    EXPECT_EQ(v.Look(HoverPlace::WordList), FrameLook::Hidden);
    EXPECT_EQ(v.PictureShift(HoverPlace::WordList), QPoint(0, 0));
}

} // namespace
} // namespace vx
