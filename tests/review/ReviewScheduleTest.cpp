#include "review/ReviewSchedule.h"
#include "progress/AnswerRecorder.h"
#include "tests/progress/ProgressFixture.h"

namespace vx::test {
namespace {

using review::ReviewSchedule;
using review::ReviewWord;

constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;

class ReviewScheduleTest : public ProgressFixture {
protected:
    void SetUp() override
    {
        ProgressFixture::SetUp();
        store_ = OpenStore();
        ASSERT_TRUE(store_->Ready());
        schedule_ = std::make_unique<ReviewSchedule>(*store_);
        answers_.UseStore(store_.get());
        answers_.UseListener(schedule_.get());
    }

    // One ask and its judgement, a few seconds apart, as the lesson gives them.
    void Answer(int unit, int card, const QString& word, int lessonStage, AnswerKind kind, AnswerVerdict verdict)
    {
        answers_.Asked(unit, card, word, lessonStage, kind);
        clock_.Advance(3000);
        answers_.Judged(verdict);
    }

    // A unit of three words worked through its choice and typing stages; "branch" was missed once.
    void WorkThroughUnitTwo()
    {
        const QStringList words = {QStringLiteral("commit"), QStringLiteral("branch"), QStringLiteral("merge")};
        for (int card = 0; card < words.size(); ++card)
            Answer(2, card, words[card], 0, AnswerKind::GapLetter, AnswerVerdict::Wrong);
        for (int stage : {1, 2}) {
            for (int card = 0; card < words.size(); ++card) {
                const bool missed = stage == 1 && card == 1;
                Answer(2, card, words[card], stage, AnswerKind::ChoiceByEar,
                       missed ? AnswerVerdict::Wrong : AnswerVerdict::Right);
            }
        }
        for (int round = 0; round < 2; ++round)
            for (int card = 0; card < words.size(); ++card)
                Answer(2, card, words[card], 3, AnswerKind::Typed, AnswerVerdict::Right);
    }

    // The unit worked through again, every answer right: its introduction (the gap exercise of each card)
    // when asked for, then both choice stages and the typing.
    void RedoUnitTwo(bool introduction)
    {
        const QStringList words = {QStringLiteral("commit"), QStringLiteral("branch"), QStringLiteral("merge")};
        for (int stage = introduction ? 0 : 1; stage <= 3; ++stage) {
            const AnswerKind kind = stage == 0   ? AnswerKind::GapLetter
                                    : stage == 3 ? AnswerKind::Typed
                                                 : AnswerKind::ChoiceByEar;
            for (int card = 0; card < words.size(); ++card)
                Answer(2, card, words[card], stage, kind, AnswerVerdict::Right);
        }
        answers_.StageDone(2, 3);
    }

    std::unique_ptr<ProgressStore> store_;
    std::unique_ptr<ReviewSchedule> schedule_;
    AnswerRecorder answers_;
};

TEST_F(ReviewScheduleTest, AUnitsWordsEnterWhenItsTypingStageIsDoneAndStayForTheNextRun)
{
    WorkThroughUnitTwo();
    answers_.StageDone(2, 2);
    EXPECT_TRUE(schedule_->Words().empty()) << "the choice stages alone schedule nothing";

    answers_.StageDone(2, 3);
    const std::vector<ReviewWord> words = schedule_->Words();
    ASSERT_EQ(words.size(), 3u);
    // The missed word comes first: its first grade was Again, so it is due the next day.
    EXPECT_EQ(words[0].word, QStringLiteral("branch"));
    EXPECT_EQ(words[0].unit, 2);
    EXPECT_EQ(words[0].card, 1);
    const ReviewWord* commit = schedule_->Find(QStringLiteral("commit"));
    ASSERT_NE(commit, nullptr);
    EXPECT_LT(words[0].state.stability, commit->state.stability);
    EXPECT_GT(commit->state.due, commit->state.lastReview);
    EXPECT_EQ(schedule_->Counts(), (review::DueCounts{0, 3}));

    // The next run reads the same schedule from the file.
    ReviewSchedule again(*store_);
    ASSERT_EQ(again.Words().size(), 3u);
    for (const ReviewWord& w : words) {
        const ReviewWord* read = again.Find(w.word);
        ASSERT_NE(read, nullptr) << w.word.toStdString();
        EXPECT_EQ(read->state, w.state);
        EXPECT_EQ(read->unit, w.unit);
        EXPECT_EQ(read->card, w.card);
    }
}

TEST_F(ReviewScheduleTest, WordsFallDueMostOverdueFirstAndAReviewAnswerMovesTheirDueTime)
{
    WorkThroughUnitTwo();
    answers_.StageDone(2, 3);
    EXPECT_TRUE(schedule_->DueNow().empty());

    clock_.Advance(3 * kDayMs);
    const std::vector<ReviewWord> due = schedule_->DueNow();
    ASSERT_EQ(due.size(), 3u);
    EXPECT_EQ(due[0].word, QStringLiteral("branch"));
    EXPECT_EQ(schedule_->Counts().today, 3);
    EXPECT_EQ(schedule_->DueNow(2).size(), 2u);

    // A review asks them again under their own unit and card; right pushes the word further than before,
    // wrong brings it back tomorrow.
    const ReviewWord before = *schedule_->Find(QStringLiteral("commit"));
    Answer(2, 0, QStringLiteral("commit"), 2, AnswerKind::ChoiceByEar, AnswerVerdict::Right);
    Answer(2, 2, QStringLiteral("merge"), 2, AnswerKind::ChoiceByEar, AnswerVerdict::Wrong);
    const ReviewWord after = *schedule_->Find(QStringLiteral("commit"));
    EXPECT_GT(after.state.stability, before.state.stability);
    EXPECT_GT(after.state.due - after.state.lastReview, before.state.due - before.state.lastReview);
    const ReviewWord merge = *schedule_->Find(QStringLiteral("merge"));
    EXPECT_EQ(merge.state.due - merge.state.lastReview, 86400);
    EXPECT_EQ(schedule_->Counts().today, 1) << "only the word not yet asked stays due today";
    EXPECT_EQ(ReviewSchedule(*store_).Find(QStringLiteral("commit"))->state, after.state);
}

TEST_F(ReviewScheduleTest, UngradedAnswersAndWordsOutsideTheScheduleChangeNothing)
{
    WorkThroughUnitTwo();
    answers_.StageDone(2, 3);
    const std::vector<ReviewWord> before = schedule_->Words();
    clock_.Advance(kDayMs);
    Answer(2, 0, QStringLiteral("commit"), 0, AnswerKind::GapLetter, AnswerVerdict::Wrong);
    Answer(3, 5, QStringLiteral("rebase"), 2, AnswerKind::ChoiceByEar, AnswerVerdict::Right);
    answers_.StageDone(3, 2);
    const std::vector<ReviewWord> after = schedule_->Words();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i].state, before[i].state) << after[i].word.toStdString();
    EXPECT_EQ(schedule_->Find(QStringLiteral("rebase")), nullptr);
}

TEST_F(ReviewScheduleTest, ALongAbsenceGivesDueWordsNotAnError)
{
    WorkThroughUnitTwo();
    answers_.StageDone(2, 3);
    clock_.Advance(3 * 365 * kDayMs);
    EXPECT_EQ(schedule_->DueNow().size(), 3u);
    Answer(2, 0, QStringLiteral("commit"), 3, AnswerKind::Typed, AnswerVerdict::Right);
    const ReviewWord* commit = schedule_->Find(QStringLiteral("commit"));
    EXPECT_TRUE(std::isfinite(commit->state.stability));
    EXPECT_GT(commit->state.due, clock_.NowUtc().toSecsSinceEpoch());
}

TEST_F(ReviewScheduleTest, TheAnswerAfterTheRightOneWasShownChangesNoSchedule)
{
    WorkThroughUnitTwo();
    // The first run: "merge" typed wrong, shown, typed again from the screen.
    Answer(2, 2, QStringLiteral("merge"), 3, AnswerKind::Typed, AnswerVerdict::Wrong);
    const qint64 wrongAt = clock_.NowUtc().toSecsSinceEpoch();
    Answer(2, 2, QStringLiteral("merge"), 3, AnswerKind::Typed, AnswerVerdict::Right);
    answers_.StageDone(2, 3);
    const ReviewWord merge = *schedule_->Find(QStringLiteral("merge"));
    EXPECT_EQ(merge.state.lastReview, wrongAt) << "the wrong answer is the last graded one";
    EXPECT_EQ(merge.state.due - merge.state.lastReview, 86400);

    // In a review three days on: the same for a word already scheduled.
    clock_.Advance(3 * kDayMs);
    Answer(2, 0, QStringLiteral("commit"), 3, AnswerKind::Typed, AnswerVerdict::Wrong);
    const review::MemoryState lapsed = schedule_->Find(QStringLiteral("commit"))->state;
    Answer(2, 0, QStringLiteral("commit"), 3, AnswerKind::Typed, AnswerVerdict::Right);
    EXPECT_EQ(schedule_->Find(QStringLiteral("commit"))->state, lapsed);
    EXPECT_EQ(ReviewSchedule(*store_).Find(QStringLiteral("commit"))->state, lapsed);

    // The next day the word is asked cold again, and the answer counts.
    clock_.Advance(kDayMs);
    Answer(2, 0, QStringLiteral("commit"), 2, AnswerKind::ChoiceByEar, AnswerVerdict::Right);
    const review::MemoryState recalled = schedule_->Find(QStringLiteral("commit"))->state;
    EXPECT_GT(recalled.stability, lapsed.stability);
    EXPECT_GT(recalled.lastReview, lapsed.lastReview);
}

// A unit learnt, every answer right, then worked through again five weeks later, with or without its
// introduction.
struct RedoCase {
    const char* name;
    bool introduction;
    bool scheduleKept;
};

class RedoneUnit : public ReviewScheduleTest, public ::testing::WithParamInterface<RedoCase> { };

TEST_P(RedoneUnit, KeepsItsScheduleOnlyWhenItsIntroductionShowedTheWords)
{
    RedoUnitTwo(true);
    const std::vector<ReviewWord> before = schedule_->Words();
    const ReviewWord learnt = *schedule_->Find(QStringLiteral("commit"));
    EXPECT_EQ(learnt.state.due - learnt.state.lastReview, 2 * 86400) << "stability " << learnt.state.stability;

    clock_.Advance(35 * kDayMs);
    RedoUnitTwo(GetParam().introduction);
    const ReviewWord again = *schedule_->Find(QStringLiteral("commit"));
    std::printf("[ figures  ] %s: stability %.2f days, due in %lld; after the unit again five weeks later %.2f "
                "days, due in %lld\n",
                GetParam().name, learnt.state.stability, (learnt.state.due - learnt.state.lastReview) / 86400,
                again.state.stability, (again.state.due - again.state.lastReview) / 86400);
    if (GetParam().scheduleKept) {
        for (const ReviewWord& w : before)
            EXPECT_EQ(schedule_->Find(w.word)->state, w.state) << w.word.toStdString();
        // Overdue, but just seen: offered for review from tomorrow, when an answer counts again.
        EXPECT_TRUE(schedule_->DueNow().empty());
        EXPECT_EQ(schedule_->Counts(), (review::DueCounts{0, 3}));
        clock_.Advance(kDayMs);
        EXPECT_EQ(schedule_->DueNow().size(), 3u);
    } else {
        // The choices are recalls after five weeks.
        EXPECT_GT(again.state.stability, 10 * learnt.state.stability);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, RedoneUnit,
                         ::testing::Values(RedoCase{"FromItsIntroduction", true, true},
                                           RedoCase{"FromTheChoiceStages", false, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// Times a wrong clock or a damaged file left in the schedule: a last review ahead of the clock counts as now
// (the interval kept when it is sensible), numbers out of any range are taken within the model's, the word is
// written back and due again; nothing stays frozen until a date decades away.
TEST_F(ReviewScheduleTest, TimesAheadOfTheClockOrOutOfRangeAreTakenAsNow)
{
    const qint64 now = clock_.NowUtc().toSecsSinceEpoch();
    constexpr qint64 kDay = kDayMs / 1000;
    const struct {
        ScheduleRecord stored;
        review::MemoryState read;
        bool ahead;
    } cases[] = {
        {{QStringLiteral("sane"), 1, 0, 3.0, 5.0, now - kDay, now + 2 * kDay},
         {3.0, 5.0, now - kDay, now + 2 * kDay},
         false},
        {{QStringLiteral("hours ahead"), 1, 1, 3.0, 5.0, now + 3600, now + 3 * kDay},
         {3.0, 5.0, now + 3600, now + 3 * kDay},
         false},
        {{QStringLiteral("a month ahead"), 1, 2, 3.0, 5.0, now + 30 * kDay, now + 33 * kDay},
         {3.0, 5.0, now, now + 3 * kDay},
         true},
        {{QStringLiteral("out of range"), 1, 3, 1e308, -7.0, -9223372036854775000LL, 9223372036854775000LL},
         {36500.0, 1.0, now, now},
         true},
    };
    for (const auto& c : cases)
        ASSERT_TRUE(store_->KeepSchedule(c.stored));
    ::testing::internal::CaptureStderr();
    ReviewSchedule read(*store_);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(read.StampedAhead(), 2);
    EXPECT_NE(said.find("ahead of the clock"), std::string::npos) << said;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.word.toStdString());
        const ReviewWord* w = read.Find(c.stored.word);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->state, c.read);
    }
    ::testing::internal::CaptureStderr();
    ReviewSchedule again(*store_);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(again.StampedAhead(), 0) << "written back as read";
    EXPECT_EQ(again.Counts().today, 1) << "the one without a sensible interval is due now";
}

// An answer stamped more than a day ahead counts as given now: the word's next review follows from today.
TEST_F(ReviewScheduleTest, AnAnswerStampedAheadCountsAsGivenNow)
{
    WorkThroughUnitTwo();
    answers_.StageDone(2, 3);
    ASSERT_NE(schedule_->Find(QStringLiteral("merge")), nullptr);
    const ReviewWord before = *schedule_->Find(QStringLiteral("merge"));
    AnswerRecord late;
    late.word = QStringLiteral("merge");
    late.unit = 2;
    late.card = 2;
    late.kind = AnswerKind::Typed;
    late.stage = StudyStage::Typing;
    late.verdict = AnswerVerdict::Right;
    clock_.Advance(5 * kDayMs);
    late.time = clock_.NowUtc().addYears(40);
    schedule_->Answered(late);
    const ReviewWord* after = schedule_->Find(QStringLiteral("merge"));
    EXPECT_EQ(after->state.lastReview, clock_.NowUtc().toSecsSinceEpoch());
    EXPECT_GT(after->state.stability, before.state.stability);
}

} // namespace
} // namespace vx::test
