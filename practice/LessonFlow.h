#pragma once
// The lesson's flow without widgets: it owns the lesson's state (the session and the work in progress) and
// decides what each of the learner's actions does: the start of work, each step, each label chosen, each key,
// and the moves between stages and units. It talks to the screen, the speakers and the learner only through a
// LessonView, and tells asks and judgements to an AnswerSink.
#include "course/UnitLibrary.h"
#include "practice/AnswerSink.h"
#include "practice/ChoiceRound.h"
#include "practice/KeyRules.h"
#include "practice/LabelRelease.h"
#include "practice/LessonSession.h"
#include "practice/LessonState.h"
#include "practice/LessonView.h"
#include "practice/ReviewDeck.h"

#include <array>
#include <functional>

namespace vx {

class LessonFlow {
public:
    // The view must outlive the flow; the flow calls none of it while it is made.
    explicit LessonFlow(LessonView& view) : view_(view) { }

    LessonSession Session;
    LessonState State;
    // Which card text the card line shows, and per word label the right answers its card still owes in the
    // typing stage.
    CardKind CardLineTag = CardKind::None;
    std::array<int, kCardCount> LabelTags{};

    // What the flow is handed. Asks and judgements go to `answers` (none by default).
    void UseAnswers(AnswerSink* answers) { answers_ = answers; }
    // The units of the course, read at a unit's end.
    std::function<UnitLibrary()> Units;
    // The learner wants the stage information of `stage` (also after each step of the introduction).
    std::function<bool(int stage)> StageInfoWanted;
    // Random fractions for the card picker; tests set their own.
    LessonState::RandomSource CardRandom;

    // Work starts in the stage on screen: the start picture's click, or Enter while it shows.
    void StartWork();
    // One press of the step button, also reached through Enter, the highlight and the recording fallback.
    // Ignored while a step runs, unless StepPending asks for it to follow that step.
    void Step();
    // The typing stage: puts `card` into focus and awaits its English word.
    void AskTyped(int card);
    // The choice stages: a mouse-button release over a word label, or kStepButtonLabel for the step button.
    void ChooseLabel(const LabelRelease& release);
    // The choice stages by keyboard: an arrow key shows a frame over a label that answers (where it last was,
    // or the first), then moves it within the column or across; Enter or Space picks the framed label as a
    // click would, and the frame steps aside until the next arrow key, so that Enter is the step key again.
    void MoveKeyFrame(LabelMove move);
    // False, and nothing happens, when no frame is shown.
    bool PickKeyFrame();
    bool KeyFrameShown() const { return keyFrameShown_; }
    int KeyFrame() const { return keyFrame_; }
    // The learner chose to go on without recording: the speaking stage is skipped for the rest of the run, and
    // the unit ends with a step that follows the one under way (the typing stage's last, as a rule).
    void SkipSpeakingStage();
    // A click on the highlight acknowledges it, as the step button does.
    void HighlightClicked();
    // Puts the state's next card into focus, speaks it and starts the answer clock. False when the pause before
    // the word showed another stage, and nothing was asked.
    bool AskChoice();
    // The stage being shown sets its cards out: which are done already (absent from a review, or known in a
    // relearning pass), which answers each owes in the typing stage, no label answering yet; then it takes its
    // first card: the first of the introduction's pass, or the first pick of a later stage, the wrong cards of
    // the last round queued first where the stage asks for them. The view calls it while it shows a stage, once
    // the unit is in memory and before it fills the labels.
    void PrepareStage();
    // Chooses the state's next card for the stage on screen.
    void PickNextCard();
    // The answer box as the key rules see it: grey before work, white while a word is awaited, judged after.
    AnswerBoxState AnswerBox() const { return answerBox_; }

    // Shows the session's unit and stage afresh, in the preview look, with no answer clock running.
    void ShowStage();
    // Lets the window's waiting events through; false when they showed another stage. Wherever the flow lets
    // events through (a pause, a column activated, a check), the learner may act, and an action may show
    // another stage (a stage button, a unit chosen, a review started): the action under way then stops, since
    // what it still had to do belongs to the stage that is gone. Each such action takes the count of stages
    // shown when it begins and compares it after every point that lets events through.
    bool EventsKeepStage();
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
    // first review when one is already on screen). A round whose answers would be lost (a relearning pass, a
    // wrong answer in a choice stage) is left only after the question the stage buttons ask. False, and nothing
    // changes, for an empty deck or a No.
    bool StartReview(ReviewDeck deck);
    // The review's last stage is done: says so, then shows the course unit at the stage it had.
    void EndReview();
    // The review is dropped, as when the learner chooses a unit; nothing is shown.
    void LeaveReview();
    // The learner chose unit `unit`: any review is dropped, and the unit shows from its first stage with the
    // results cleared.
    void ChooseUnit(int unit);

private:
    void StepOnce();
    void IntroStep();
    void BuildCloze();
    void TypingStep();
    void SpeakingStep();
    void ShowIntroProgress();
    // False when its pause showed another stage.
    bool Highlight(int label, unsigned colour, int milliseconds);
    void ShowResultBars();
    void TellAsked(AnswerKind kind);
    bool CardInFocus() const { return Session.Card >= 0 && Session.Card < kCardCount; }
    bool StageKept(unsigned shown) const { return shown == stagesShown_; }

    LessonView& view_;
    AnswerSink* answers_ = nullptr;
    AnswerBoxState answerBox_ = AnswerBoxState::Grey;
    int keyFrame_ = -1;
    bool keyFrameShown_ = false;
    TypedVerdict lastVerdict_ = TypedVerdict::Wrong;
    unsigned stagesShown_ = 0; // each stage shown counts: a step that finds the count moved on stops
};

} // namespace vx
