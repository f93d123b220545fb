#pragma once
// Writes the screenshot programs' pictures into one folder, and counts what could not be written so that the
// program can end with a failure.
#include <QString>

class QWidget;

namespace vx {

// Lets the window system deliver what a change of the windows queued: layouts, paints, activations.
void SettleWindows();

class ShotWriter {
public:
    ShotWriter(const char* program, QString folder);

    // Saves `window` as NAME.png at once: also inside a wait that pumps events, where settling would move on.
    void Save(QWidget& window, const QString& name);
    void Fail(const char* what);

    const QString& Folder() const { return folder_; }
    int Failures() const { return failures_; }

private:
    const char* program_;
    QString folder_;
    int failures_ = 0;
};

} // namespace vx
