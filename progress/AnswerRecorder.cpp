/*
 * Turns the lesson's ask and judgement calls into AnswerRecords for the store, then for the
 * listener. Asked keeps one pending ask with its steady-clock start, and the first Judged consumes
 * it, so any later judgement of that ask is dropped. A new Asked replaces an unjudged ask, and
 * StageDone discards it.
 */
#include "progress/AnswerRecorder.h"

#include "progress/AnswerListener.h"
#include "progress/ProgressStore.h"

#include <algorithm>
#include <limits>

namespace vx {

void AnswerRecorder::Asked(int unit, int card, const QString& word, int lessonStage, AnswerKind kind)
{
    if (!store_)
        return;
    Ask ask;
    ask.answer.unit = unit;
    ask.answer.card = card;
    ask.answer.word = word;
    ask.answer.stage = StudyStageOf(lessonStage);
    ask.answer.kind = kind;
    // The response time is measured on this clock, apart from the UTC stamp that is set when the
    // answer is judged.
    ask.askedMs = store_->Clock().SteadyMs();
    ask_ = std::move(ask);
    // The gap exercise is part of the word's introduction, which shows the word, its translation and phrases.
    if (kind == AnswerKind::GapLetter && listener_)
        listener_->Shown(word, store_->Clock().NowUtc());
}

void AnswerRecorder::Judged(AnswerVerdict verdict)
{
    if (!store_ || !ask_)
        return;
    AnswerRecord answer = std::move(ask_->answer);
    const qint64 took = store_->Clock().SteadyMs() - ask_->askedMs;
    // Cleared before recording, so a second judgement of the same ask returns at the check above.
    ask_.reset();
    answer.verdict = verdict;
    // Clamped, so a negative difference becomes 0 and a huge one becomes the int maximum.
    answer.responseMs = static_cast<int>(std::clamp<qint64>(took, 0, std::numeric_limits<int>::max()));
    answer.time = store_->Clock().NowUtc();
    store_->RecordAnswer(answer);
    if (!listener_)
        return;
    listener_->Answered(answer);
    // A wrong choice or typed word is followed by the right one on screen.
    if (verdict == AnswerVerdict::Wrong && answer.kind != AnswerKind::GapLetter)
        listener_->Shown(answer.word, answer.time);
}

void AnswerRecorder::Judged(ChoiceVerdict verdict)
{
    switch (verdict) {
    case ChoiceVerdict::Acknowledged: return;
    case ChoiceVerdict::NotKnown:
    // Both a not-known press and a wrong label are recorded as Wrong.
    case ChoiceVerdict::WrongLabel: Judged(AnswerVerdict::Wrong); return;
    case ChoiceVerdict::RightTooLate: Judged(AnswerVerdict::RightLate); return;
    case ChoiceVerdict::Right: Judged(AnswerVerdict::Right); return;
    }
}

void AnswerRecorder::Judged(TypedVerdict verdict)
{
    switch (verdict) {
    case TypedVerdict::Wrong: Judged(AnswerVerdict::Wrong); return;
    case TypedVerdict::RightLate: Judged(AnswerVerdict::RightLate); return;
    case TypedVerdict::Right: Judged(AnswerVerdict::Right); return;
    }
}

void AnswerRecorder::StageDone(int unit, int lessonStage)
{
    // The pending ask is dropped even when there is no store.
    ask_.reset();
    if (!store_)
        return;
    store_->RecordStageDone(unit, StudyStageOf(lessonStage));
    if (listener_)
        listener_->StageDone(unit, StudyStageOf(lessonStage));
}

void AnswerRecorder::UnitDone(int unit, int lastLessonStage)
{
    StageDone(unit, lastLessonStage);
    if (store_)
        store_->RecordUnitDone(unit);
}

} // namespace vx
