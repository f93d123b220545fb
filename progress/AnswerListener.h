#pragma once
// Hears what the lesson tells the history, once the store has it: the review schedule follows the answers
// this way without the lesson knowing of it.
#include "progress/ProgressRecords.h"

#include <QDateTime>
#include <QString>

namespace vx {

class AnswerListener {
public:
    virtual ~AnswerListener() = default;
    // `answer.time` is the time the store stamped on it.
    virtual void Answered(const AnswerRecord& answer) = 0;
    virtual void StageDone(int unit, StudyStage stage) = 0;
    // The lesson showed the word with its translation at `time` (UTC): an answer that follows says little
    // of what the learner remembered before.
    virtual void Shown(const QString& word, const QDateTime& time) = 0;
};

} // namespace vx
