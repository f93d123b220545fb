#pragma once
#include "platform/Platform.h"
#include "platform/fake/FakeClipboard.h"
#include "platform/fake/FakeCodecList.h"
#include "platform/fake/FakeDiskSpace.h"
#include "platform/fake/FakeDriveInfo.h"
#include "platform/fake/FakeEventPump.h"
#include "platform/fake/FakeFileSearch.h"
#include "platform/fake/FakeInstanceGuard.h"
#include "platform/fake/FakeKeyboard.h"
#include "platform/fake/FakeMciDevice.h"
#include "platform/fake/FakeMd5Digest.h"
#include "platform/fake/FakeMessageBox.h"
#include "platform/fake/FakeScreen.h"
#include "platform/fake/FakeSettings.h"
#include "platform/fake/FakeShell.h"
#include "platform/fake/FakeTickClock.h"
#include "platform/fake/FakeWaveOutput.h"

#include <memory>

namespace vx::platform {

// Every service as a fake, installed for the life of the object. A test may replace single members
// of `services` (then call Install again) to mix in a real implementation.
class FakePlatform {
public:
    FakePlatform() : events(clock), waveOut(clock)
    {
        services.messageBox = &messageBox;
        services.clock = &clock;
        services.md5 = &md5;
        services.diskSpace = &diskSpace;
        services.fileSearch = &fileSearch;
        services.settings = &settings;
        services.keyboard = &keyboard;
        services.shell = &shell;
        services.clipboard = &clipboard;
        services.screen = &screen;
        services.instance = &instance;
        services.drives = &drives;
        services.waveOut = &waveOut;
        services.mci = &mci;
        services.codecs = &codecs;
        services.events = &events;
        Install();
    }
    void Install()
    {
        scope_.reset(); // restore first, so the new scope saves the services from before the fakes
        scope_ = std::make_unique<ScopedServices>(services);
    }

    FakeMessageBox messageBox;
    FakeTickClock clock;
    FakeEventPump events;
    FakeMd5Digest md5;
    FakeDiskSpace diskSpace;
    FakeFileSearch fileSearch;
    FakeSettings settings;
    FakeKeyboard keyboard;
    FakeShell shell;
    FakeClipboard clipboard;
    FakeScreen screen;
    FakeInstanceGuard instance;
    FakeDriveInfo drives;
    FakeWaveOutput waveOut;
    FakeMciDevice mci;
    FakeCodecList codecs;
    Services services;

private:
    std::unique_ptr<ScopedServices> scope_;
};

} // namespace vx::platform
