/*
 * Picks the next card of a choice round; with none left, the round ends in the next stage when no
 * card is wrong, and in relearning otherwise.
 */
#include "practice/ChoiceRound.h"

namespace vx {

RoundDecision ChoiceRound::AfterJudgement(LessonState& state, int stage, int currentCard,
                                          const LessonState::RandomSource& random)
{
    state.PickNextCard(stage, currentCard, random);
    RoundDecision decision;
    decision.RightCards = state.CountResults(kAnsweredRight);
    if (state.NextCard != kNoCard)
        return decision;
    if (!state.HasWrongCard()) {
        decision.Step = RoundStep::NextStage;
        return decision;
    }
    // EndIntroPass comes back to this stage after the relearning pass.
    state.ReturnStage = static_cast<std::int16_t>(stage);
    decision.Step = RoundStep::Relearn;
    return decision;
}

} // namespace vx
