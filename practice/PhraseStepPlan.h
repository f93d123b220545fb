#pragma once
// Stage 4 speaks each card in three phrase steps: the first phrase, the second phrase, then the word of the
// next card. The card line's tag names the text kind it shows, so that the replay can switch the line
// between a phrase and its translation.
#include "course/CardKind.h"

namespace vx {

inline constexpr int kPhraseSteps = 3;

struct PhraseStepPlan {
    CardKind LineKind = CardKind::None; // what the card line shows; at the last step, the next card's text
    int SpeakWhich = 0; // 0 the word, 1 the first phrase, 2 the second phrase
    CardKind Tag = CardKind::None; // the card line's tag
    bool FinishesCard = false; // the card is done and the next one is picked
};

// The plan of `phraseStep` (0..2); any other value is treated as the last step.
PhraseStepPlan PlanPhraseStep(int phraseStep);
// 0 after the last step.
int NextPhraseStep(int phraseStep);

} // namespace vx
