#include "practice/LessonFlow.h"

#include "practice/LessonStages.h"

#include <algorithm>

namespace vx {

bool LessonFlow::WorkAtRisk() const
{
    return State.WorkAtRisk(Session.Stage);
}

void LessonFlow::FinishStage()
{
    // A review's stages are no stage of the unit on screen.
    if (!State.Review)
        view_.StageFinished(Session.Unit, Session.Stage);
    NextStage();
}

void LessonFlow::NextStage()
{
    view_.PressEffect(StageButton::Next);
    Session.Stage = static_cast<std::int16_t>(std::min(Session.Stage + 1, kSpeakingStage));
    State.ReturnStage = -1;
    State.ClearResults();
    State.StageInfoShown = false;
    view_.ShowStage();
}

void LessonFlow::PrevStage(bool clear)
{
    view_.PressEffect(StageButton::Previous);
    Session.Stage = static_cast<std::int16_t>(std::max(Session.Stage - 1, kIntroStage));
    if (clear)
        State.ClearResults();
    State.StageInfoShown = false;
    view_.ShowStage();
}

void LessonFlow::GoToStage(int stage)
{
    view_.PressEffect(StageButton::Next);
    Session.Stage = static_cast<std::int16_t>(stage);
    State.StageInfoShown = false;
    view_.ShowStage();
}

void LessonFlow::NextStageClick()
{
    view_.PressEffect(StageButton::Next);
    if (!WorkAtRisk() || view_.AskLeaveStage())
        NextStage();
}

void LessonFlow::PrevStageClick()
{
    view_.PressEffect(StageButton::Previous);
    if (!WorkAtRisk() || view_.AskLeaveStage())
        PrevStage(true);
}

void LessonFlow::UpdateStageButtons()
{
    const int stage = Session.Stage;
    if (State.Review) {
        // A review holds the word choice and the typing; its relearning pass goes back by itself.
        view_.SetStageButtons(stage == kTypingStage, stage == kWordChoiceStage);
        return;
    }
    view_.SetStageButtons(stage != kIntroStage,
                          !(stage == kSpeakingStage || (stage == kTypingStage && State.SpeakingStageSkipped)));
}

} // namespace vx
