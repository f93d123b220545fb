#pragma once
// The lesson's flow without widgets: it owns the lesson's state (the session and the work in progress) and
// decides the moves between stages, talking to the screen only through a LessonView. The rest of the
// lesson's decisions (steps, choices, speech, keys, the tool bar) still live in the window's behaviour
// classes and move here one by one.
#include "course/UnitLibrary.h"
#include "practice/ChoiceRound.h"
#include "practice/LessonSession.h"
#include "practice/LessonState.h"
#include "practice/LessonView.h"
#include "practice/ReviewDeck.h"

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

    // Every card of an introduction pass is done: back to the choice stage left for relearning, or on to the
    // next stage.
    void EndIntroPass();
    // A choice round has ended as `decision` says: on to the next stage, or, with cards answered wrong, told
    // and back to the introduction for them (from the word choice by way of the phrase choice, keeping the
    // results that say which cards).
    void EndChoiceRound(const RoundDecision& decision);

    // Every card of the typing stage is typed: a review ends; a unit whose speaking stage is skipped ends
    // (`units` gives the next); otherwise the speaking stage comes.
    void EndTypingStage(const UnitLibrary& units);

    // The course unit is done after `lastStage` (the typing stage when the speaking stage is skipped): it is
    // told, and the next unit that `units` holds is shown from its first stage.
    void FinishUnit(int lastStage, const UnitLibrary& units);

    // Shows `deck` as a review from its word choice stage; the course stage is kept to go back to (that of the
    // first review when one is already on screen). False, and nothing changes, for an empty deck.
    bool StartReview(ReviewDeck deck);
    // The review's last stage is done: says so, then shows the course unit at the stage it had.
    void EndReview();
    // The review is dropped, as when the learner chooses a unit; nothing is shown.
    void LeaveReview();
    // The learner chose unit `unit`: any review is dropped, and the unit shows from its first stage with the
    // results cleared.
    void ChooseUnit(int unit);

private:
    LessonView& view_;
};

} // namespace vx
