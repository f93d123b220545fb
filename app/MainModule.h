#pragma once
// The main routine: display checks, the splash, then the main window.
#include <QString>
#include <functional>

class QWidget;

namespace vx {

class SplashForm;

// The main window's title; a second copy brings forward the window whose title is or begins with it.
inline const QString kMainWindowTitle = QStringLiteral(" Voxtera");

// Checks the display, shows the splash and waits for its set-up, then creates and shows the main window and
// hides the splash. False when the program must end (the message has been shown).
bool RunMain();

// 1 at 96 x 96 logical pixels per inch, 2 at 120 x 120, 0 otherwise. When the
// display cannot tell, shows DpiUnknown and takes 96.
int CheckDisplayDpi();
// Bits per pixel of the desktop.
int ColourDepth();

// How RunMain makes the main window: the window is created, loaded (its progress texts go to the splash) and
// returned unshown; RunMain shows it. Until the lesson window exists a plain placeholder is made.
using MainWindowFactory = std::function<QWidget*()>;
void SetMainWindowFactory(MainWindowFactory factory);

// The windows of the run (null before RunMain made them).
QWidget* MainWindow();
SplashForm* TheSplash();
// Deletes the windows of the run and the shared objects; the program and the tests call it at the end.
void ReleaseMainModule();

} // namespace vx
