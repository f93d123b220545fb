#pragma once
#include "platform/Platform.h"

#include <memory>

namespace vx::platform {

// The desktop implementations of every service, owned for the run and installed on construction.
// Needs a QApplication.
class DesktopPlatform {
public:
    DesktopPlatform();
    ~DesktopPlatform();
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace vx::platform
