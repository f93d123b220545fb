/*
 * Runs the visible part of the start: the display checks, the splash, then the main window. The
 * windows are kept in function-local statics that MainWindow, TheSplash and ReleaseMainModule
 * read. RunMain classifies the DPI, lets CheckScreenWidth end the run on a narrow screen and warns
 * of few colours. It then wires the splash handlers to the splash slot, shows the splash, waits
 * for its set-up and builds the main window through the factory. ReleaseMainModule empties the
 * handlers before it deletes the windows and the shared objects.
 */
#include "app/MainModule.h"

#include "app/PlaceholderWindow.h"
#include "app/SharedObjects.h"
#include "app/SplashForm.h"
#include "app/TestHooks.h"
#include "platform/EventPump.h"
#include "platform/Platform.h"
#include "platform/ScreenMetrics.h"
#include "support/SplashStatus.h"
#include "text/Catalog.h"
#include "widgets/FormKit.h"

#include <QPointer>

#include <cmath>

namespace vx {

namespace {
MainWindowFactory& Factory()
{
    static MainWindowFactory factory;
    return factory;
}
// A QPointer turns null once its widget is deleted, so the accessors and handlers never reach a
// deleted window.
QPointer<QWidget>& MainWindowSlot()
{
    static QPointer<QWidget> window;
    return window;
}
QPointer<SplashForm>& SplashSlot()
{
    static QPointer<SplashForm> splash;
    return splash;
}

// The display: ScreenNarrow, ScreenTooNarrow or UnusualDpi as its width and class call for. False when the
// program must end.
bool CheckScreenWidth(int displayClass)
{
    auto* screen = platform::Platform().screen;
    const int width = screen ? screen->WidthPixels() : 0;
    // Below 800 pixels only a class-1 display goes on, with a warning; for example, width 640 at
    // class 2 ends the run. A missing screen counts as width 0.
    if (width < 800) {
        if (displayClass == 1) {
            ShowMessage(texts::ScreenNarrow, box::Exclamation);
            return true;
        }
        ShowMessage(texts::ScreenTooNarrow, box::Stop);
        return false;
    }
    if (displayClass == 0)
        ShowMessage(texts::UnusualDpi, box::Exclamation);
    return true;
}
} // namespace

int CheckDisplayDpi()
{
    auto* screen = platform::Platform().screen;
    int dpiX = screen ? screen->LogicalDpiX() : 0;
    int dpiY = screen ? screen->LogicalDpiY() : 0;
    int displayClass = 0;
    // A screen that reports no DPI is taken as 96 x 96 (class 1) after the warning; a mixed pair
    // such as 96 x 120 gives class 0.
    if (dpiX <= 0 || dpiY <= 0) {
        ShowMessage(texts::DpiUnknown, box::Exclamation);
        dpiX = 96;
        dpiY = 96;
        displayClass = 1;
    } else if (dpiX == 96 && dpiY == 96) {
        displayClass = 1;
    } else if (dpiX == 120 && dpiY == 120) {
        displayClass = 2;
    }
    return displayClass;
}

int ColourDepth()
{
    auto* screen = platform::Platform().screen;
    return screen ? screen->ColourDepth() : 0;
}

bool RunMain()
{
    const int displayClass = CheckDisplayDpi();
    if (!CheckScreenWidth(displayClass))
        return false;
    const int depth = ColourDepth();
    // The message gets the colour count: depth 4 gives 16.
    if (depth < 8)
        ShowMessage(texts::TooFewColours, box::Exclamation, std::pow(2.0, depth));

    auto* splash = new SplashForm();
    SplashSlot() = splash;
    // The handlers look the splash up through the slot instead of capturing it, so they do nothing
    // once it is deleted.
    SetSplashHideHandler([] {
        if (SplashSlot())
            SplashSlot()->hide();
    });
    SetSplashStatusHandler([](const QString& text) {
        if (SplashSlot() && SplashSlot()->Active())
            SplashSlot()->ShowStatus(text);
    });
    splash->ShowAndSetUp();
    // The set-up runs right after the splash is shown; should it ever be deferred, wait on events for it.
    platform::EventPump* events = platform::Platform().events;
    while (!splash->Active() && events)
        events->WaitForEvents(100);
    HookLog(QStringLiteral("splash ready after %1 ms").arg(MillisecondsSinceStart()));
    if (const QString grab = SplashGrabPath(); !grab.isEmpty())
        splash->grab().save(grab);
    // A test hook can stop here, leaving the splash up with no main window.
    if (KeepSplashHook())
        return true;

    // An empty factory gives the placeholder window.
    QWidget* window = Factory() ? Factory()() : new PlaceholderWindow();
    MainWindowSlot() = window;
    window->show();
    LogFirstExposure(window, QStringLiteral("main window"));
    window->activateWindow();
    // The main window has taken over: from here on progress texts are not shown.
    splash->MainWindowTookOver();
    splash->hide();
    HookLog(QStringLiteral("main window shown after %1 ms").arg(MillisecondsSinceStart()));
    return true;
}

void SetMainWindowFactory(MainWindowFactory factory)
{
    Factory() = std::move(factory);
}

QWidget* MainWindow()
{
    return MainWindowSlot().data();
}

SplashForm* TheSplash()
{
    return SplashSlot().data();
}

void ReleaseMainModule()
{
    SetSplashStatusHandler({});
    SetSplashHideHandler({});
    delete MainWindowSlot().data();
    delete SplashSlot().data();
    ReleaseSharedObjects();
}

} // namespace vx
