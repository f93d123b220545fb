#pragma once
// What the lesson's flow asks of the screen. The lesson window implements it; the flow's tests use a fake
// that records the calls. The flow decides, the view shows.

namespace vx {

enum class StageButton { Previous, Next };

class LessonView {
public:
    virtual ~LessonView() = default;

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
    // Speech and recording stop before the screen shows something else.
    virtual void StopSpeech() = 0;
    // Says that the review of `words` words is done, and waits for the learner to read it.
    virtual void TellReviewDone(int words) = 0;
    // Says that a choice round is over with `right` of `cards` cards answered right, and that the others are
    // introduced again; waits for the learner to read it.
    virtual void TellRoundOver(int right, int cards) = 0;
};

} // namespace vx
