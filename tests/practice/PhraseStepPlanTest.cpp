/*
 * Checks that phrase steps cycle 0, 1, 2 and back to 0, that each step shows and tags its own kind
 * of text, and that only step 2 finishes the card.
 */
#include "practice/PhraseStepPlan.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(PhraseStepPlan, EachStepShowsSpeaksAndTagsItsText)
{
    struct Row {
        int step;
        CardKind line;
        int speakWhich;
        CardKind tag;
        bool finishes;
        int next;
    };
    // The spoken index runs 1, 2, 0, one step ahead of the step number.
    const Row rows[] = {
        {0, CardKind::Phrase, 1, CardKind::Phrase, false, 1},
        {1, CardKind::Phrase2, 2, CardKind::Phrase2, false, 2},
        {2, CardKind::Translation, 0, CardKind::Translation, true, 0},
    };
    for (const Row& r : rows) {
        const PhraseStepPlan p = PlanPhraseStep(r.step);
        EXPECT_EQ(p.LineKind, r.line) << r.step;
        EXPECT_EQ(p.SpeakWhich, r.speakWhich) << r.step;
        EXPECT_EQ(p.Tag, r.tag) << r.step;
        EXPECT_EQ(p.FinishesCard, r.finishes) << r.step;
        EXPECT_EQ(NextPhraseStep(r.step), r.next) << r.step;
    }
}

} // namespace
} // namespace vx
