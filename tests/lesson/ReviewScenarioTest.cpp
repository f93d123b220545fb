#include "tests/lesson/SpeechFixture.h"

#include "dialogs/WordListForm.h"
#include "lesson/ReviewControl.h"
#include "lesson/UnitChooserForm.h"
#include "practice/LessonStages.h"
#include "progress/FakeProgressClock.h"
#include "progress/ProgressStore.h"
#include "review/ReviewSchedule.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QTimer>

#include <utility>

namespace vx::test {
namespace {

constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;

// Unit 1 of the sample course typed through in one run; later runs, on the same progress file, find its words
// due and review them.
class ReviewScenarioTest : public SpeechFixture {
protected:
    void SetUp() override
    {
        SpeechFixture::SetUp();
        UseBuiltUnits(QStringLiteral(VOXTERA_PROGRAM_FOLDER), {1, 2});
        ASSERT_TRUE(data_.isValid());
        store_ = std::make_unique<ProgressStore>(
            ProgressStore::Options{data_.path() + QStringLiteral("/progress.sqlite"), &clock_, {}});
        ASSERT_TRUE(store_->Ready());
    }

    // A run of the program: a new window and schedule over the same store, at the saved unit's first stage.
    void NewRun(int stage = kIntroStage)
    {
        form_.reset();
        schedule_ = std::make_unique<review::ReviewSchedule>(*store_);
        Form().Session.Unit = static_cast<std::int16_t>(options_->SavedUnit() ? options_->SavedUnit() : 1);
        Form().Session.Stage = static_cast<std::int16_t>(stage);
        LessonForm& f = Form();
        f.Answers.UseStore(store_.get());
        f.Answers.UseListener(schedule_.get());
        f.Parts().Reviews().UseSchedule(schedule_.get());
        ASSERT_TRUE(Load());
        f.Parts().Speech().BlockingSleep = [this](std::uint32_t ms) { fake_.clock.Advance(ms); };
    }

    // Shows the window with the offer pending and waits until the offer has had its answer.
    void ShowWithOffer(Answer answer)
    {
        fake_.messageBox.answers.push_back(static_cast<int>(answer));
        const std::size_t before = fake_.messageBox.shown.size();
        Form().Parts().Reviews().OfferWhenShown();
        Form().show();
        const QDeadlineTimer deadline(5000);
        while (fake_.messageBox.shown.size() == before && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    void Click(QWidget* widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(widget->width() / 2, widget->height() / 2));
    }
    void StartWork()
    {
        LessonForm& f = Form();
        QWidget* start = f.ToolBar().Item(ToolItem::Start);
        Click(start->isVisible() ? start : f.ToolBar().Item(ToolItem::StartFlash));
    }
    void TypeRight()
    {
        LessonForm& f = Form();
        QTest::keyClicks(&f.CardRow().AnswerBox(), Form().Session.Text(CardKind::Word));
        QTest::keyClick(&f.CardRow().AnswerBox(), Qt::Key_Return);
        QTest::keyClick(f.ToolBar().Item(ToolItem::Step), Qt::Key_Return);
    }

    // The typing stage of unit 1, every word right: the unit's words enter the schedule.
    void TypeUnitOne()
    {
        NewRun(kTypingStage);
        Form().show();
        StartWork();
        for (int presses = 0; Form().Session.Stage == kTypingStage && presses < 200; ++presses)
            TypeRight();
        ASSERT_EQ(Form().Session.Stage, kSpeakingStage);
        form_.reset();
    }

    // Unit 1 typed through, and a new run three days later, when all its words are due.
    void RunThreeDaysAfterUnitOne()
    {
        TypeUnitOne();
        if (HasFatalFailure())
            return;
        clock_.Advance(3 * kDayMs);
        NewRun();
    }

    // Works through a review on screen, every answer right, until it has ended; the words asked, in order.
    QStringList WorkThroughReview()
    {
        LessonForm& f = Form();
        QStringList asked;
        for (int actions = 0; f.State.Review && actions < 400; ++actions) {
            QWidget* start = f.ToolBar().Item(ToolItem::Start);
            if (start->isVisible() || f.ToolBar().Item(ToolItem::StartFlash)->isVisible()) {
                StartWork();
                continue;
            }
            asked << Form().Session.Text(CardKind::Word);
            if (Form().Session.Stage == kWordChoiceStage) {
                Click(f.Cards().Item(CardItem::WordLabel, Form().Session.Card));
            } else {
                EXPECT_EQ(Form().Session.Stage, kTypingStage);
                TypeRight();
            }
        }
        return asked;
    }

    // Unit 1 typed through, seventeen of its words put 30 days later, and three days on; the five words due.
    QStringList FiveWordsDueThreeDaysLater()
    {
        TypeUnitOne();
        if (HasFatalFailure())
            return {};
        std::vector<review::ReviewWord> words = review::ReviewSchedule(*store_).Words();
        EXPECT_EQ(words.size(), static_cast<std::size_t>(kCardCount));
        QStringList due;
        for (std::size_t i = 0; i < words.size(); ++i) {
            ScheduleRecord r{words[i].word,
                             words[i].unit,
                             words[i].card,
                             words[i].state.stability,
                             words[i].state.difficulty,
                             words[i].state.lastReview,
                             words[i].state.due};
            if (i >= 5)
                r.due += 30 * 86400;
            else
                due << r.word;
            EXPECT_TRUE(store_->KeepSchedule(r));
        }
        clock_.Advance(3 * kDayMs);
        return due;
    }

    // The word choice stage of unit 1 worked through with one card answered wrong: the relearning pass for it.
    void IntoARelearningPass()
    {
        LessonForm& f = Form();
        f.show();
        StartWork();
        bool wrongGiven = false;
        for (int actions = 0; f.Session.Stage == kWordChoiceStage && actions < 200; ++actions) {
            const int card = f.Session.Card;
            if (f.State.HighlightWaiting)
                Click(f.ToolBar().Item(ToolItem::Step));
            else if (!std::exchange(wrongGiven, true))
                Click(f.Cards().Item(CardItem::WordLabel, card == 0 ? 1 : 0));
            else
                Click(f.Cards().Item(CardItem::WordLabel, card));
        }
        ASSERT_EQ(f.Session.Stage, kIntroStage);
        ASSERT_EQ(f.State.ReturnStage, kWordChoiceStage);
        ASSERT_EQ(f.State.CountResults(kAnsweredWrong), 1);
    }

    QTemporaryDir data_;
    FakeProgressClock clock_;
    std::unique_ptr<ProgressStore> store_;
    std::unique_ptr<review::ReviewSchedule> schedule_;
};

TEST_F(ReviewScenarioTest, ThreeDaysAfterUnitOneItsWordsAreOfferedAndTheReviewMovesTheirSchedule)
{
    RunThreeDaysAfterUnitOne();
    if (HasFatalFailure())
        return;
    ASSERT_EQ(schedule_->Counts().today, kCardCount);
    const std::vector<review::ReviewWord> before = schedule_->Words();

    ShowWithOffer(Answer::Yes);
    ASSERT_FALSE(fake_.messageBox.shown.empty());
    EXPECT_EQ(fake_.messageBox.shown.back().text, texts::ReviewOffer(kCardCount));
    EXPECT_NE(fake_.messageBox.shown.back().style & platform::kNoIsLater, 0);
    LessonForm& f = Form();
    ASSERT_TRUE(f.State.Review.has_value());
    EXPECT_EQ(Form().Session.Stage, kWordChoiceStage);
    EXPECT_EQ(f.ToolBar().UnitCaption(), texts::ReviewCaption());

    const QStringList asked = WorkThroughReview();
    EXPECT_FALSE(f.State.Review.has_value());
    EXPECT_EQ(fake_.messageBox.shown.back().text, texts::ReviewDone(kCardCount));
    // Each word heard once and typed twice.
    EXPECT_EQ(asked.size(), 3 * kCardCount);
    // Back where the learner was, and the course unit kept for the next run.
    EXPECT_EQ(Form().Session.Unit, 1);
    EXPECT_EQ(Form().Session.Stage, kIntroStage);
    EXPECT_EQ(options_->SavedUnit(), 1);
    EXPECT_EQ(f.ToolBar().UnitCaption(), texts::UnitCaption(1));
    EXPECT_EQ(Form().Session.Text(CardKind::Word), Form().Session.Cards[0].Word.trimmed())
        << "unit 1 is in memory again";

    // The answers are kept under the words' own unit and card, and every word is now due later than before.
    for (const AnswerRecord& a : store_->Answers()) {
        EXPECT_EQ(a.unit, 1);
        EXPECT_EQ(Form().Session.Cards[static_cast<std::size_t>(a.card)].Word.trimmed(), a.word);
    }
    EXPECT_EQ(schedule_->Counts().today, 0);
    for (const review::ReviewWord& old : before) {
        const review::ReviewWord* now = schedule_->Find(old.word);
        ASSERT_NE(now, nullptr);
        EXPECT_GT(now->state.due, old.state.due) << old.word.toStdString();
        EXPECT_GT(now->state.stability, old.state.stability) << old.word.toStdString();
    }
}

TEST_F(ReviewScenarioTest, LaterLeavesTheLearnerOnTheirUnitAndTheScheduleAsItWas)
{
    RunThreeDaysAfterUnitOne();
    if (HasFatalFailure())
        return;
    const std::vector<review::ReviewWord> before = schedule_->Words();
    ShowWithOffer(Answer::No);
    ASSERT_FALSE(fake_.messageBox.shown.empty());
    EXPECT_EQ(fake_.messageBox.shown.back().text, texts::ReviewOffer(kCardCount));
    QApplication::processEvents();
    LessonForm& f = Form();
    EXPECT_FALSE(f.State.Review.has_value());
    EXPECT_EQ(Form().Session.Unit, 1);
    EXPECT_EQ(Form().Session.Stage, kIntroStage);
    EXPECT_EQ(f.ToolBar().UnitCaption(), texts::UnitCaption(1));
    EXPECT_EQ(schedule_->Counts().today, kCardCount);
    const std::vector<review::ReviewWord> after = schedule_->Words();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i].state, before[i].state);
}

TEST_F(ReviewScenarioTest, AReviewOfFiveWordsLeavesTheOtherLabelsEmptyAndNeverAsksThem)
{
    const QStringList due = FiveWordsDueThreeDaysLater();
    if (HasFatalFailure())
        return;
    NewRun(kPhraseChoiceStage);
    Form().show();
    ASSERT_TRUE(Form().Parts().Reviews().Start());
    LessonForm& f = Form();
    for (int i = 0; i < kCardCount; ++i) {
        const bool held = i < 5;
        EXPECT_EQ(f.Cards().WordLabelText(i).isEmpty(), !held) << "label " << i;
        EXPECT_EQ(f.State.CardAbsent(i), !held) << "label " << i;
    }
    // The stage buttons keep the learner inside the review.
    EXPECT_FALSE(f.ToolBar().Item(ToolItem::PrevStage)->isEnabled());

    StartWork();
    for (int i = 5; i < kCardCount; ++i)
        EXPECT_FALSE(f.State.LabelActive[static_cast<std::size_t>(i)]) << "label " << i;
    // A click on an empty label is no answer.
    const std::size_t answersBefore = store_->Answers().size();
    Click(f.Cards().Item(CardItem::WordLabel, 20));
    EXPECT_EQ(store_->Answers().size(), answersBefore);

    const QStringList asked = WorkThroughReview();
    EXPECT_EQ(asked.size(), 3 * 5);
    for (const QString& word : asked)
        EXPECT_TRUE(due.contains(word)) << word.toStdString();
    EXPECT_EQ(fake_.messageBox.shown.back().text, texts::ReviewDone(5));
    EXPECT_EQ(Form().Session.Unit, 1);
    EXPECT_EQ(Form().Session.Stage, kPhraseChoiceStage) << "back at the stage the learner was on";
    EXPECT_EQ(options_->SavedUnit(), 1);
}

TEST_F(ReviewScenarioTest, TheUnitChooserListsTheReviewFirstAndAUnitChosenDuringItEndsIt)
{
    TypeUnitOne();
    if (HasFatalFailure())
        return;
    NewRun();
    Form().show();
    LessonForm& f = Form();
    f.Parts().Stages().FillUnitList();
    EXPECT_TRUE(f.Parts().UnitChooser().ReviewItem().isEmpty()) << "nothing is due on the day the unit was typed";

    clock_.Advance(3 * kDayMs);
    f.Parts().Stages().FillUnitList();
    EXPECT_EQ(f.Parts().UnitChooser().ReviewItem(), texts::ReviewListItem(kCardCount));
    EXPECT_EQ(f.Parts().UnitChooser().Units(), (QStringList{QStringLiteral("001"), QStringLiteral("002")}));
    f.Parts().UnitChooser().ChooseReview();
    f.Parts().UnitChooser().ClickOk();
    ASSERT_TRUE(f.State.Review.has_value());
    EXPECT_EQ(Form().Session.Stage, kWordChoiceStage);

    // Unit 2 chosen in the middle of the review: the review is dropped and unit 2 shows from its first stage.
    f.Parts().Stages().FillUnitList();
    f.Parts().UnitChooser().ChooseUnit(QStringLiteral("002"));
    f.Parts().UnitChooser().ClickOk();
    EXPECT_FALSE(f.State.Review.has_value());
    EXPECT_EQ(Form().Session.Unit, 2);
    EXPECT_EQ(Form().Session.Stage, kIntroStage);
    EXPECT_EQ(f.ToolBar().UnitCaption(), texts::UnitCaption(2));
    EXPECT_FALSE(f.State.CardAbsent(21));
    EXPECT_EQ(options_->SavedUnit(), 2);
}

} // namespace
} // namespace vx::test

namespace vx::test {
namespace {

TEST_F(ReviewScenarioTest, AReviewAsksBeforeItDropsARelearningPassAsTheStageButtonsDo)
{
    TypeUnitOne();
    if (HasFatalFailure())
        return;
    clock_.Advance(3 * kDayMs);
    NewRun(kWordChoiceStage);
    LessonForm& f = Form();
    // Kept out of the history, so that every word stays due.
    f.Answers.UseStore(nullptr);
    IntoARelearningPass();
    if (HasFatalFailure())
        return;
    f.Answers.UseStore(store_.get());
    const auto results = f.State.CardResult;
    const auto noReviewAndThePassKept = [&](const char* from) {
        SCOPED_TRACE(from);
        EXPECT_EQ(fake_.messageBox.shown.back().text, texts::LeaveStage());
        EXPECT_FALSE(f.State.Review.has_value());
        EXPECT_EQ(f.Session.Unit, 1);
        EXPECT_EQ(f.Session.Stage, kIntroStage);
        EXPECT_EQ(f.State.ReturnStage, kWordChoiceStage) << "the pass still leads back to the word choice";
        EXPECT_EQ(f.State.CardResult, results) << "only the card missed is introduced again";
    };

    // The review item of the unit chooser, and No.
    fake_.messageBox.answers = {static_cast<int>(Answer::No)};
    f.Parts().Stages().FillUnitList();
    f.Parts().UnitChooser().ChooseReview();
    f.Parts().UnitChooser().ClickOk();
    noReviewAndThePassKept("unit chooser");

    // The offer, Yes to it, and No to leaving the pass.
    fake_.messageBox.answers = {static_cast<int>(Answer::Yes), static_cast<int>(Answer::No)};
    EXPECT_FALSE(f.Parts().Reviews().Offer());
    ASSERT_GE(fake_.messageBox.shown.size(), 2u);
    EXPECT_EQ(fake_.messageBox.shown[fake_.messageBox.shown.size() - 2].text, texts::ReviewOffer(kCardCount));
    noReviewAndThePassKept("offer");

    // Yes to leaving it: the review starts.
    fake_.messageBox.answers = {static_cast<int>(Answer::Yes), static_cast<int>(Answer::Yes)};
    EXPECT_TRUE(f.Parts().Reviews().Offer());
    EXPECT_TRUE(f.State.Review.has_value());
    EXPECT_EQ(f.Session.Stage, kWordChoiceStage);
}

TEST_F(ReviewScenarioTest, AReviewWhoseUnitDoesNotReadSaysWhyOnceAndComesBackWhenTheUnitReads)
{
    TypeUnitOne();
    if (HasFatalFailure())
        return;
    clock_.Advance(3 * kDayMs);
    // The learner is on unit 2; unit 1, where every due word lies, is damaged.
    options_->SaveUnit(2);
    QFile file(UnitFileName(1));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    file.close();
    WriteUnit(1, QByteArray(good.size(), 'x'));
    NewRun();
    LessonForm& f = Form();
    ASSERT_EQ(f.Session.Unit, 2);
    ASSERT_EQ(schedule_->Counts().today, kCardCount);

    // The start: no offer of words that cannot be asked, but why.
    ShowWithOffer(Answer::Yes);
    ASSERT_EQ(ShownTexts(), QStringList{texts::ReviewUnreadable(kCardCount, QStringLiteral("1"))});
    EXPECT_FALSE(f.State.Review.has_value());
    EXPECT_EQ(f.Session.Unit, 2);

    // Dropped from the due words for now: not offered again, not in the unit chooser, and said only once.
    fake_.messageBox.shown.clear();
    EXPECT_FALSE(f.Parts().Reviews().Offer());
    f.Parts().Stages().FillUnitList();
    EXPECT_TRUE(f.Parts().UnitChooser().ReviewItem().isEmpty());
    EXPECT_FALSE(f.Parts().Reviews().Start());
    EXPECT_TRUE(ShownTexts().isEmpty()) << ShownTexts().join('|').toStdString();

    // The unit reads again: its words are back.
    WriteUnit(1, good);
    f.Parts().Stages().FillUnitList();
    EXPECT_EQ(f.Parts().UnitChooser().ReviewItem(), texts::ReviewListItem(kCardCount));
    fake_.messageBox.answers = {static_cast<int>(Answer::Yes)};
    EXPECT_TRUE(f.Parts().Reviews().Offer());
    EXPECT_EQ(ShownTexts(), QStringList{texts::ReviewOffer(kCardCount)});
    EXPECT_TRUE(f.State.Review.has_value());
}

TEST_F(ReviewScenarioTest, TheWordListOfAReviewOfFiveWordsHasFiveRows)
{
    const QStringList due = FiveWordsDueThreeDaysLater();
    if (HasFatalFailure())
        return;
    // The template the program ships, and a data folder of the test's own.
    const QString templatePath = ProgramFolder() + ShortName(Short::WordListTemplate);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(templatePath).absolutePath()));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VOXTERA_PROGRAM_FOLDER) + ShortName(Short::WordListTemplate), templatePath));
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    NewRun();
    LessonForm& f = Form();
    f.show();
    ASSERT_TRUE(f.Parts().Reviews().Start());

    // F4, and the dialog's write button.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto* form = qobject_cast<WordListForm*>(QApplication::activeModalWidget()))
            form->ClickWrite();
    });
    answer.start(5);
    QTest::keyClick(&f, Qt::Key_F4);
    answer.stop();
    qunsetenv("XDG_DATA_HOME");

    QFile document(home.path() + QStringLiteral("/voxtera") + ShortName(Short::WordListDocument));
    ASSERT_TRUE(document.open(QIODevice::ReadOnly)) << document.fileName().toStdString();
    const QString text = QString::fromUtf8(document.readAll());
    EXPECT_EQ(text.count(QStringLiteral("<td class=\"n\">")), 5) << "a numbered row per word";
    for (const QString& word : due)
        EXPECT_TRUE(text.contains(QStringLiteral("<td class=\"w\">") + word + QStringLiteral("</td>")))
            << word.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("<td class=\"w\"></td>"))) << "no empty row";
}

} // namespace
} // namespace vx::test
