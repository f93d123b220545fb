/*
 * Maps a stage-4 phrase step to what the card line shows, which sound plays and whether the card
 * ends; the steps cycle 0, 1, 2, 0.
 */
#include "practice/PhraseStepPlan.h"

namespace vx {

PhraseStepPlan PlanPhraseStep(int phraseStep)
{
    switch (phraseStep) {
    case 0: return {CardKind::Phrase, 1, CardKind::Phrase, false};
    case 1: return {CardKind::Phrase2, 2, CardKind::Phrase2, false};
    default: return {CardKind::Translation, 0, CardKind::Translation, true};
    }
}

int NextPhraseStep(int phraseStep)
{
    return phraseStep >= kPhraseSteps - 1 ? 0 : phraseStep + 1;
}

} // namespace vx
