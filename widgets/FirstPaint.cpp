/*
 * Installs a one-shot event filter that waits for the window's first paint while it is exposed,
 * then queues the caller's step on the event loop and removes itself. The watcher is a child of
 * the window, so a window destroyed first takes the watcher and the unrun step with it.
 */
#include "widgets/FirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace vx {

namespace {

class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget* window, std::function<void()> then) : QObject(window), then_(std::move(then)) { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // seen_ keeps a second paint, delivered before the filter is gone, from queueing the step
        // twice.
        if (event->type() == QEvent::Paint && !seen_ && IsExposed(watched)) {
            seen_ = true;
            watched->removeEventFilter(this);
            // A zero-delay timer runs once the current paint has been handled; being tied to this,
            // it is dropped if the watcher is destroyed first.
            QTimer::singleShot(0, this, [this] {
                const std::function<void()> then = std::move(then_);
                deleteLater();
                then();
            });
        }
        // Returning false lets the paint go on to the window.
        return false;
    }

private:
    static bool IsExposed(QObject* watched)
    {
        const QWindow* handle = static_cast<QWidget*>(watched)->windowHandle();
        return handle && handle->isExposed();
    }

    std::function<void()> then_;
    bool seen_ = false;
};

} // namespace

void AfterFirstPaint(QWidget* window, std::function<void()> then)
{
    if (window && then)
        window->installEventFilter(new FirstPaintWatch(window, std::move(then)));
}

} // namespace vx
