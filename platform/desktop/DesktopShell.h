#pragma once
#include "platform/ShellOpener.h"

namespace vx::platform {

// Opens targets through Qt's desktop services and the desktop's opener, xdg-open, which gets the target as
// one argument of its own: no shell ever reads it. Both ways take only http, https and mailto addresses
// and local documents that exist.
class DesktopShell : public ShellOpener {
public:
    int UtilityVersion() override;
    bool Browse(const QString& target) override;
    bool Open(const QString& target) override;
};

} // namespace vx::platform
