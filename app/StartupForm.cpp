/*
 * Runs the hidden start-up steps and the window helpers they use. The first StartupForm made
 * registers itself and hands its icon and font to the window kit; TheStartupForm makes one when
 * none exists. Initialise is called before Load. It takes the single-instance lock and rejects a
 * folder that is not on a fixed disk. Load then dumps and loads catalog texts, checks again for a
 * running copy, listens for activation requests and calls RunMain.
 */
#include "app/StartupForm.h"

#include "app/MainModule.h"
#include "app/SharedObjects.h"
#include "app/TestHooks.h"
#include "platform/DriveInfo.h"
#include "platform/InstanceGuard.h"
#include "platform/Platform.h"
#include "support/CatalogFiles.h"
#include "support/DataFolder.h"
#include "support/Globals.h"
#include "text/Catalog.h"
#include "text/FixedNames.h"
#include "widgets/FormKit.h"
#include "widgets/Pictures.h"

#include <QApplication>
#include <QDir>

namespace vx {

namespace {
StartupForm*& Registered()
{
    static StartupForm* form = nullptr;
    return form;
}
} // namespace

StartupForm::StartupForm(const QStringList& arguments) : commandLine_(arguments.join(' '))
{
    setWindowIcon(ProgramIcon());
    setAttribute(Qt::WA_DontShowOnScreen);
    // Only the first form registers. A later one changes nothing shared, and its destructor leaves
    // the registration alone.
    if (!Registered()) {
        Registered() = this;
        // The window kit gives every window this icon and measures captions in this font.
        SetProgramIcon(windowIcon());
        SetMeasuringFont(font());
    }
}

StartupForm::~StartupForm()
{
    if (Registered() == this)
        Registered() = nullptr;
}

bool StartupForm::Initialise()
{
    platform::InstanceGuard& guard = *platform::Platform().instance;
    // A second copy shows the message, then asks the running copy to bring forward its main
    // window.
    if (!guard.Acquire(kInstanceName)) {
        ShowMessage(texts::AlreadyRunning, box::Exclamation);
        guard.ActivateRunningCopy(kInstanceName, kMainWindowTitle);
        return false;
    }
    if (!IsOnFixedDisk(ProgramFolder())) {
        ShowMessage(texts::NotOnFixedDisk, box::Stop);
        return false;
    }
    return true;
}

bool StartupForm::Load()
{
    // The dump goes to a writable folder derived from the program and learner folders, and that
    // folder is made first if missing.
    if (HasDumpSwitch(commandLine_)) {
        const QString folder = WritableFolderFor(ProgramFolder(), LearnerDataFolder());
        QDir().mkpath(folder);
        DumpCatalog(folder + FixedName(Fixed::DumpFileName));
    }
    LoadOverrides(ProgramFolder() + FixedName(Fixed::OverrideFileName), OverrideSalt());

    platform::InstanceGuard& guard = *platform::Platform().instance;
    // Even with the lock held, a copy that answers under the same name ends this run.
    if (guard.OtherCopyAnswers(kInstanceName)) {
        ShowMessage(texts::AlreadyRunning, box::Exclamation);
        return false;
    }
    // Later copies send a title here; a matching window is raised, and this is logged for the test
    // hooks.
    guard.ListenForActivation(kInstanceName, [](const QString& title) {
        if (ActivateWindowByTitle(title))
            HookLog(QStringLiteral("activated"));
    });
    HookLog(QStringLiteral("listening"));

    if (ShellLibraryVersion() == 0)
        ShowMessage(texts::ShellVersionUnknown, box::Exclamation);
    return RunMain();
}

StartupForm& TheStartupForm()
{
    if (!Registered()) {
        // Lives for the rest of the process, like the program's own start-up form.
        new StartupForm();
    }
    return *Registered();
}

bool HasDumpSwitch(const QString& commandLine)
{
    const QString dumpSwitch = FixedName(Fixed::DumpSwitch);
    // An empty switch name never matches, since every string contains the empty string.
    return !dumpSwitch.isEmpty() && commandLine.contains(dumpSwitch, Qt::CaseSensitive);
}

std::int32_t TranslationIndexFrom(const QString& text)
{
    bool ok = false;
    // Surrounding spaces are ignored: " 2 " gives 2, while "2a" or an empty text gives 0.
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

bool IsOnFixedDisk(const QString& folder)
{
    // Anything other than an absolute path starting with a slash fails without asking the drive
    // service, and so does a missing service.
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder) || !folder.startsWith('/'))
        return false;
    auto* drives = platform::Platform().drives;
    return drives && drives->KindOf(folder) == platform::DriveKind::Fixed;
}

bool ActivateWindowByTitle(const QString& title)
{
    QWidget* found = nullptr;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows) {
        // An exact title wins over a prefix match; among equal matches, the first visible window
        // in the list is taken.
        if (w->isVisible() && w->windowTitle() == title) {
            found = w;
            break;
        }
    }
    if (!found) {
        for (QWidget* w : windows) {
            if (w->isVisible() && w->windowTitle().startsWith(title)) {
                found = w;
                break;
            }
        }
    }
    if (!found)
        return false;
    if (found->isMinimized())
        found->showNormal();
    found->raise();
    found->activateWindow();
    return true;
}

} // namespace vx
