#include "practice/LessonFlow.h"

#include "practice/LessonStages.h"
#include "practice/NextUnit.h"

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

void LessonFlow::EndIntroPass()
{
    if (State.ReturnStage == kPhraseChoiceStage || State.ReturnStage == kWordChoiceStage) {
        const int back = State.ReturnStage;
        State.ReturnStage = -1;
        GoToStage(back);
        return;
    }
    FinishStage();
}

void LessonFlow::EndChoiceRound(const RoundDecision& decision)
{
    if (decision.Step == RoundStep::NextStage) {
        FinishStage();
        return;
    }
    view_.TellRoundOver(decision.RightCards, State.CardsInPlay());
    if (Session.Stage == kWordChoiceStage)
        Session.Stage = kPhraseChoiceStage;
    PrevStage(false);
}

void LessonFlow::EndTypingStage(const UnitLibrary& units)
{
    if (State.Review)
        EndReview();
    else if (State.SpeakingStageSkipped)
        FinishUnit(kTypingStage, units);
    else
        FinishStage();
}

void LessonFlow::FinishUnit(int lastStage, const UnitLibrary& units)
{
    view_.UnitFinished(Session.Unit, lastStage);
    const int lastUnit = units.FindLast();
    Session.Unit = static_cast<std::int16_t>(
        NextUnit(lastStage, Session.Unit, lastUnit, [&units](int n) { return units.Exists(n); }));
    Session.Stage = kIntroStage;
    view_.ShowStage();
}

bool LessonFlow::StartReview(ReviewDeck deck)
{
    if (deck.held.empty())
        return false;
    view_.StopSpeech();
    const int returnStage = State.Review ? State.Review->returnStage : Session.Stage;
    State.Review = ReviewRound{std::move(deck.held), returnStage};
    Session.Cards = std::move(deck.cards);
    Session.Stage = kWordChoiceStage;
    State.ReturnStage = -1;
    State.ClearResults();
    State.StageInfoShown = false;
    view_.ShowStage();
    return true;
}

void LessonFlow::EndReview()
{
    if (!State.Review)
        return;
    const int words = static_cast<int>(State.Review->cards.size());
    const int back = State.Review->returnStage;
    view_.TellReviewDone(words);
    LeaveReview();
    Session.Stage = static_cast<std::int16_t>(back);
    State.ReturnStage = -1;
    State.ClearResults();
    State.StageInfoShown = false;
    view_.ShowStage();
}

void LessonFlow::ChooseUnit(int unit)
{
    LeaveReview();
    Session.Unit = static_cast<std::int16_t>(unit);
    Session.Stage = kIntroStage;
    State.ClearResults();
    view_.StopSpeech();
    view_.ShowStage();
}

void LessonFlow::LeaveReview()
{
    State.Review.reset();
    // The review's cards fill the unit in memory: the course unit is read again.
    State.LastLoadedUnit = 0;
}

} // namespace vx
