#pragma once
// Where the lesson's flow tells each word it asks and the judgement of each answer: the progress history in
// the program, a recorder of calls in tests.
#include "practice/AnswerKinds.h"
#include "practice/JudgeChoice.h"
#include "practice/TypedAnswerJudge.h"

#include <QString>

namespace vx {

class AnswerSink {
public:
    virtual ~AnswerSink() = default;
    // `lessonStage` as the lesson counts, 0 to 4; `card` 0-based.
    virtual void Asked(int unit, int card, const QString& word, int lessonStage, AnswerKind kind) = 0;
    virtual void Judged(AnswerVerdict verdict) = 0;
    virtual void Judged(ChoiceVerdict verdict) = 0;
    virtual void Judged(TypedVerdict verdict) = 0;
};

} // namespace vx
