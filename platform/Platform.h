#pragma once
// The services of the operating system that the program uses, one narrow interface each.
// The program installs the desktop implementations at start; tests install fakes (platform/fake).

namespace vx::platform {

class MessageBoxService;
class TickClock;
class Md5Digest;
class DiskSpaceProbe;
class FileSearch;
class SettingsBackend;
class KeyboardLayouts;
class ShellOpener;
class ClipboardService;
class ScreenMetrics;
class InstanceGuard;
class DriveInfo;
class WaveOutput;
class MciDevice;
class CodecList;
class EventPump;

struct Services {
    MessageBoxService* messageBox = nullptr;
    TickClock* clock = nullptr;
    Md5Digest* md5 = nullptr;
    DiskSpaceProbe* diskSpace = nullptr;
    FileSearch* fileSearch = nullptr;
    SettingsBackend* settings = nullptr;
    KeyboardLayouts* keyboard = nullptr;
    ShellOpener* shell = nullptr;
    ClipboardService* clipboard = nullptr;
    ScreenMetrics* screen = nullptr;
    InstanceGuard* instance = nullptr;
    DriveInfo* drives = nullptr;
    WaveOutput* waveOut = nullptr;
    MciDevice* mci = nullptr;
    CodecList* codecs = nullptr;
    EventPump* events = nullptr;
};

// The services in force. Every member is set by whoever starts the program or the test.
Services& Platform();

// Replaces the services in force for the life of the object, then restores the previous ones.
class ScopedServices {
public:
    explicit ScopedServices(const Services& services);
    ~ScopedServices();
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

private:
    Services previous_;
};

} // namespace vx::platform
