/*
 * Tests PlanStage, which gives each stage 0 to 4 a StagePlan. The plan says where the word box and
 * card line go, what kind of text the line and labels show, and whether an answer box and cue
 * toggle appear. It also gives the keyboard layout, the step button's tip, and whether wrong cards
 * are queued. One table row per stage is checked field by field, and a second test pins the card
 * line tags.
 */
#include "practice/StagePlan.h"

#include "platform/KeyboardLayouts.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(StagePlan, EachStageNamesItsControlsTextsAndLayout)
{
    const struct {
        int stage;
        WordBoxPlace wordBox;
        CardLinePlace cardLine;
        CardKind lineKind;
        bool answerBox;
        std::uint32_t layout;
        Message<0> tip;
        CardKind labels;
    } cases[] = {
        {0, WordBoxPlace::FrameLeft, CardLinePlace::Wide, CardKind::Translation, false, platform::kRussianLayout,
         texts::TipStep, CardKind::Word},
        {1, WordBoxPlace::FrameLeft, CardLinePlace::Wide, CardKind::Phrase, false, 0, texts::TipDontKnow,
         CardKind::Translation},
        {2, WordBoxPlace::Centred, CardLinePlace::Hidden, CardKind::Translation, false, 0, texts::TipDontKnow,
         CardKind::Translation},
        {3, WordBoxPlace::Hidden, CardLinePlace::Left, CardKind::Translation, true, platform::kEnglishLayout,
         texts::TipStep, CardKind::Translation},
        {4, WordBoxPlace::FrameLeft, CardLinePlace::Wide, CardKind::Translation, false, 0, texts::TipStep,
         CardKind::Word},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        const StagePlan plan = PlanStage(c.stage);
        EXPECT_EQ(plan.WordBox, c.wordBox);
        EXPECT_EQ(plan.CardLine, c.cardLine);
        EXPECT_EQ(plan.CardLineKind, c.lineKind);
        EXPECT_EQ(plan.AnswerBox, c.answerBox);
        // The cue toggle has no column of its own: it must appear exactly when the answer box
        // does, which is only in stage 3.
        EXPECT_EQ(plan.CueToggle, c.answerBox);
        // Stages 1, 2 and 4 expect layout 0 rather than one of the named layouts.
        EXPECT_EQ(plan.Layout, c.layout);
        EXPECT_EQ(plan.StepTip, c.tip);
        EXPECT_EQ(plan.LabelKind, c.labels);
        // Wrong cards are queued only in stages 1 and 2, where the tip is TipDontKnow.
        EXPECT_EQ(plan.QueuesWrongCards, c.stage == 1 || c.stage == 2);
    }
}

TEST(StagePlan, TheCardLineTagSaysWhatTheLineShows)
{
    EXPECT_EQ(PlanStage(0).CardLineTag, CardKind::None); // the Russian sentence: a replay switches nothing
    EXPECT_EQ(PlanStage(1).CardLineTag, CardKind::PhraseTranslation); // the phrase, whose translation follows
    // For stage 3 only the KeepsTag flag is asserted, not a tag value.
    EXPECT_TRUE(PlanStage(3).KeepsTag);
    EXPECT_EQ(PlanStage(4).CardLineTag, CardKind::None);
}

} // namespace
} // namespace vx
