#pragma once
// Judging a choice of stages 1 and 2: which result the asked card gets and which labels flash.
#include "practice/LessonState.h"

#include <vector>

namespace vx {

// Highlight colours, as the program's colour values (0x00BBGGRR).
inline constexpr unsigned kWrongClickColour = 0x0000FF; // the label clicked, when wrong
inline constexpr unsigned kRightAfterWrongColour = 0xC00000; // the right label, after a wrong click
inline constexpr unsigned kNotKnownColour = 0xFE2412; // the right label, after the step button
inline constexpr unsigned kTooLateColour = 0x00C0C0; // the right label clicked too late
inline constexpr unsigned kRightColour = 0x347528; // the right label clicked in time

inline constexpr int kWrongClickMs = 700;
inline constexpr int kTooLateMs = 700;
inline constexpr int kRightMs = 100;
inline constexpr int kUntilAcknowledged = 0;

enum class ChoiceVerdict {
    Acknowledged, // the step button after a waiting highlight: the card counts wrong; hide the highlight
    NotKnown, // the step button instead of a label: show the right label until acknowledged
    WrongLabel, // flash the label clicked, then show the right label until acknowledged
    RightTooLate, // the right label after the answer clock ran out: counts wrong
    Right, // the right label in time
};

struct ChoiceHighlight {
    int Label = 0;
    unsigned Colour = 0;
    int Milliseconds = kUntilAcknowledged; // kUntilAcknowledged: stays until the learner acknowledges it
};

struct ChoiceJudgement {
    ChoiceVerdict Verdict = ChoiceVerdict::Right;
    std::vector<ChoiceHighlight> Highlights; // shown in this order
    // The last highlight waits: the round goes on only after the acknowledgement.
    bool AwaitsAcknowledgement() const
    {
        return !Highlights.empty() && Highlights.back().Milliseconds == kUntilAcknowledged;
    }
};

// Judges `index` (a word label, or kStepButtonLabel) against `currentCard`, the card asked. Updates
// CardDone, CardResult and, on an acknowledgement, HighlightBusy and HighlightWaiting. A highlight that
// waits sets HighlightWaiting when it is shown, which the widget code does.
ChoiceJudgement JudgeChoice(LessonState& state, int index, int currentCard);

} // namespace vx
