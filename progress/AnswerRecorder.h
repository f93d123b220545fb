#pragma once
// What the lesson tells the history: a word asked, the judgement of the answer, a stage or unit finished.
// Only the first judgement of each ask is kept (a wrong letter before the right one, for instance, is the
// answer); the response time runs from the ask. Without a store every call does nothing. The listener also
// hears when the lesson showed a word: in its introduction (the gap exercise's ask) and after a wrong choice
// or typed word, when the right one is shown.
#include "practice/AnswerSink.h"
#include "progress/ProgressRecords.h"

#include <QString>

#include <optional>

namespace vx {

class AnswerListener;
class ProgressStore;

class AnswerRecorder : public AnswerSink {
public:
    void UseStore(ProgressStore* store) { store_ = store; }
    ProgressStore* Store() const { return store_; }
    // Told of every answer and finished stage after the store; none by default.
    void UseListener(AnswerListener* listener) { listener_ = listener; }

    // `lessonStage` as the lesson counts, 0 to 4; `card` 0-based.
    void Asked(int unit, int card, const QString& word, int lessonStage, AnswerKind kind) override;
    void Judged(AnswerVerdict verdict) override;
    // The choice stages: the step button instead of a label counts as wrong; its acknowledgement is no answer.
    void Judged(ChoiceVerdict verdict) override;
    void Judged(TypedVerdict verdict) override;

    void StageDone(int unit, int lessonStage);
    // A unit finished: its last stage, then the unit.
    void UnitDone(int unit, int lastLessonStage);

private:
    struct Ask {
        AnswerRecord answer;
        qint64 askedMs = 0;
    };

    ProgressStore* store_ = nullptr;
    AnswerListener* listener_ = nullptr;
    std::optional<Ask> ask_;
};

} // namespace vx
