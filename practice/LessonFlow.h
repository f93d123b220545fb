#pragma once
// The lesson's flow without widgets: it owns the lesson's state (the session and the work in progress) and
// decides the moves between stages, talking to the screen only through a LessonView. The rest of the
// lesson's decisions (steps, choices, speech, keys, the tool bar) still live in the window's behaviour
// classes and move here one by one.
#include "practice/LessonSession.h"
#include "practice/LessonState.h"
#include "practice/LessonView.h"

namespace vx {

class LessonFlow {
public:
    // The view must outlive the flow; the flow calls none of it while it is made.
    explicit LessonFlow(LessonView& view) : view_(view) { }

    LessonSession Session;
    LessonState State;

    // Leaving the stage now would lose the answers of the current round.
    bool WorkAtRisk() const;

    // The stage's work is done: a course stage is told as finished, then the next stage is shown.
    void FinishStage();
    // The next stage (at most the speaking stage), with the round's results and the return stage cleared.
    void NextStage();
    // The stage before (at least the introduction); `clear` clears the round's results, which a relearning
    // pass keeps to know which cards to take again.
    void PrevStage(bool clear);
    // A given stage, as at the end of a relearning pass.
    void GoToStage(int stage);
    // The stage buttons: press, ask before losing the round's answers, then move.
    void NextStageClick();
    void PrevStageClick();
    // Which stage buttons answer in the stage on screen.
    void UpdateStageButtons();

private:
    LessonView& view_;
};

} // namespace vx
