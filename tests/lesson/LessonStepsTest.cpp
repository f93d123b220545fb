#include "tests/lesson/LessonFixture.h"

#include "lesson/SpeechControl.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vx::test {
namespace {

constexpr int kYes = 6;
constexpr int kNo = 7;

// The lesson window on the sample unit, working in a stage as after the start action.
class LessonStepsTest : public LessonFixture {
protected:
    LessonForm& Loaded(int unit = 1)
    {
        WriteUnit(unit);
        Form().Session.Unit = static_cast<std::int16_t>(unit);
        EXPECT_TRUE(Load());
        Form().show();
        Form().State.RecordingChecked = true; // the recording check has its own tests
        // The device's short sleeps pass on the fake clock.
        Form().Parts().Speech().BlockingSleep = [this](std::uint32_t ms) { fake_.clock.Advance(ms); };
        return Form();
    }

    // Shows `stage` and makes the labels answer as the start action does.
    void StartStage(LessonForm& f, int stage)
    {
        Form().Session.Stage = static_cast<std::int16_t>(stage);
        f.Flow().ShowStage();
        for (int i = 0; i < kCardCount; ++i)
            f.State.LabelActive[i] = !(stage == 0 && f.State.CardResult[i] == kAnsweredRight);
        if (stage == 1)
            f.Parts().Labels().ActivateColumn(Form().Session.Card);
        if (stage == 3)
            f.Flow().AskTyped(Form().Session.Card);
    }

    // The right answer of the card asked, as a click in the middle of its label.
    void ClickLabel(LessonForm& f, int index)
    {
        const QSize size = f.Cards().WordLabelSize(index);
        f.Flow().ChooseLabel(
            LabelClicks::ReleaseAt(f.Cards(), index, true, QPoint(size.width() / 2, size.height() / 2)));
    }

    int TrackRoom(LessonForm& f) { return f.ToolBar().Item(ToolItem::ProgressTrack)->width() - 2; }
};

TEST_F(LessonStepsTest, StageZeroIntroducesEveryCardInFiveStepsAndMovesOn)
{
    LessonForm& f = Loaded();
    StartStage(f, 0);
    fake_.messageBox.answers.assign(kCardCount, kYes); // every gap confirmed without typing
    int presses = 0;
    while (Form().Session.Stage == 0 && presses < 200) {
        const int step = f.State.IntroStep;
        f.Flow().Step();
        ++presses;
        if (Form().Session.Stage != 0)
            break;
        if (step == 2) {
            EXPECT_TRUE(f.Bottom().Item(BottomItem::ClozeLine)->isVisible()) << "press " << presses;
        }
        if (presses == 1) {
            EXPECT_EQ(f.CardRow().CardLineText(), Form().Session.Text(CardKind::Phrase));
            EXPECT_EQ(f.ToolBar().Item(ToolItem::ProgressBar)->width(), TrackRoom(f) / 110);
        }
    }
    EXPECT_EQ(presses, 110);
    EXPECT_EQ(Form().Session.Stage, 1);
    EXPECT_EQ(fake_.messageBox.shown.size(), static_cast<std::size_t>(kCardCount)); // one confirmation a card
}

TEST_F(LessonStepsTest, GapNotTypedAndDeclinedBuildsTheSameGapAgain)
{
    LessonForm& f = Loaded();
    StartStage(f, 0);
    f.Flow().Step(); // phrase
    f.Flow().Step(); // its translation
    f.Flow().Step(); // the gap
    const QString gap = f.Bottom().ClozeText();
    const int steps = f.State.StepsDone;
    EXPECT_TRUE(gap.contains(QStringLiteral("с...."))) << gap.toStdString();
    fake_.messageBox.answers = {kNo};
    f.Flow().Step();
    EXPECT_EQ(f.Bottom().ClozeText(), gap);
    EXPECT_TRUE(f.Bottom().Item(BottomItem::ClozeLine)->isVisible());
    EXPECT_EQ(f.State.StepsDone, steps);
    EXPECT_FALSE(f.Cards().Item(CardItem::DoneMark, Form().Session.Card)->isVisible());
    // A typed letter needs no confirmation.
    f.State.ClozeTyped = true;
    f.Flow().Step();
    EXPECT_EQ(fake_.messageBox.shown.size(), 1u);
    EXPECT_TRUE(f.Cards().Item(CardItem::DoneMark, 0)->isVisible());
}

TEST_F(LessonStepsTest, TwoQuickPressesPerformOneStep)
{
    LessonForm& f = Loaded();
    StartStage(f, 0);
    // A second press arriving while the first step still runs (inside its event processing) is ignored.
    int nested = 0;
    fake_.events.onPump = [&] {
        if (nested++ == 0)
            f.Flow().Step();
    };
    f.Flow().Step();
    fake_.events.onPump = nullptr;
    EXPECT_EQ(f.State.StepsDone, 1);
    EXPECT_EQ(f.State.IntroStep, 1);
}

TEST_F(LessonStepsTest, TypedAnswersAreJudgedTrimmedAndWithoutCase)
{
    LessonForm& f = Loaded();
    StartStage(f, 3);
    const int card = Form().Session.Card;
    f.CardRow().AnswerBox().setText(QStringLiteral("Word %1 ").arg(card + 1));
    f.Flow().Step();
    EXPECT_EQ(f.CardRow().AnswerBox().palette().color(QPalette::Base), QColor(0, 255, 0));
    EXPECT_EQ(f.Flow().LabelTags[card], 1);
    // The first judgement: one step against 44 answers still owed.
    EXPECT_EQ(f.ToolBar().Item(ToolItem::ProgressBar)->width(), TrackRoom(f) / 89);
}

TEST_F(LessonStepsTest, AWrongAnswerCostsThreeRightOnesAndTwoRightOnesFinishACard)
{
    LessonForm& f = Loaded();
    StartStage(f, 3);
    const int card = Form().Session.Card;
    const QString right = QStringLiteral("word %1").arg(card + 1);
    const struct {
        QString typed;
        int tag;
        bool done;
    } answers[] = {{QStringLiteral("wrd"), 3, false}, {right, 2, false}, {right, 1, false}, {right, 0, true}};
    for (const auto& a : answers) {
        SCOPED_TRACE(a.typed.toStdString());
        ASSERT_EQ(Form().Session.Card, card);
        f.CardRow().AnswerBox().setText(a.typed);
        f.Flow().Step(); // judge
        EXPECT_EQ(f.Flow().LabelTags[card], a.tag);
        EXPECT_EQ(f.State.CardDone[card], a.done);
        EXPECT_EQ(f.Cards().Item(CardItem::DoneMark, card)->isVisible(), a.done);
        if (a.tag == 3) {
            EXPECT_EQ(f.CardRow().CardLineText(), right); // the right word is shown
        }
        if (a.done)
            break;
        // The next press asks again: after a wrong answer the engine asks the same card by itself; after a
        // right one it moves on, so the table brings this card back into focus.
        f.Flow().Step();
        if (a.tag == 3) {
            EXPECT_EQ(Form().Session.Card, card) << "a wrong answer is asked again";
            EXPECT_EQ(f.CardRow().AnswerColour(), QColor(Qt::white));
            continue;
        }
        if (Form().Session.Card != card)
            f.Flow().AskTyped(card);
        f.State.NextCard = static_cast<std::int16_t>(card);
    }
}

TEST_F(LessonStepsTest, StageFourSpeaksThreePhrasesACardAndTagsTheLine)
{
    LessonForm& f = Loaded();
    StartStage(f, 4);
    const int card = Form().Session.Card;
    f.State.PhraseStep = 0;
    f.Flow().Step();
    EXPECT_EQ(f.CardRow().CardLineText(), Form().Session.Text(CardKind::Phrase));
    EXPECT_EQ(f.Flow().CardLineTag, CardKind::Phrase);
    f.Flow().Step();
    EXPECT_EQ(f.CardRow().CardLineText(), Form().Session.Text(CardKind::Phrase2));
    EXPECT_EQ(f.Flow().CardLineTag, CardKind::Phrase2);
    f.Flow().Step();
    EXPECT_EQ(f.Flow().CardLineTag, CardKind::Translation);
    EXPECT_TRUE(f.Cards().Item(CardItem::DoneMark, card)->isVisible());
    EXPECT_NE(Form().Session.Card, card);
    EXPECT_EQ(f.CardRow().CardLineText(), Form().Session.Text(CardKind::Translation));
    EXPECT_EQ(f.ToolBar().Item(ToolItem::ProgressBar)->width(), TrackRoom(f) * 3 / 66);
}

TEST_F(LessonStepsTest, TheEndOfTheSpeakingStageMovesToTheNextExistingUnit)
{
    const struct {
        int unit;
        std::vector<int> others;
        int expected;
    } cases[] = {
        {3, {6}, 6}, // units 4 and 5 missing
        {3, {}, 3}, // the last unit: its stage 0 again
        {2, {1, 3}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        for (int n = 1; n <= 6; ++n)
            QFile::remove(UnitFileName(n));
        for (int n : c.others)
            WriteUnit(n);
        form_.reset();
        LessonForm& f = Loaded(c.unit);
        StartStage(f, 4);
        f.State.PhraseStep = 0;
        for (int press = 0; press < 66 && Form().Session.Stage == 4; ++press)
            f.Flow().Step();
        EXPECT_EQ(Form().Session.Stage, 0);
        EXPECT_EQ(Form().Session.Unit, c.expected);
    }
}

TEST_F(LessonStepsTest, AChoiceRoundAnsweredRightEndsWithTheNextStage)
{
    LessonForm& f = Loaded();
    StartStage(f, 2);
    for (int ask = 0; ask < kCardCount && Form().Session.Stage == 2; ++ask)
        ClickLabel(f, Form().Session.Card);
    EXPECT_EQ(Form().Session.Stage, 3);
    EXPECT_TRUE(fake_.messageBox.shown.empty());
}

TEST_F(LessonStepsTest, OneWrongAnswerSendsTheLearnerThroughStageZeroAndBackWithThatCardFirst)
{
    LessonForm& f = Loaded();
    StartStage(f, 1);
    const int wrongCard = Form().Session.Card;
    // Too late counts wrong even when right.
    f.State.AnswerTimedOut = true;
    ClickLabel(f, Form().Session.Card);
    EXPECT_EQ(f.State.CardResult[wrongCard], kAnsweredWrong);
    for (int ask = 0; ask < kCardCount && Form().Session.Stage == 1; ++ask) {
        f.State.AnswerTimedOut = false;
        ClickLabel(f, Form().Session.Card);
    }
    ASSERT_EQ(Form().Session.Stage, 0);
    ASSERT_EQ(fake_.messageBox.shown.size(), 1u);
    EXPECT_EQ(fake_.messageBox.shown[0].text, texts::RoundOver(21, 22));
    EXPECT_EQ(f.State.ReturnStage, 1);
    // Only the wrong card is introduced again; then the stage left comes back, asking it first.
    EXPECT_EQ(Form().Session.Card, wrongCard);
    fake_.messageBox.answers = {kYes};
    for (int press = 0; press < 5; ++press)
        f.Flow().Step();
    EXPECT_EQ(Form().Session.Stage, 1);
    EXPECT_EQ(Form().Session.Card, wrongCard);
}

TEST_F(LessonStepsTest, TheStepButtonInsteadOfALabelWaitsForAcknowledgement)
{
    LessonForm& f = Loaded();
    StartStage(f, 2);
    const int card = Form().Session.Card;
    f.Flow().Step(); // "I don't know"
    EXPECT_TRUE(f.State.HighlightWaiting);
    EXPECT_TRUE(f.Cards().Item(CardItem::Highlight)->isVisible());
    EXPECT_EQ(Form().Session.Card, card); // nothing asked yet
    EXPECT_EQ(f.State.CardResult[card], kNotJudged);
    // Other labels do not answer meanwhile.
    ClickLabel(f, (card + 1) % kCardCount);
    EXPECT_EQ(Form().Session.Card, card);
    f.Flow().Step(); // acknowledged
    EXPECT_FALSE(f.Cards().Item(CardItem::Highlight)->isVisible());
    EXPECT_EQ(f.State.CardResult[card], kAnsweredWrong);
    EXPECT_NE(Form().Session.Card, card);
}

TEST_F(LessonStepsTest, ReleasesThatDoNotAnswer)
{
    LessonForm& f = Loaded();
    StartStage(f, 1);
    const int card = Form().Session.Card;
    const int otherColumn = card <= kLeftColumnLast ? 15 : 3;
    const QSize size = f.Cards().WordLabelSize(card);
    f.Flow().ChooseLabel(
        LabelClicks::ReleaseAt(f.Cards(), card, true, QPoint(size.width() + 3, size.height() / 2))); // released outside
    f.Flow().ChooseLabel(
        LabelClicks::ReleaseAt(f.Cards(), card, false, QPoint(size.width() / 2, size.height() / 2))); // another button
    ClickLabel(f, otherColumn); // the column that does not answer
    EXPECT_EQ(f.State.CardResult[card], kNotJudged);
    EXPECT_EQ(Form().Session.Card, card);
    EXPECT_FALSE(f.Cards().Item(CardItem::Highlight)->isVisible());
}

TEST_F(LessonStepsTest, RestartingACardInStageZeroDropsItsSteps)
{
    LessonForm& f = Loaded();
    StartStage(f, 0);
    fake_.messageBox.answers.assign(5, kYes);
    for (int press = 0; press < 7; ++press) // the first card, then two steps of the second
        f.Flow().Step();
    ASSERT_EQ(f.State.StepsDone, 7);
    fake_.messageBox.answers = {kYes};
    ClickLabel(f, Form().Session.Card);
    EXPECT_EQ(f.State.StepsDone, 5);
    EXPECT_EQ(f.State.IntroStep, 0);
    EXPECT_EQ(fake_.messageBox.shown.back().text, texts::RestartCard());
}

} // namespace
} // namespace vx::test
