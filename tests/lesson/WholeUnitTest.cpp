#include "tests/lesson/SpeechFixture.h"

#include "lesson/SpeechControl.h"
#include "text/FixedNames.h"
#include "text/StrKit.h"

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
};

TEST_F(WholeUnitTest, StartsWithTheStartPictureAndWorksThroughEveryStageToTheNextUnit)
{
    // Units 1 and 2 of the sample course, as the build wrote them into the program folder.
    UseBuiltUnits(QStringLiteral(VOXTERA_PROGRAM_FOLDER), {1, 2});
    if (HasFatalFailure())
        return;
    form_.reset();
    ASSERT_TRUE(Load());
    Form().show();
    Form().Parts().Speech().BlockingSleep = [this](std::uint32_t ms) { fake_.clock.Advance(ms); };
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

} // namespace
} // namespace vx::test
