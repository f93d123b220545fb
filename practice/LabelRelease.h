#pragma once
// What a mouse-button release over a word label (or a press of the step button, label 22) means.
#include "practice/LessonState.h"

namespace vx {

struct LabelRelease {
    int Index = 0; // 0..21 a word label, kStepButtonLabel the step button
    bool LeftButton = true;
    int X = 0; // the release point, in the label's coordinates
    int Y = 0;
    int Width = 0; // the label's size
    int Height = 0;

    // A left-button release well inside label `index` (kStepButtonLabel: the step button).
    static LabelRelease Inside(int index) { return LabelRelease{index, true, 1, 1, 2, 2}; }
};

enum class ReleaseOutcome {
    Ignored, // nothing happens, without any message
    AskRestartCard, // stage 0, the current card's label in the middle of its sub-steps: ask RestartCard;
                    // on Yes apply RestartIntroCard
    Judge, // stages 1 and 2: disable the step button and judge the choice
};

// `state` gives LabelActive, HighlightBusy and IntroStep.
ReleaseOutcome DecideRelease(const LessonState& state, int stage, int currentCard, const LabelRelease& release);

// Stage 0 restart of the current card: IntroStep back to 0 and StepsDone down to the last multiple of 5,
// the sub-steps the card had begun being undone.
void RestartIntroCard(LessonState& state);

} // namespace vx
