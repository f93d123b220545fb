#pragma once
// The review schedule of the learner's words, kept in the progress store. A word enters it when its unit's
// typing stage is done, with the memory state that the unit's answers to it give; from then on every answer
// to it that the memory model grades moves its state and its due time, whichever unit or review asked it.
#include "progress/AnswerListener.h"
#include "review/DueWords.h"
#include "review/FsrsScheduler.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace vx {
class ProgressStore;
}

namespace vx::review {

// A scheduled word and where its card lies.
struct ReviewWord {
    QString word;
    int unit = 0;
    int card = 0;
    MemoryState state;
};

class ReviewSchedule : public AnswerListener {
public:
    // Reads the schedule the store holds; the store (and its clock) must outlive this.
    explicit ReviewSchedule(ProgressStore& store, const FsrsParameters& parameters = {});

    void Answered(const AnswerRecord& answer) override;
    void StageDone(int unit, StudyStage stage) override;

    // The words due by the end of the learner's today, most overdue first, at most `limit`.
    std::vector<ReviewWord> DueNow(int limit = kReviewWords) const;
    DueCounts Counts() const;
    // Every scheduled word, soonest due first.
    std::vector<ReviewWord> Words() const;
    const ReviewWord* Find(const QString& word) const;

    // The store's time in the learner's offset from UTC.
    QDateTime Now() const;

private:
    void Keep(const ReviewWord& word);
    std::vector<ScheduledWord> AsScheduled() const;

    ProgressStore& store_;
    FsrsScheduler scheduler_;
    std::vector<ReviewWord> words_;
    QHash<QString, std::size_t> index_; // word -> place in words_
};

} // namespace vx::review
