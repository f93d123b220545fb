#include "app/TestHooks.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstdio>

namespace vx {

namespace {
QElapsedTimer& StartTimer()
{
    static QElapsedTimer timer;
    return timer;
}
// Watches a window until its first paint while exposed; the paint and its flush to the screen are done
// before the zero timer fires, so the time logged is that of a window with its picture. The widget is
// watched, not its native window, which may be made anew after the show.
class FirstExposure : public QObject {
public:
    FirstExposure(QWidget* window, QString what) : QObject(window), what_(std::move(what)) { }

protected:
    static bool IsExposed(QObject* watched)
    {
        const QWindow* handle = static_cast<QWidget*>(watched)->windowHandle();
        return handle && handle->isExposed();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_ && IsExposed(watched)) {
            seen_ = true;
            QTimer::singleShot(0, this, [this] {
                const auto now = std::chrono::system_clock::now().time_since_epoch();
                HookLog(QStringLiteral("%1 exposed at %2 us, %3 ms after start")
                            .arg(what_)
                            .arg(std::chrono::duration_cast<std::chrono::microseconds>(now).count())
                            .arg(MillisecondsSinceStart()));
                deleteLater();
            });
        }
        return false;
    }

private:
    QString what_;
    bool seen_ = false;
};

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

void LogFirstExposure(QWidget* window, const QString& what)
{
    if (!TestHooksOn() || !window)
        return;
    window->installEventFilter(new FirstExposure(window, what));
}

} // namespace vx
