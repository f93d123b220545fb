#include "review/ReviewSchedule.h"

#include "progress/ProgressStore.h"
#include "review/AnswerRating.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vx::review {

namespace {

std::optional<Rating> RatingOf(const AnswerRecord& answer)
{
    AnswerKind kind = AnswerKind::GapLetter;
    switch (answer.kind) {
    case vx::AnswerKind::GapLetter: kind = AnswerKind::GapLetter; break;
    case vx::AnswerKind::ChoiceByEar: kind = AnswerKind::ChoiceByEar; break;
    case vx::AnswerKind::Typed: kind = AnswerKind::Typed; break;
    }
    Verdict verdict = Verdict::Wrong;
    switch (answer.verdict) {
    case AnswerVerdict::Right: verdict = Verdict::Right; break;
    case AnswerVerdict::RightLate: verdict = Verdict::RightLate; break;
    case AnswerVerdict::Wrong: verdict = Verdict::Wrong; break;
    }
    return AnswerRating(kind, verdict);
}

} // namespace

ReviewSchedule::ReviewSchedule(ProgressStore& store, const FsrsParameters& parameters)
    : store_(store), parameters_(parameters)
{
    Load();
}

void ReviewSchedule::Fresh() const
{
    if (generation_ != store_.Generation())
        Load();
}

void ReviewSchedule::Load() const
{
    generation_ = store_.Generation();
    words_.clear();
    index_.clear();
    stampedAhead_ = 0;
    constexpr qint64 kDaySeconds = FsrsScheduler::kSecondsPerDay;
    const qint64 now = store_.Clock().NowUtc().toSecsSinceEpoch();
    const qint64 longest = static_cast<qint64>(FsrsScheduler::kMaxStability) * kDaySeconds;
    const auto plausible = [&](qint64 t) { return t >= now - 100 * longest && t <= now + 100 * longest; };
    for (const ScheduleRecord& r : store_.Schedule()) {
        if (index_.contains(r.word))
            continue;
        MemoryState state{r.stability, r.difficulty, r.lastReview, r.due};
        // Numbers from the file are taken only within what the model can give, so no sum below overflows.
        if (!(state.stability >= FsrsScheduler::kMinStability))
            state.stability = FsrsScheduler::kMinStability;
        state.stability = std::min(state.stability, FsrsScheduler::kMaxStability);
        state.difficulty = std::clamp(std::isfinite(state.difficulty) ? state.difficulty : 10.0, 1.0, 10.0);
        if (state.lastReview > now + kDaySeconds || !plausible(state.lastReview)) {
            // A last review ahead of the clock would hold the word until that date: it counts as now, with the
            // interval it had when that is a sensible one.
            const bool sensible =
                plausible(r.lastReview) && plausible(r.due) && r.due >= r.lastReview && r.due - r.lastReview <= longest;
            const qint64 interval = sensible ? r.due - r.lastReview : 0;
            state.lastReview = now;
            state.due = now + interval;
            ++stampedAhead_;
            store_.KeepSchedule(
                ScheduleRecord{r.word, r.unit, r.card, state.stability, state.difficulty, state.lastReview, state.due});
        }
        state.due = std::clamp(state.due, state.lastReview, state.lastReview + longest);
        index_.insert(r.word, words_.size());
        words_.push_back(ReviewWord{r.word, r.unit, r.card, state});
    }
    if (stampedAhead_ > 0)
        std::fprintf(stderr, "Voxtera: %d scheduled words had their last review ahead of the clock; taken as now\n",
                     stampedAhead_);
}

QDateTime ReviewSchedule::Now() const
{
    return store_.Clock().NowLocal();
}

FsrsScheduler ReviewSchedule::Scheduler() const
{
    return FsrsScheduler(parameters_, store_.Clock().TimeZone());
}

QDateTime ReviewSchedule::NotAhead(const QDateTime& time) const
{
    // An answer stamped more than a day ahead (a clock that was wrong for a while) counts as given now.
    const QDateTime now = store_.Clock().NowUtc();
    return time.isValid() && time <= now.addDays(1) ? time : now;
}

void ReviewSchedule::Answered(const AnswerRecord& answer)
{
    Fresh();
    const auto at = index_.constFind(answer.word);
    if (at == index_.constEnd())
        return; // not scheduled yet: its unit's answers are read when it enters
    const std::optional<Rating> rating = RatingOf(answer);
    if (!rating)
        return;
    ReviewWord& w = words_[*at];
    const QDateTime when = NotAhead(answer.time);
    const FsrsScheduler scheduler = Scheduler();
    if (Prompted(answer.word, w.state, when, scheduler))
        return;
    w.state = scheduler.Review(w.state, *rating, when.toSecsSinceEpoch());
    Keep(w);
}

void ReviewSchedule::Shown(const QString& word, const QDateTime& time)
{
    if (time.isValid())
        shown_[word].push_back(time.toMSecsSinceEpoch());
}

bool ReviewSchedule::Prompted(const QString& word, const MemoryState& state, const QDateTime& when,
                              const FsrsScheduler& scheduler) const
{
    const auto at = shown_.constFind(word);
    if (at == shown_.constEnd())
        return false;
    const qint64 answered = when.toMSecsSinceEpoch();
    const qint64 lastReviewMs = state.lastReview * 1000;
    for (const qint64 shown : *at) {
        if (shown >= lastReviewMs && shown < answered && scheduler.ElapsedDays(shown / 1000, answered / 1000) == 0)
            return true;
    }
    return false;
}

void ReviewSchedule::StageDone(int unit, StudyStage stage)
{
    if (stage != StudyStage::Typing)
        return;
    Fresh();
    // The unit's graded answers, oldest first, give each new word its state; a word already scheduled (the
    // unit worked through again) has had these answers as they came.
    const FsrsScheduler scheduler = Scheduler();
    std::vector<ReviewWord> entering;
    QHash<QString, std::size_t> place;
    for (const AnswerRecord& a : store_.AnswersOfUnit(unit)) {
        if (index_.contains(a.word))
            continue;
        const std::optional<Rating> rating = RatingOf(a);
        if (!rating)
            continue;
        auto at = place.constFind(a.word);
        if (at == place.constEnd()) {
            at = place.insert(a.word, entering.size());
            entering.push_back(ReviewWord{a.word, a.unit, a.card, {}});
        }
        ReviewWord& w = entering[*at];
        const std::optional<MemoryState> before =
            w.state.stability > 0 ? std::optional<MemoryState>(w.state) : std::nullopt;
        // The first grade comes right after the introduction, as the model's first grade of a new word does.
        const QDateTime when = NotAhead(a.time);
        if (before && Prompted(a.word, *before, when, scheduler))
            continue;
        w.state = scheduler.Review(before, *rating, when.toSecsSinceEpoch());
    }
    for (ReviewWord& w : entering) {
        index_.insert(w.word, words_.size());
        words_.push_back(w);
        Keep(w);
    }
}

void ReviewSchedule::Keep(const ReviewWord& w)
{
    store_.KeepSchedule(
        ScheduleRecord{w.word, w.unit, w.card, w.state.stability, w.state.difficulty, w.state.lastReview, w.state.due});
}

std::vector<ScheduledWord> ReviewSchedule::AsScheduled(bool includeShownToday) const
{
    const QDateTime now = store_.Clock().NowUtc();
    const FsrsScheduler scheduler = Scheduler();
    std::vector<ScheduledWord> scheduled;
    scheduled.reserve(words_.size());
    for (const ReviewWord& w : words_) {
        // A word the lesson showed today would be answered from what was just seen: it waits for tomorrow.
        if (includeShownToday || !Prompted(w.word, w.state, now, scheduler))
            scheduled.push_back(ScheduledWord{w.word, w.state});
    }
    return scheduled;
}

std::vector<ReviewWord> ReviewSchedule::DueNow(int limit) const
{
    Fresh();
    std::vector<ReviewWord> due;
    for (const QString& word : DueWords(AsScheduled(false), Now(), limit))
        due.push_back(words_[index_.value(word)]);
    return due;
}

DueCounts ReviewSchedule::Counts() const
{
    Fresh();
    const DueCounts all = CountDueWords(AsScheduled(true), Now());
    const DueCounts offered = CountDueWords(AsScheduled(false), Now());
    // The words held back today fall due tomorrow.
    return DueCounts{offered.today, all.nextSevenDays + (all.today - offered.today)};
}

std::vector<ReviewWord> ReviewSchedule::Words() const
{
    Fresh();
    std::vector<ReviewWord> sorted = words_;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const ReviewWord& a, const ReviewWord& b) { return a.state.due < b.state.due; });
    return sorted;
}

const ReviewWord* ReviewSchedule::Find(const QString& word) const
{
    Fresh();
    const auto at = index_.constFind(word);
    return at == index_.constEnd() ? nullptr : &words_[*at];
}

} // namespace vx::review
