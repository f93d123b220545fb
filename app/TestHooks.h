#pragma once
// Switches for tests that run the real program (all off unless VOXTERA_TEST_HOOKS is set and not empty):
//  - message boxes are written to stderr and answered with their default button instead of being shown;
//  - start-up milestones ("listening", "splash ready after N ms", "activated", "main window exposed at
//    T us") are written to stderr;
//  - VOXTERA_KEEP_SPLASH=1 keeps the splash up instead of opening the main window;
//  - VOXTERA_SPLASH_GRAB=<file.png> saves a picture of the splash once its set-up is done.
#include <QString>

class QWidget;

namespace vx {

bool TestHooksOn();
// Writes one line to stderr when the hooks are on.
void HookLog(const QString& line);
bool KeepSplashHook();
QString SplashGrabPath();
// Milliseconds since the program started (RunProgram marks the start).
void MarkProgramStart();
qint64 MillisecondsSinceStart();
// Logs "<what> exposed at T us, N ms after start" (T in microseconds since the epoch, so that another process
// can compare it with its own clock) once the shown `window` has been painted while exposed and flushed.
void LogFirstExposure(QWidget* window, const QString& what);

} // namespace vx
