/*
 * Tests for the progress-bar width helpers. Every track loses two border pixels before widths are
 * computed, and every width is rounded down. Intro and speaking bars scale by step totals of 110
 * and 66 and never exceed the inner track. The typing bar divides by steps plus twice the answers
 * still owed. Choice bars split 22 cards, or a given card count, into known and wrong parts that
 * overlap by one pixel.
 */
#include "practice/ProgressWidths.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(ProgressWidths, StageBarsTakeTheWholePartOfTheInnerTrack)
{
    struct Row {
        int track;
        int steps;
        int intro;
        int speaking;
    };
    // For 112 the inner track is 110: intro 110 * 55 / 110 = 55, speaking 110 * 55 / 66 = 91.7,
    // rounded down to 91.
    const Row rows[] = {
        {112, 0, 0, 0},      {112, 1, 1, 1},       {112, 55, 55, 91},
        {112, 66, 66, 110},  {112, 110, 110, 110}, // never wider than the track
        {302, 37, 100, 168}, // 300 * 37 / 110 = 100.9, 300 * 37 / 66 = 168.2
        {1, 10, 0, 0}, // a track narrower than its border
    };
    for (const Row& r : rows) {
        EXPECT_EQ(IntroBarWidth(r.track, r.steps), r.intro) << r.track << " " << r.steps;
        EXPECT_EQ(SpeakingBarWidth(r.track, r.steps), r.speaking) << r.track << " " << r.steps;
    }
}

TEST(ProgressWidths, TypingBarComparesStepsWithAnswersOwed)
{
    // The divisor is steps plus twice the answers owed: 1 + 2 * 44 = 89 and 2 + 2 * 43 = 88.
    EXPECT_EQ(TypingBarWidth(892, 1, 44), 10); // 890 / 89
    EXPECT_EQ(TypingBarWidth(892, 2, 43), 20); // 890 * 2 / 88 = 20.2
    EXPECT_EQ(TypingBarWidth(892, 44, 0), 890); // everything answered
    EXPECT_EQ(TypingBarWidth(892, 0, 0), 0); // nothing to divide by
}

TEST(ProgressWidths, ChoiceBarsShareTheTrackByResultsAndOverlapByOnePixel)
{
    const ChoiceBars bars = ChoiceBarWidths(222, 11, 3); // 220 inner pixels, 10 per card
    EXPECT_EQ(bars.KnownWidth, 110);
    // The wrong-answer bar starts one pixel inside the known bar, at 110 - 1.
    EXPECT_EQ(bars.BadLeft, 109);
    EXPECT_EQ(bars.BadWidth, 30);
    const ChoiceBars none = ChoiceBarWidths(222, 0, 1);
    EXPECT_EQ(none.KnownWidth, 0);
    // With no right answers the overlap pushes BadLeft to -1.
    EXPECT_EQ(none.BadLeft, -1);
    EXPECT_EQ(none.BadWidth, 10);
    EXPECT_EQ(ChoiceBarWidths(100, 7, 0).KnownWidth, 31); // 98 * 7 / 22 = 31.2
}

TEST(ProgressWidths, AReviewOfFewerCardsFillsTheTrackWithItsOwn)
{
    // The fourth argument replaces the 22-card total, so each of the 5 cards gets 220 / 5 = 44
    // pixels.
    const ChoiceBars bars = ChoiceBarWidths(222, 4, 1, 5); // 220 inner pixels, 44 per card
    EXPECT_EQ(bars.KnownWidth, 176);
    EXPECT_EQ(bars.BadWidth, 44);
    EXPECT_EQ(ChoiceBarWidths(222, 5, 0, 5).KnownWidth, 220);
    EXPECT_EQ(IntroBarWidth(302, 25, 5), 300); // five sub-steps of five cards
    EXPECT_EQ(IntroBarWidth(302, 12, 5), 144); // 300 * 12 / 25
}

} // namespace
} // namespace vx
