/*
 * Gives the screenshot tools a shared event-settling step and a writer that saves window grabs,
 * counting each failure.
 */
#include "tools/shots/ShotWriter.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include <cstdio>

namespace vx {

void SettleWindows()
{
    // Runs a fixed five rounds of event processing rather than waiting until the queue is idle.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// The program name pointer is stored as given, so its text must outlive the writer.
ShotWriter::ShotWriter(const char* program, QString folder) : program_(program), folder_(std::move(folder)) { }

void ShotWriter::Save(QWidget& window, const QString& name)
{
    // The file name is built as FOLDER/NAME.png.
    const QString file = QStringLiteral("%1/%2.png").arg(folder_, name);
    // On success the path is printed to stdout; on failure the message goes to stderr and the
    // failure is counted.
    if (window.grab().save(file)) {
        std::printf("%s\n", qPrintable(file));
    } else {
        std::fprintf(stderr, "%s: cannot write %s\n", program_, qPrintable(file));
        ++failures_;
    }
}

void ShotWriter::Fail(const char* what)
{
    std::fprintf(stderr, "%s: %s\n", program_, what);
    // Counted like a failed save, so Failures() covers both kinds.
    ++failures_;
}

} // namespace vx
