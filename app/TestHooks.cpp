#include "app/TestHooks.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QExposeEvent>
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
// Watches a window until its first exposure; the paint that the exposure triggers runs before the
// zero timer fires, so the time logged is that of a window with its picture.
class FirstExposure : public QObject {
public:
    FirstExposure(QWindow* window, QString what) : QObject(window), what_(std::move(what)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed() && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, this, [this] {
                const auto now = std::chrono::system_clock::now().time_since_epoch();
                HookLog(QStringLiteral("%1 exposed at %2 us")
                            .arg(what_)
                            .arg(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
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
    if (!TestHooksOn() || !window || !window->windowHandle())
        return;
    QWindow* handle = window->windowHandle();
    handle->installEventFilter(new FirstExposure(handle, what));
}

} // namespace vx
