/*
 * Judges one press in a choice stage. The step-button label first shows the right label; pressed
 * again while that label waits, it acknowledges it and records the card wrong. A wrong label
 * flashes and then waits the same way. The right label records right, or wrong if the answer clock
 * ran out.
 */
#include "practice/JudgeChoice.h"

namespace vx {

namespace {

bool IsCard(int index)
{
    return index >= 0 && index < kCardCount;
}

void SetResult(LessonState& state, int card, std::int32_t result)
{
    // Indices outside the cards change no result.
    if (IsCard(card))
        state.CardResult[static_cast<std::size_t>(card)] = result;
}

} // namespace

ChoiceJudgement JudgeChoice(LessonState& state, int index, int currentCard)
{
    // A card taken from the repeat queue stays pending and comes again in the random part of the round.
    if (IsCard(state.NextCard))
        state.CardDone[static_cast<std::size_t>(state.NextCard)] = !state.FromRepeatQueue;

    ChoiceJudgement j;
    if (index == kStepButtonLabel) {
        if (state.HighlightWaiting) {
            SetResult(state, currentCard, kAnsweredWrong);
            state.HighlightBusy = false;
            state.HighlightWaiting = false;
            j.Verdict = ChoiceVerdict::Acknowledged;
        } else {
            j.Verdict = ChoiceVerdict::NotKnown;
            j.Highlights = {{currentCard, kNotKnownColour, kUntilAcknowledged}};
        }
    } else if (index != currentCard) {
        // No result is recorded yet; it comes with the step press that acknowledges the waiting
        // label.
        j.Verdict = ChoiceVerdict::WrongLabel;
        j.Highlights = {{index, kWrongClickColour, kWrongClickMs},
                        {currentCard, kRightAfterWrongColour, kUntilAcknowledged}};
    } else if (state.AnswerTimedOut) {
        SetResult(state, currentCard, kAnsweredWrong);
        j.Verdict = ChoiceVerdict::RightTooLate;
        j.Highlights = {{currentCard, kTooLateColour, kTooLateMs}};
    } else {
        // A card already recorded wrong this round stays wrong, so a later right click does not
        // undo a mistake.
        if (IsCard(currentCard) && state.CardResult[static_cast<std::size_t>(currentCard)] != kAnsweredWrong)
            state.CardResult[static_cast<std::size_t>(currentCard)] = kAnsweredRight;
        j.Verdict = ChoiceVerdict::Right;
        j.Highlights = {{currentCard, kRightColour, kRightMs}};
    }
    return j;
}

} // namespace vx
