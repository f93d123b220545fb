// The yardstick for the program's start-up, memory and idle figures: one label and a 100 ms timer in a
// window of the given size. With VOXTERA_TEST_HOOKS set it logs its first exposure as the program does
// ("main window exposed at T us").
//   vx_minimal_window WIDTH HEIGHT
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstdio>

namespace {

class FirstExposure : public QObject {
public:
    using QObject::QObject;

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
            QTimer::singleShot(0, this, [] {
                const auto now = std::chrono::system_clock::now().time_since_epoch();
                std::fprintf(
                    stderr, "main window exposed at %lld us\n",
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
                std::fflush(stderr);
            });
        }
        return false;
    }

private:
    bool seen_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int width = args.size() > 2 ? args[1].toInt() : 640;
    const int height = args.size() > 2 ? args[2].toInt() : 480;

    QLabel label(QStringLiteral("Ticks: 0"));
    label.setAlignment(Qt::AlignCenter);
    label.setFixedSize(width, height);
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(100);
    label.show();
    if (!qEnvironmentVariableIsEmpty("VOXTERA_TEST_HOOKS"))
        label.installEventFilter(new FirstExposure(&label));
    return app.exec();
}
