#pragma once
// One press of the step button: the stage's step of the lesson. The rules come from practice/; this class
// applies them to the lesson window's controls.
#include "course/CardKind.h"

#include <QString>

namespace vx {

class LessonForm;

class StepEngine {
public:
    explicit StepEngine(LessonForm& form) : form_(form) { }

    // The step button's action, also reached through Enter, the highlight and the recording fallback.
    // Ignored while a step runs, unless StepPending asks for it to follow that step.
    void Step();
    // Stage 3: puts `card` into focus and awaits its English word.
    void AskTyped(int card);
    // The unit is finished after `stage` (the typing stage when the speaking stage is skipped).
    void EndOfUnit(int stage);

private:
    void StepOnce();
    void IntroStep();
    void BuildCloze();
    void TypingStep();
    void SpeakingStep();
    void SetProgressWidth(int pixels);
    void PutOnClipboard(const QString& text);

    LessonForm& form_;
};

} // namespace vx
