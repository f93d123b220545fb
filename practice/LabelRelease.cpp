/*
 * Screens a release through Counts, then chooses by stage between nothing, offering a restart and
 * judging; RestartIntroCard rolls the intro counters back once a restart is accepted.
 */
#include "practice/LabelRelease.h"

#include "practice/LessonStages.h"

namespace vx {

namespace {

bool Counts(const LessonState& state, const LabelRelease& release)
{
    if (release.Index == kStepButtonLabel)
        return true;
    if (release.Index < 0 || release.Index >= kCardCount)
        return false;
    // Inactive labels, and any release while a highlight is busy, are ignored.
    if (!state.LabelActive[static_cast<std::size_t>(release.Index)] || state.HighlightBusy)
        return false;
    return release.LeftButton && release.X > 0 && release.X < release.Width && release.Y > 0 &&
           release.Y < release.Height;
}

} // namespace

ReleaseOutcome DecideRelease(const LessonState& state, int stage, int currentCard, const LabelRelease& release)
{
    if (!Counts(state, release))
        return ReleaseOutcome::Ignored;
    if (stage == kIntroStage)
        return release.Index == currentCard && state.IntroStep != 0 ? ReleaseOutcome::AskRestartCard
                                                                    : ReleaseOutcome::Ignored;
    return IsChoiceStage(stage) ? ReleaseOutcome::Judge : ReleaseOutcome::Ignored;
}

void RestartIntroCard(LessonState& state)
{
    // Integer division rounds down: with five sub-steps a card, 13 steps become 10.
    state.StepsDone = static_cast<std::int16_t>(state.StepsDone / kIntroSubSteps * kIntroSubSteps);
    state.IntroStep = 0;
}

} // namespace vx
