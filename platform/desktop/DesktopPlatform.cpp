/*
 * Builds every desktop service in one heap-allocated Parts block and points the shared Services
 * table from Platform() at them for this object's lifetime. Most services get one pointer each;
 * audio and startup install themselves into the table.
 */
#include "DesktopPlatform.h"

#include "DesktopBasics.h"
#include "DesktopClipboard.h"
#include "DesktopMessageBox.h"
#include "DesktopSettings.h"
#include "DesktopShell.h"
#include "SdlAudioServices.h"
#include "StartupServices.h"
#include "X11Keyboard.h"

namespace vx::platform {

struct DesktopPlatform::Parts {
    DesktopMessageBox messageBox;
    DesktopTickClock clock;
    DesktopMd5Digest md5;
    DesktopDiskSpace diskSpace;
    DesktopFileSearch fileSearch;
    DesktopEventPump events;
    DesktopSettings settings;
    X11Keyboard keyboard;
    DesktopShell shell;
    DesktopClipboard clipboard;
    SdlAudioServices audio;
    StartupServices startup;
    // Further services are added here, one member each, and set in the constructor below.
};

DesktopPlatform::DesktopPlatform() : parts_(std::make_unique<Parts>())
{
    Services& s = Platform();
    s.messageBox = &parts_->messageBox;
    s.clock = &parts_->clock;
    s.md5 = &parts_->md5;
    s.diskSpace = &parts_->diskSpace;
    s.fileSearch = &parts_->fileSearch;
    s.events = &parts_->events;
    s.settings = &parts_->settings;
    s.keyboard = &parts_->keyboard;
    s.shell = &parts_->shell;
    s.clipboard = &parts_->clipboard;
    // Install receives the table itself, so these two set their own entries.
    parts_->audio.Install(s);
    parts_->startup.Install(s);
}

DesktopPlatform::~DesktopPlatform()
{
    // Runs in the destructor body, before parts_ is freed, so the table never holds pointers to
    // destroyed services.
    Platform() = Services{};
}

} // namespace vx::platform
