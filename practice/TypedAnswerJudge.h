#pragma once
// Stage 3: the learner types the English word of the translation shown. Each card's tag counts the right
// answers it still needs: 2 when the stage is shown, 3 after a wrong answer, one less after a right one,
// and the card is done at 0.
#include <QString>

namespace vx {

inline constexpr int kTypedStartTag = 2;
inline constexpr int kTypedWrongTag = 3;

enum class TypedVerdict {
    Right, // green: the phrase is spoken; the next press picks another card
    Wrong, // red: the right word is shown; the next press asks the same card again
    RightLate, // yellow: right, after the answer clock ran out; the tag stays and the card is asked again
};

struct TypedJudgement {
    TypedVerdict Verdict = TypedVerdict::Wrong;
    int Tag = kTypedStartTag; // the card's tag from now on
    bool CardDone = false; // the tag reached 0: the card leaves the stage and gets its mark
};

class TypedAnswerJudge {
public:
    // Trimmed of spaces and compared in lower case.
    static bool SameWord(const QString& typed, const QString& word);
    static TypedJudgement Judge(const QString& typed, const QString& word, int tag, bool answerTimedOut);
    // Every press counts as a step, except while the card in focus carries the wrong-answer tag.
    static int StepsAfterPress(int stepsDone, int tagOfCard);
};

} // namespace vx
