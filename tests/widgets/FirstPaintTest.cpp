/*
 * Checks AfterFirstPaint, which takes a widget and a step to run. The step must not run before the
 * window is shown or inside show(). It must run exactly once after a paint, even when the window
 * paints again, and never if the widget is destroyed before it paints. ProcessEventsFor pumps the
 * event loop for a fixed time so that queued paints and posted calls arrive.
 */
#include "widgets/FirstPaint.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPaintEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace vx {
namespace {

// A window that counts its paints, so the step can say how many it came after.
class CountingWindow : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

void ProcessEventsFor(int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    // Handles events for at most 10 ms at a time until the deadline passes.
    while (!deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST(FirstPaint, TheStepRunsOnceAfterThePaintNotAtTheShow)
{
    CountingWindow window;
    window.resize(200, 100);
    std::vector<int> paintsSeen;
    AfterFirstPaint(&window, [&] { paintsSeen.push_back(window.paints); });
    ProcessEventsFor(50);
    EXPECT_TRUE(paintsSeen.empty()) << "ran before the window was shown";

    window.show();
    EXPECT_TRUE(paintsSeen.empty()) << "ran inside show()";
    ProcessEventsFor(200);
    window.update();
    ProcessEventsFor(100);
    ASSERT_EQ(paintsSeen.size(), 1u);
    EXPECT_GE(paintsSeen[0], 1);
}

TEST(FirstPaint, AWindowGoneBeforeItsPaintRunsNothing)
{
    bool ran = false;
    auto window = std::make_unique<QWidget>();
    AfterFirstPaint(window.get(), [&] { ran = true; });
    window->show();
    window.reset();
    ProcessEventsFor(100);
    EXPECT_FALSE(ran);
}

} // namespace
} // namespace vx
