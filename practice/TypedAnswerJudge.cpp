/*
 * Judges one typed answer against the stage-3 tag rules and counts the steps.
 */
#include "practice/TypedAnswerJudge.h"

#include "course/CardText.h"

namespace vx {

bool TypedAnswerJudge::SameWord(const QString& typed, const QString& word)
{
    return TrimSpaces(typed).toLower() == TrimSpaces(word).toLower();
}

TypedJudgement TypedAnswerJudge::Judge(const QString& typed, const QString& word, int tag, bool answerTimedOut)
{
    if (!SameWord(typed, word))
        return {TypedVerdict::Wrong, kTypedWrongTag, false};
    if (answerTimedOut)
        return {TypedVerdict::RightLate, tag, false};
    // Tag 2 goes to 1, and tag 1 goes to 0 and the card is done; a late answer keeps its tag.
    const int left = tag - 1;
    return {TypedVerdict::Right, left, left <= 0};
}

int TypedAnswerJudge::StepsAfterPress(int stepsDone, int tagOfCard)
{
    return tagOfCard == kTypedWrongTag ? stepsDone : stepsDone + 1;
}

} // namespace vx
