#pragma once
// How an answer was given and how it was judged, as the lesson tells the history. The progress file holds
// these numbers: never renumber them.

namespace vx {

enum class AnswerKind {
    GapLetter = 1, // stage 1: the last letter of the hidden word
    ChoiceByEar = 2, // stages 2 and 3: the translation of the word heard, clicked
    Typed = 3, // stage 4: the English word typed
};

enum class AnswerVerdict {
    Right = 1,
    RightLate = 2, // right, after the answer clock ran out
    Wrong = 3,
};

} // namespace vx
