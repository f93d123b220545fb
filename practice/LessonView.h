#pragma once
// What the lesson's flow asks of the screen, the speakers and the learner. The lesson window implements it; the
// flow's tests use a fake that records the calls. The flow decides, the view shows.
#include "practice/TypedAnswerJudge.h"

#include <QString>

namespace vx {

enum class StageButton { Previous, Next };
// The short sounds that confirm a key, a step or mark a wrong answer.
enum class CueSound { Key, Step, Wrong };
// The keyboard layout the learner needs next.
enum class TypingLayout { Russian, English };

class LessonView {
public:
    virtual ~LessonView() = default;

    // --- Stages ---------------------------------------------------------------------------------------------
    // Lays the window out for the session's unit and stage, in its preview look.
    virtual void ShowStage() = 0;
    // The pressed look of a stage button, on the screen at once (the next stage's button also lets pending
    // events through, so the press is seen before the window is rebuilt).
    virtual void PressEffect(StageButton button) = 0;
    // The answers of the round would be lost by leaving the stage: true when the learner goes on all the same.
    virtual bool AskLeaveStage() = 0;
    virtual void SetStageButtons(bool previousOn, bool nextOn) = 0;
    // The work of a course stage is done (for the history).
    virtual void StageFinished(int unit, int stage) = 0;
    // A course unit is done after `lastStage` (for the history), and the listening player may be offered.
    virtual void UnitFinished(int unit, int lastStage) = 0;
    // Says that the review of `words` words is done, and waits for the learner to read it.
    virtual void TellReviewDone(int words) = 0;
    // Says that a choice round is over with `right` of `cards` cards answered right, and that the others are
    // introduced again; waits for the learner to read it.
    virtual void TellRoundOver(int right, int cards) = 0;
    // The stage's information window, over the lesson.
    virtual void ShowStageInfo() = 0;
    // Work starts: the start picture gives way to the speak button, the work look replaces the preview's.
    virtual void ShowWorkStarted() = 0;
    // The speaking stage's controls: the stop button instead of the speak button, the word in black.
    virtual void ShowSpeakingControls() = 0;

    // --- The step button and the progress bar ---------------------------------------------------------------
    virtual void SetStepEnabled(bool on) = 0;
    // Paints the step button now, before a sound blocks the window.
    virtual void RepaintStepButton() = 0;
    virtual void FocusStep() = 0;
    // The progress bar's track, in pixels; the bar shows `pixels` of it.
    virtual int ProgressTrackWidth() const = 0;
    virtual void ShowProgress(int pixels) = 0;
    // The choice stages' bar: the known part, and the wrong part from `badLeft`.
    virtual void ShowResultBars(int knownWidth, int badLeft, int badWidth) = 0;

    // --- The word labels ------------------------------------------------------------------------------------
    virtual void ShowDoneMark(int card) = 0;
    // The label in its plain look, as a card in focus or ready to answer has it.
    virtual void ShowLabelPlain(int card) = 0;
    virtual void RepaintLabel(int card) = 0;
    // A label lit in BGR `colour`; `right` unless it marks a wrong click.
    virtual void ShowHighlight(int label, unsigned colour, bool right) = 0;
    virtual void HideHighlight() = 0;
    // The highlight takes the hand pointer: a click on it acknowledges it.
    virtual void SetHighlightHand() = 0;
    // Every label gets the default pointer; whether it answers stays as it is.
    virtual void ResetLabelPointers() = 0;
    // The phrase choice: only the column of the card's label answers.
    virtual void ActivateColumn(int card) = 0;
    // The keyboard's frame over a label of the choice stages.
    virtual void ShowKeyFrame(int label) = 0;
    virtual void HideKeyFrame() = 0;
    // The label answers from now on, with the hand pointer when `hand`.
    virtual void EnableLabel(int card, bool hand) = 0;

    // --- The card line, the word box and the bottom strip ---------------------------------------------------
    virtual void SetCardLine(const QString& text) = 0;
    virtual QString CardLine() const = 0;
    // Paints the card line now, before a sound blocks the window.
    virtual void RepaintCardLine() = 0;
    virtual void SetWordBox(const QString& text) = 0;
    virtual QString WordBox() const = 0;
    virtual void SetBottomText(const QString& text) = 0;
    // The gap line of the introduction: shown in the card line's font, with the caret before `line`'s gap.
    virtual void MatchClozeFont() = 0;
    virtual void ShowCloze(const QString& line) = 0;
    // The gap filled: the whole phrase in the gap line's place.
    virtual void FillCloze(const QString& phrase) = 0;
    virtual void HideCloze() = 0;
    // The letters a gap may hide (the catalog's).
    virtual QString ClozeLetters() = 0;

    // --- The typed answer -----------------------------------------------------------------------------------
    // White, enabled and focused, as work starts.
    virtual void OpenAnswerBox() = 0;
    // Empty, white and focused: the next word is awaited.
    virtual void AwaitAnswer() = 0;
    virtual void SetAnswerEnabled(bool on) = 0;
    virtual QString AnswerText() const = 0;
    virtual void ShowVerdict(TypedVerdict verdict) = 0;

    // --- Sound, time and the desktop ------------------------------------------------------------------------
    // Plays the card's sound that the state's SpeakWhich names, through the speech cycle (blocking).
    virtual void Speak() = 0;
    // Plays the card's word with the speaking indicator lit, outside the speech cycle (blocking).
    virtual void SayWord() = 0;
    virtual void PlayCue(CueSound cue) = 0;
    // Speech and recording stop before the screen shows something else.
    virtual void StopSpeech() = 0;
    // A step begins: the speaking cycle's pause is interrupted and the voice feedback cleared.
    virtual void StepStarted() = 0;
    // Work starts: the Speak that follows ends the start with the stage's own answer clock.
    virtual void WorkStarting() = 0;
    // The run's playback check, the first time work starts.
    virtual void PlaybackCheck() = 0;
    // The answer clock of a choice stage: `ticks` tenths of a second.
    virtual void StartAnswerClock(int ticks) = 0;
    // The listen timer stops: no answer clock runs and the speaking cycle takes no tick.
    virtual void StopClock() = 0;
    // Waits `milliseconds`, the window handling its events meanwhile.
    virtual void Pause(int milliseconds) = 0;
    // Lets the window catch up with what it has to paint and the input that is waiting.
    virtual void ProcessPending() = 0;
    virtual void Copy(const QString& text) = 0;
    virtual void UseLayout(TypingLayout layout) = 0;

    // --- Questions ------------------------------------------------------------------------------------------
    // The gap was left without a letter: true when the learner goes on without it.
    virtual bool ConfirmGapSkipped() = 0;
    // A click on another label in the introduction: true when the learner takes that card from its start.
    virtual bool ConfirmRestartCard() = 0;
};

} // namespace vx
