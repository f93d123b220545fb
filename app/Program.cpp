#include "app/Program.h"

#include "app/HistoryCare.h"
#include "app/LoggedMessageBox.h"
#include "app/MainModule.h"
#include "app/ProgressSetup.h"
#include "app/SharedObjects.h"
#include "app/StartupForm.h"
#include "app/TestHooks.h"
#include "dialogs/DialogLook.h"
#include "lesson/LessonForm.h"
#include "lesson/ReviewControl.h"
#include "platform/InstanceGuard.h"
#include "platform/Platform.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/DisplayProbe.h"
#include "progress/SystemProgressClock.h"
#include "review/ReviewSchedule.h"
#include "support/DataFolder.h"
#include "support/Globals.h"
#include "support/Shutdown.h"
#include "text/Catalog.h"
#include "widgets/FormKit.h"
#include "widgets/Pictures.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

namespace vx {

namespace {

// From the lesson window's creation to the history's upkeep: its first paint comes well before.
constexpr int kCareDelayMs = 1500;

} // namespace

int RunProgram(int argc, char** argv)
{
    MarkProgramStart();
    // Qt aborts without a display; say what to do instead.
    if (!platform::DisplayReachable()) {
        std::fputs("Voxtera is a desktop program and needs a display, but none could be reached "
                   "(DISPLAY is not set, or its X server does not answer).\n"
                   "Start it from a desktop session, or under a virtual display:\n"
                   "  Xvfb :99 -screen 0 1280x1024x24 -nolisten tcp -noreset &\n"
                   "  DISPLAY=:99 ./voxtera\n",
                   stderr);
        return 2;
    }
    QApplication app(argc, argv);
    InitPictures();
    RegisterFontSubstitutions();
    platform::DesktopPlatform desktop;
    LoggedMessageBox loggedBox;
    if (TestHooksOn())
        platform::Platform().messageBox = &loggedBox;
    // The one place that says where the data lies: relative to the executable, as the build was told.
    SetProgramFolder(DataFolderOf(QCoreApplication::applicationDirPath(), QStringLiteral(VOXTERA_DATA_RELATIVE)));
    // Opened once the single-instance lock is held (the start-up checks come first), so two copies never
    // write at once, and after the window's load, whose event pumping would put a box about the file over the
    // splash: the box comes once the window is shown. It outlives the window, deleted at the end of the run.
    SystemProgressClock progressClock;
    std::unique_ptr<ProgressStore> progress;
    std::unique_ptr<review::ReviewSchedule> schedule;
    std::unique_ptr<HistoryCare> care;
    // The window's close ends the process at once (after its shutdown steps), so the history is kept there;
    // after the event loop only when the run ended some other way.
    bool kept = false;
    const auto keepHistory = [&] {
        if (kept || !progress)
            return;
        kept = true;
        // Answers the file never took would be lost now: the learner may keep them.
        OfferToSaveWaitingAnswers(*progress, [] {
            return AskSavePath(nullptr, texts::ProgressUnsavedTitle(), texts::ProgressUnsavedName(),
                               texts::StatsExportFilter());
        });
        care->Finish();
    };
    TheShutdownSteps().keepHistory = keepHistory;
    SetMainWindowFactory([&] {
        auto* lesson = new LessonForm();
        lesson->UseServices(SharedServices());
        // The saved unit from its first stage, and the translation variant the catalog (or its override) names.
        lesson->Session.Unit = SavedUnitNumber();
        lesson->Session.TranslationIndex = TranslationIndexFrom(texts::TranslationChoice());
        lesson->Load(); // a failed load has ended the program
        progress =
            OpenProgressStore(progressClock, ProgressStore::DefaultPath(), platform::Platform().instance->Unguarded());
        schedule = std::make_unique<review::ReviewSchedule>(*progress);
        care = std::make_unique<HistoryCare>(*progress);
        // The backup and the weekly check wait until the window has been painted, and then run on their own.
        QTimer::singleShot(kCareDelayMs, lesson, [&care] { care->Start(); });
        lesson->Answers.UseStore(progress.get());
        lesson->Answers.UseListener(schedule.get());
        lesson->Parts().Reviews().UseSchedule(schedule.get());
        lesson->Parts().Reviews().OfferWhenShown();
        return lesson;
    });

    int exitCode = 1;
    {
        StartupForm startup(app.arguments().mid(1));
        if (startup.Initialise() && startup.Load())
            exitCode = app.exec();
        keepHistory();
        TheShutdownSteps().keepHistory = nullptr;
        ReleaseMainModule();
    }
    return exitCode;
}

} // namespace vx
