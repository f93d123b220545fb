/*
 * Checks that AnswerRecorder turns an Asked call, and the Judged calls after it, into at most one
 * AnswerRecord in the fixture's ProgressStore. The answer is timed on the fixture's fake clock,
 * from the ask to the first verdict. The cases also cover how choice verdicts map to stored
 * verdicts, stage and unit completions, the Shown and Answered events a listener gets, and a
 * recorder given no store.
 */
#include "tests/progress/ProgressFixture.h"

#include "practice/LessonStages.h"
#include "progress/AnswerListener.h"
#include "progress/AnswerRecorder.h"

namespace vx::test {
namespace {

class AnswerRecorderTest : public ProgressFixture {
protected:
    void SetUp() override
    {
        ProgressFixture::SetUp();
        store_ = OpenStore();
        recorder_.UseStore(store_.get());
    }
    // recorder_ is declared after store_, so it is destroyed first and never outlives the store
    // whose raw pointer SetUp gave it.
    std::unique_ptr<ProgressStore> store_;
    AnswerRecorder recorder_;
};

TEST_F(AnswerRecorderTest, KeepsTheFirstJudgementOfEachAskWithTheTimeSinceTheAsk)
{
    recorder_.Asked(3, 4, QStringLiteral("outage"), kIntroStage, AnswerKind::GapLetter);
    clock_.Advance(2500);
    // The first verdict after an ask is kept with 2500 ms, the time since Asked. The Right 700 ms
    // later finds the ask already answered and keeps nothing.
    recorder_.Judged(AnswerVerdict::Wrong);
    clock_.Advance(700);
    recorder_.Judged(AnswerVerdict::Right); // the right letter after a wrong one: not a second answer
    recorder_.Asked(3, 5, QStringLiteral("alert"), kTypingStage, AnswerKind::Typed);
    clock_.Advance(4100);
    recorder_.Judged(TypedVerdict::RightLate);
    // A new Asked opens a fresh ask. RightLate is kept with 4100 ms and the Right after it is
    // dropped, so the store holds two records in all.
    recorder_.Judged(TypedVerdict::Right);

    const std::vector<AnswerRecord> kept = store_->Answers();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(std::tuple(kept[0].unit, kept[0].card, kept[0].word, kept[0].stage, kept[0].kind, kept[0].verdict,
                         kept[0].responseMs),
              std::tuple(3, 4, QStringLiteral("outage"), StudyStage::Intro, AnswerKind::GapLetter, AnswerVerdict::Wrong,
                         2500));
    EXPECT_EQ(std::tuple(kept[1].stage, kept[1].kind, kept[1].verdict, kept[1].responseMs),
              std::tuple(StudyStage::Typing, AnswerKind::Typed, AnswerVerdict::RightLate, 4100));
}

TEST_F(AnswerRecorderTest, ChoiceVerdictsAsTheLessonJudgesThem)
{
    // Each choice verdict is paired with the stored verdict it must become. NotKnown is stored as
    // Wrong, and nullopt, as for Acknowledged, means nothing is stored.
    const std::vector<std::pair<ChoiceVerdict, std::optional<AnswerVerdict>>> table = {
        {ChoiceVerdict::Right, AnswerVerdict::Right},      {ChoiceVerdict::RightTooLate, AnswerVerdict::RightLate},
        {ChoiceVerdict::WrongLabel, AnswerVerdict::Wrong}, {ChoiceVerdict::NotKnown, AnswerVerdict::Wrong},
        {ChoiceVerdict::Acknowledged, std::nullopt},
    };
    for (const auto& [choice, expected] : table) {
        // The store keeps every earlier row's answer, so each row is checked against the count
        // taken just before its own ask.
        const std::size_t before = store_->Answers().size();
        recorder_.Asked(1, 2, QStringLiteral("branch"), kWordChoiceStage, AnswerKind::ChoiceByEar);
        recorder_.Judged(choice);
        const std::vector<AnswerRecord> kept = store_->Answers();
        if (!expected) {
            EXPECT_EQ(kept.size(), before);
            continue;
        }
        ASSERT_EQ(kept.size(), before + 1);
        EXPECT_EQ(kept.back().verdict, *expected);
        EXPECT_EQ(kept.back().stage, StudyStage::WordChoice);
    }
}

TEST_F(AnswerRecorderTest, JudgementWithoutAnAskAndAStageEndKeepNothing)
{
    // A verdict before any ask is dropped. StageDone closes the open ask, so the verdict after it
    // is dropped as well, and no answer reaches the store.
    recorder_.Judged(AnswerVerdict::Right);
    recorder_.Asked(1, 2, QStringLiteral("branch"), kPhraseChoiceStage, AnswerKind::ChoiceByEar);
    recorder_.StageDone(1, kPhraseChoiceStage);
    recorder_.Judged(AnswerVerdict::Right);
    EXPECT_TRUE(store_->Answers().empty());
    // UnitDone adds two completions after the earlier stage's: first its stage, then the unit
    // itself with no stage, in the order the list below checks.
    recorder_.UnitDone(1, kSpeakingStage);
    using Done = std::pair<int, std::optional<StudyStage>>;
    EXPECT_EQ(store_->Completions(),
              (std::vector<Done>{{1, StudyStage::PhraseChoice}, {1, StudyStage::Speaking}, {1, std::nullopt}}));
}

// What the listener hears, in order: "answered WORD" and "shown WORD".
class HeardEvents : public AnswerListener {
public:
    // Each Answered appends one entry and StageDone is ignored, so heard holds only answer and
    // shown events, in the order the recorder reports them.
    void Answered(const AnswerRecord& answer) override { heard << QStringLiteral("answered ") + answer.word; }
    void StageDone(int, StudyStage) override { }
    void Shown(const QString& word, const QDateTime& time) override
    {
        // Every Shown must carry a valid time.
        EXPECT_TRUE(time.isValid());
        heard << QStringLiteral("shown ") + word;
    }
    QStringList heard;
};

TEST_F(AnswerRecorderTest, TellsTheListenerWhenTheLessonShowedAWord)
{
    HeardEvents events;
    recorder_.UseListener(&events);
    // The introduction's gap exercise shows the word, whatever letter follows.
    recorder_.Asked(1, 0, QStringLiteral("deploy"), kIntroStage, AnswerKind::GapLetter);
    recorder_.Judged(AnswerVerdict::Wrong);
    // A wrong choice or typed word is followed by the right one; a right or late one is not.
    recorder_.Asked(1, 1, QStringLiteral("branch"), kWordChoiceStage, AnswerKind::ChoiceByEar);
    recorder_.Judged(ChoiceVerdict::NotKnown);
    recorder_.Asked(1, 2, QStringLiteral("merge"), kTypingStage, AnswerKind::Typed);
    recorder_.Judged(TypedVerdict::Wrong);
    recorder_.Asked(1, 2, QStringLiteral("merge"), kTypingStage, AnswerKind::Typed);
    recorder_.Judged(TypedVerdict::Right);
    recorder_.Asked(1, 3, QStringLiteral("rebase"), kPhraseChoiceStage, AnswerKind::ChoiceByEar);
    recorder_.Judged(ChoiceVerdict::RightTooLate);
    // Traced: the gap letter shows deploy before its answer. The NotKnown choice and the Wrong
    // typed word are answered, then shown. The Right typed retry and the RightTooLate choice are
    // answered only.
    EXPECT_EQ(events.heard, QStringList({"shown deploy", "answered deploy", "answered branch", "shown branch",
                                         "answered merge", "shown merge", "answered merge", "answered rebase"}));
}

// With no UseStore call, asks, verdicts and unit ends must not fail, and Store() stays null.
TEST(AnswerRecorderWithoutStore, DoesNothing)
{
    AnswerRecorder recorder;
    recorder.Asked(1, 2, QStringLiteral("branch"), kTypingStage, AnswerKind::Typed);
    recorder.Judged(AnswerVerdict::Wrong);
    recorder.UnitDone(1, kTypingStage);
    EXPECT_EQ(recorder.Store(), nullptr);
}

} // namespace
} // namespace vx::test
