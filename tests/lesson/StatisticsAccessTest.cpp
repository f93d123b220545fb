/*
 * Tests the two ways to open the statistics window. The F2 key is caught wherever the focus sits
 * inside the lesson window, and a picture button in the tool bar is found by its tooltip. The F2
 * test swaps the key filter's callbacks for a counter. The button test points the answers at a
 * fresh progress store and closes the modal statistics form from a timer while the click blocks.
 */
#include "tests/lesson/SpeechFixture.h"

#include "dialogs/StatisticsForm.h"
#include "lesson/KeyFilter.h"
#include "progress/FakeProgressClock.h"
#include "progress/ProgressStore.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace vx::test {
namespace {

// The statistics window is found without the guide: a picture button of its own in the tool bar, and F2.
class StatisticsAccessTest : public SpeechFixture {
protected:
    // Returns the first picture control carrying the statistics tooltip, or null when no control
    // has it.
    PictureControl* Button()
    {
        for (PictureControl* p : Form().findChildren<PictureControl*>())
            if (p->toolTip() == texts::TipStatistics())
                return p;
        return nullptr;
    }
};

TEST_F(StatisticsAccessTest, F2OpensTheStatisticsFromEveryStageWhateverHasTheFocus)
{
    LessonForm& f = Form();
    int opened = 0;
    // A counter replaces the real action, so each press is counted instead of opening a window;
    // the stage-information hook is silenced as well.
    f.Parts().Keys().ShowStatistics = [&] { ++opened; };
    f.Parts().Keys().ShowStageInfo = [] {};
    for (int stage = 0; stage <= 4; ++stage) {
        Form().Session.Stage = static_cast<std::int16_t>(stage);
        f.Flow().ShowStage();
        // Three focus holders are tried in each stage: the step button, the answer box and the
        // form itself. Each one is enabled first, because a disabled widget cannot take focus.
        for (QWidget* focus :
             std::initializer_list<QWidget*>{f.ToolBar().Item(ToolItem::Step), &f.CardRow().AnswerBox(), &f}) {
            SCOPED_TRACE(testing::Message() << "stage " << stage << ", " << focus->metaObject()->className());
            focus->setEnabled(true);
            focus->setFocus();
            opened = 0;
            QTest::keyClick(focus, Qt::Key_F2);
            EXPECT_EQ(opened, 1);
        }
    }
    // A separate top-level line edit shows that F2 is caught only inside the lesson window.
    QLineEdit other;
    other.show();
    opened = 0;
    QTest::keyClick(&other, Qt::Key_F2);
    EXPECT_EQ(opened, 0) << "another window's keys are its own";
}

TEST_F(StatisticsAccessTest, ButtonSitsInTheToolBarsFreeRoomAndOpensTheWindowOnTheRunsStore)
{
    LessonForm& f = Form();
    PictureControl* button = Button();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisibleTo(&f));
    // Between the unit chooser's picture and the first picture of the middle panel, overlapping neither.
    const QRect mine = button->geometry();
    const QRect chooser = f.ToolBar().Item(ToolItem::UnitChooser)->geometry();
    const QRect prev = f.ToolBar().Item(ToolItem::PrevStage)->geometry();
    // The button must lie strictly between the chooser and the previous-stage picture, on the same
    // top line.
    EXPECT_GT(mine.left(), chooser.right());
    EXPECT_LT(mine.right(), prev.left());
    EXPECT_EQ(mine.top(), prev.top());

    QTemporaryDir data;
    FakeProgressClock clock;
    // The store starts with no answers, so the statistics form should show its empty state.
    ProgressStore store({data.path() + QStringLiteral("/progress.sqlite"), &clock, {}});
    f.Answers.UseStore(&store);
    QString title;
    bool empty = false;
    QTimer closer;
    closer.setInterval(20);
    // The click runs the form modally, so this timer reads its title and empty state from inside
    // that loop and then rejects it.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* form = qobject_cast<StatisticsForm*>(QApplication::activeModalWidget())) {
            title = form->windowTitle();
            empty = form->ShowsEmptyState();
            form->reject();
        }
    });
    closer.start();
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    closer.stop();
    EXPECT_EQ(title, texts::StatsTitle());
    EXPECT_TRUE(empty);
    // Detached before the local store goes out of scope, so the form keeps no pointer to it.
    f.Answers.UseStore(nullptr);
}

} // namespace
} // namespace vx::test
