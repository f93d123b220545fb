#pragma once
// The review schedule of the learner's words, kept in the progress store. A word enters it when its unit's
// typing stage is done, with the memory state that the unit's answers to it give; from then on every answer
// to it that the memory model grades moves its state and its due time, whichever unit or review asked it.
// An answer is not graded when the lesson showed the word earlier that local day, after its last graded answer
// (its introduction in a unit worked through again, the right answer after a wrong one): it shows what was
// just seen, not what was remembered. A new word's first grade follows its first introduction, as the model
// expects of a first grade.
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
    void Shown(const QString& word, const QDateTime& time) override;

    // The words due by the end of the learner's today, most overdue first, at most `limit`; not those the
    // lesson showed today, whose answers would not count (they are counted due tomorrow).
    std::vector<ReviewWord> DueNow(int limit = kReviewWords) const;
    DueCounts Counts() const;
    // Every scheduled word, soonest due first.
    std::vector<ReviewWord> Words() const;
    const ReviewWord* Find(const QString& word) const;

    // The store's time in the learner's time zone.
    QDateTime Now() const;
    // Words whose stored last review lay more than a day ahead of the clock when they were read (a clock that
    // was wrong for a while): taken as reviewed now, so that their schedule moves again.
    int StampedAhead() const { return stampedAhead_; }

private:
    // Reads the schedule again when the store has taken in another file since it was read.
    void Fresh() const;
    void Load() const;
    QDateTime NotAhead(const QDateTime& time) const;
    // The memory model counting days in the learner's time zone as the clock gives it now.
    FsrsScheduler Scheduler() const;
    // Whether an answer at `when` to a word in `state` came after the lesson showed it on that local day.
    bool Prompted(const QString& word, const MemoryState& state, const QDateTime& when,
                  const FsrsScheduler& scheduler) const;
    void Keep(const ReviewWord& word);
    // Every word, or only those the lesson has not shown today since their last graded answer.
    std::vector<ScheduledWord> AsScheduled(bool includeShownToday) const;

    ProgressStore& store_;
    FsrsParameters parameters_;
    // Read from the store (again when it takes in another file); the accessors read it fresh.
    mutable std::vector<ReviewWord> words_;
    mutable QHash<QString, std::size_t> index_; // word -> place in words_
    mutable int generation_ = -1;
    mutable int stampedAhead_ = 0;
    QHash<QString, std::vector<qint64>> shown_; // word -> when this run showed it, ms since 1970 UTC
};

} // namespace vx::review
