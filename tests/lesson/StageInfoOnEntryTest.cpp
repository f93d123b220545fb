#include "tests/lesson/LessonFixture.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>

namespace vx::test {
namespace {

using StageInfoOnEntryTest = LessonFixture;

// The first stage of a run asks for its stage information while the start sequence still runs, under the
// splash: the dialog must wait for the window, not hold the start up.
TEST_F(StageInfoOnEntryTest, WaitsUntilTheStartSequenceHasShownTheWindow)
{
    WriteUnit(1);
    options_->SetFlag(1);
    ASSERT_TRUE(Load()); // would not return while a modal dialog waited for an answer
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    int opened = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ++opened;
            dialog->reject();
        }
    });
    closer.start(20);
    Form().show();
    const QDeadlineTimer deadline(3000);
    while (opened == 0 && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(opened, 1);
}

} // namespace
} // namespace vx::test
