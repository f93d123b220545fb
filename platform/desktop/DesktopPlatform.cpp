#include "DesktopPlatform.h"

#include "DesktopBasics.h"
#include "DesktopMessageBox.h"

namespace vx::platform {

struct DesktopPlatform::Parts {
    DesktopMessageBox messageBox;
    DesktopTickClock clock;
    DesktopMd5Digest md5;
    DesktopDiskSpace diskSpace;
    DesktopFileSearch fileSearch;
    DesktopEventPump events;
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
}

DesktopPlatform::~DesktopPlatform()
{
    Platform() = Services{};
}

} // namespace vx::platform
