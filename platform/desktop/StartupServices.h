#pragma once
// The services the start-up checks use: the screen, the single-instance guard and the drive kinds.
#include "DesktopDriveInfo.h"
#include "DesktopScreen.h"
#include "LocalInstanceGuard.h"
#include "platform/Platform.h"

namespace vx::platform {

struct StartupServices {
    DesktopScreen screen;
    LocalInstanceGuard instance;
    DesktopDriveInfo drives;

    void Install(Services& services)
    {
        services.screen = &screen;
        services.instance = &instance;
        services.drives = &drives;
    }
};

} // namespace vx::platform
