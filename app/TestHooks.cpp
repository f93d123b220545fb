/*
 * Gives the test-hook switches, which are read from environment variables on each call, and a
 * stderr logger that stays silent while the hooks are off. It also keeps one process-wide start
 * timer. MarkProgramStart has to run first; until it does, MillisecondsSinceStart gives 0.
 * LogFirstExposure defers its line until after the window's first paint and reports both
 * wall-clock microseconds and milliseconds since the start.
 */
#include "app/TestHooks.h"

#include "widgets/FirstPaint.h"

#include <QElapsedTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace vx {

namespace {
QElapsedTimer& StartTimer()
{
    // A function-local static, made on first use; it stays invalid until MarkProgramStart starts
    // it.
    static QElapsedTimer timer;
    return timer;
}
} // namespace

bool TestHooksOn()
{
    return !qEnvironmentVariableIsEmpty("VOXTERA_TEST_HOOKS");
}

void HookLog(const QString& line)
{
    if (!TestHooksOn())
        return;
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
    // Flushed at once, so a process reading stderr sees each milestone as it happens.
    std::fflush(stderr);
}

bool KeepSplashHook()
{
    return TestHooksOn() && !qEnvironmentVariableIsEmpty("VOXTERA_KEEP_SPLASH");
}

QString SplashGrabPath()
{
    return TestHooksOn() ? qEnvironmentVariable("VOXTERA_SPLASH_GRAB") : QString();
}

void MarkProgramStart()
{
    StartTimer().start();
}

qint64 MillisecondsSinceStart()
{
    return StartTimer().isValid() ? StartTimer().elapsed() : 0;
}

void LogFirstExposure(QWidget* window, const QString& what)
{
    if (!TestHooksOn() || !window)
        return;
    // The time logged is that of a window with its picture on the screen.
    AfterFirstPaint(window, [what] {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        // `what` is captured by value because the callback runs after LogFirstExposure has
        // returned.
        HookLog(QStringLiteral("%1 exposed at %2 us, %3 ms after start")
                    .arg(what)
                    .arg(std::chrono::duration_cast<std::chrono::microseconds>(now).count())
                    .arg(MillisecondsSinceStart()));
    });
}

} // namespace vx
