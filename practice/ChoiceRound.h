#pragma once
// What follows a judged choice in stages 1 and 2: the next card, the next stage, or relearning.
#include "practice/LessonState.h"

namespace vx {

enum class RoundStep {
    AskNext, // ask NextCard
    NextStage, // every card of the round answered right
    Relearn, // some card answered wrong: RoundOver with RightCards, then stage 0 keeping the results
             // (from stage 2 by way of stage 1); the end of that pass returns to ReturnStage, where the
             // cards answered wrong are asked first
};

struct RoundDecision {
    RoundStep Step = RoundStep::AskNext;
    int RightCards = 0; // cards answered right, for RoundOver
};

class ChoiceRound {
public:
    // After a judgement that needs no acknowledgement: picks the next card and, at the end of the round,
    // sets ReturnStage to `stage` when relearning follows.
    static RoundDecision AfterJudgement(LessonState& state, int stage, int currentCard,
                                        const LessonState::RandomSource& random);
};

} // namespace vx
