#include "app/TestHooks.h"

#include <QElapsedTimer>

#include <cstdio>

namespace vx {

namespace {
QElapsedTimer& StartTimer()
{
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

} // namespace vx
