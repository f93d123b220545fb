#pragma once
// Which lesson answers count for the schedule, and as what grade.
#include "review/Rating.h"

#include <optional>

namespace vx::review {

// How an answer was given in a lesson.
enum class AnswerKind {
    GapLetter, // the last letter of the hidden word, in the gap exercise
    ChoiceByEar, // the translation of the word heard, clicked
    Typed, // the English word typed
    Speaking, // the word repeated aloud
};

enum class Verdict {
    Right,
    RightLate, // right, after the answer clock ran out
    Wrong,
};

// A right choice or typed word is Good, a late one Hard, a wrong one Again. The gap exercise shows the word
// just before, and the speaking stage only imitates it: neither says whether the word was recalled, so they
// give no grade. Whether a graded answer moves the schedule at all (not when it follows the lesson showing the
// word) is the schedule's rule.
std::optional<Rating> AnswerRating(AnswerKind kind, Verdict verdict);

} // namespace vx::review
