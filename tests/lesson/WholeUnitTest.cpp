#include "tests/lesson/SpeechFixture.h"

#include "lesson/SpeechControl.h"
#include "practice/LessonStages.h"
#include "text/FixedNames.h"
#include "text/StrKit.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace vx::test {
namespace {

// A learner's way through a whole unit: the start picture, the step button, the labels and the keys, from
// stage 0 to the start of the next unit. Sounds and waits run on the fake clock.
class WholeUnitTest : public SpeechFixture {
protected:
    void Click(QWidget* widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(widget->width() / 2, widget->height() / 2));
    }
    void Key(QWidget* widget, QChar c)
    {
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
    void Start(LessonForm& f)
    {
        ASSERT_TRUE(f.ToolBar().Item(ToolItem::Start)->isVisible() ||
                    f.ToolBar().Item(ToolItem::StartFlash)->isVisible());
        Click(f.ToolBar().Item(ToolItem::Start)->isVisible() ? static_cast<QWidget*>(f.ToolBar().Item(ToolItem::Start))
                                                             : f.ToolBar().Item(ToolItem::StartFlash));
    }
    int Marks(LessonForm& f)
    {
        int n = 0;
        for (int card = 0; card < kCardCount; ++card)
            n += f.Cards().Item(CardItem::DoneMark, card)->isVisibleTo(&f) ? 1 : 0;
        return n;
    }
    QString StageCaption(int stage) { return texts::StageCaption(stage + 1); }
    // Units 1 and 2 of the sample course, as the build wrote them into the program folder, with the window
    // loaded on unit 1 and shown; its pauses run on the fake clock.
    void StartOnBuiltUnits()
    {
        UseBuiltUnits(QStringLiteral(VOXTERA_PROGRAM_FOLDER), {1, 2});
        if (HasFatalFailure())
            return;
        form_.reset();
        ASSERT_TRUE(Load());
        Form().show();
        QApplication::setActiveWindow(&Form());
        Form().Parts().Speech().BlockingSleep = [this](std::uint32_t ms) { fake_.clock.Advance(ms); };
    }
};

TEST_F(WholeUnitTest, StartsWithTheStartPictureAndWorksThroughEveryStageToTheNextUnit)
{
    StartOnBuiltUnits();
    if (HasFatalFailure())
        return;
    LessonForm& f = Form();
    const int room = f.ToolBar().Item(ToolItem::ProgressTrack)->width() - 2;
    ASSERT_EQ(Form().Session.Unit, 1);

    // Stage 0: five steps a card, the gap answered by its letter.
    ASSERT_EQ(f.ToolBar().StageCaption(), StageCaption(0));
    Start(f);
    int presses = 0;
    while (Form().Session.Stage == 0 && presses < 300) {
        if (f.Bottom().Item(BottomItem::ClozeLine)->isVisible() && !f.State.ClozeTyped) {
            Key(f.ToolBar().Item(ToolItem::Step), f.State.ClozeLetter.at(0));
        } else {
            Click(f.ToolBar().Item(ToolItem::Step));
        }
        ++presses;
        if (Form().Session.Stage == 0 && f.State.IntroStep == 4) {
            EXPECT_TRUE(f.Cards().Item(CardItem::DoneMark, Form().Session.Card)->isVisible())
                << "card " << Form().Session.Card;
        }
        if (Form().Session.Stage == 0 && Marks(f) == kCardCount) {
            EXPECT_EQ(f.ToolBar().Item(ToolItem::ProgressBar)->width(), room * f.State.StepsDone / 110);
        }
    }
    ASSERT_EQ(Form().Session.Stage, 1);
    EXPECT_TRUE(fake_.messageBox.shown.empty()) << "every gap was answered by its letter";
    EXPECT_EQ(f.ToolBar().StageCaption(), StageCaption(1));

    // Stages 1 and 2: every label clicked right; the known bar grows a card at a time.
    for (const int stage : {1, 2}) {
        SCOPED_TRACE(stage);
        Start(f);
        int answered = 0;
        while (Form().Session.Stage == stage && answered < 40) {
            Click(f.Cards().Item(CardItem::WordLabel, Form().Session.Card));
            ++answered;
            if (Form().Session.Stage == stage) {
                EXPECT_EQ(f.ToolBar().Item(ToolItem::KnownBar)->width(), room * answered / kCardCount);
            }
        }
        EXPECT_EQ(answered, kCardCount);
        ASSERT_EQ(Form().Session.Stage, stage + 1);
        EXPECT_EQ(f.ToolBar().StageCaption(), StageCaption(stage + 1));
    }

    // Stage 3: each word typed and sent with Enter, twice right; Enter again moves on.
    Start(f);
    int typed = 0;
    while (Form().Session.Stage == 3 && typed < 200) {
        const int card = Form().Session.Card;
        QTest::keyClicks(&f.CardRow().AnswerBox(), Form().Session.Text(CardKind::Word));
        QTest::keyClick(&f.CardRow().AnswerBox(), Qt::Key_Return);
        EXPECT_EQ(f.CardRow().AnswerBox().palette().color(QPalette::Base), QColor(0, 255, 0)) << "card " << card;
        QTest::keyClick(f.ToolBar().Item(ToolItem::Step), Qt::Key_Return);
        ++typed;
    }
    EXPECT_EQ(typed, 2 * kCardCount);
    ASSERT_EQ(Form().Session.Stage, 4);
    EXPECT_EQ(f.ToolBar().StageCaption(), StageCaption(4));

    // Stage 4: three phrases a card; the last step finishes the unit.
    Start(f);
    EXPECT_TRUE(f.ToolBar().Item(ToolItem::StopCycle)->isVisible());
    int steps = 0;
    while (Form().Session.Stage == 4 && steps < 100) {
        Click(f.ToolBar().Item(ToolItem::Step));
        ++steps;
        if (Form().Session.Stage == 4 && steps % 3 == 0) {
            EXPECT_EQ(Marks(f), steps / 3);
        }
    }
    EXPECT_EQ(steps, 3 * kCardCount);
    EXPECT_EQ(Form().Session.Stage, 0);
    EXPECT_EQ(Form().Session.Unit, 2);
    EXPECT_EQ(f.ToolBar().UnitCaption(), texts::UnitCaption(2));
    EXPECT_EQ(f.ToolBar().StageCaption(), StageCaption(0));
}

// The same unit with the keyboard alone: not one mouse event. Enter starts and steps, the gap takes its
// letter, the arrow keys frame the label of the word heard and Enter picks it, the word is typed and sent.
class KeyboardWholeUnitTest : public WholeUnitTest {
protected:
    // The key goes where the desktop would send it: to the control with the focus, or to the window.
    void Press(LessonForm& f, Qt::Key key, const QString& text = {})
    {
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != &f)
            target = &f;
        QTest::sendKeyEvent(QTest::Press, target, key, text, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, target, key, text, Qt::NoModifier);
    }
    // Arrow keys until the frame is on the label of the card asked; then Enter picks it.
    void PickByArrows(LessonForm& f)
    {
        const int target = f.Session.Card;
        Press(f, Qt::Key_Down);
        for (int moves = 0; f.Flow().KeyFrame() != target && moves < 40; ++moves) {
            const int at = f.Flow().KeyFrame();
            const bool sameColumn = (at > kLeftColumnLast) == (target > kLeftColumnLast);
            Press(f, !sameColumn ? (target > at ? Qt::Key_Right : Qt::Key_Left)
                                 : (target > at ? Qt::Key_Down : Qt::Key_Up));
        }
        ASSERT_EQ(f.Flow().KeyFrame(), target);
        ASSERT_TRUE(f.Cards().Item(CardItem::KeyFrame)->isVisible()) << "the learner sees which label is framed";
        Press(f, Qt::Key_Return, QStringLiteral("\r"));
    }
};

TEST_F(KeyboardWholeUnitTest, AWholeUnitWalkedWithTheKeyboardAloneReachesTheNextUnit)
{
    StartOnBuiltUnits();
    if (HasFatalFailure())
        return;
    LessonForm& f = Form();
    const QString enter = QStringLiteral("\r");

    // Stage 1: Enter starts and steps; the gap's letter is typed.
    Press(f, Qt::Key_Return, enter);
    for (int presses = 0; f.Session.Stage == kIntroStage && presses < 300; ++presses) {
        if (f.Bottom().Item(BottomItem::ClozeLine)->isVisible() && !f.State.ClozeTyped) {
            const QChar letter = f.State.ClozeLetter.at(0);
            Press(f, Qt::Key(letter.toUpper().unicode()), QString(letter));
        } else {
            Press(f, Qt::Key_Return, enter);
        }
    }
    ASSERT_EQ(f.Session.Stage, kPhraseChoiceStage);
    EXPECT_TRUE(fake_.messageBox.shown.empty()) << "every gap was answered by its letter";

    // Stages 2 and 3: each word heard is framed with the arrows and picked with Enter, all right.
    for (const int stage : {kPhraseChoiceStage, kWordChoiceStage}) {
        SCOPED_TRACE(stage);
        Press(f, Qt::Key_Return, enter);
        int answered = 0;
        while (f.Session.Stage == stage && answered < 40) {
            PickByArrows(f);
            if (HasFatalFailure())
                return;
            ++answered;
        }
        EXPECT_EQ(answered, kCardCount);
        ASSERT_EQ(f.Session.Stage, stage + 1);
        EXPECT_EQ(f.State.CountResults(kAnsweredWrong), 0);
    }

    // Stage 4: each word typed into the answer box, which has the focus, and sent with Enter; Enter again goes on.
    Press(f, Qt::Key_Return, enter);
    for (int typed = 0; f.Session.Stage == kTypingStage && typed < 200; ++typed) {
        for (const QChar c : f.Session.Text(CardKind::Word))
            Press(f, Qt::Key(c.toUpper().unicode()), QString(c));
        Press(f, Qt::Key_Return, enter);
        Press(f, Qt::Key_Return, enter);
    }
    ASSERT_EQ(f.Session.Stage, kSpeakingStage);

    // Stage 5: Enter through three phrases a card; the last finishes the unit.
    Press(f, Qt::Key_Return, enter);
    for (int steps = 0; f.Session.Stage == kSpeakingStage && steps < 100; ++steps)
        Press(f, Qt::Key_Return, enter);
    EXPECT_EQ(f.Session.Stage, kIntroStage);
    EXPECT_EQ(f.Session.Unit, 2);
}

} // namespace
} // namespace vx::test
