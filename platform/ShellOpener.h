#pragma once
#include <QString>

namespace vx::platform {

// Opening documents and web addresses for the learner.
class ShellOpener {
public:
    virtual ~ShellOpener() = default;
    // Major version of the desktop's opener; 0 when there is none.
    virtual int UtilityVersion() = 0;
    // Shows a web address or document in the browser. False when that failed.
    virtual bool Browse(const QString& target) = 0;
    // Opens a document with its associated program, or an address in the default browser.
    virtual bool Open(const QString& target) = 0;
};

} // namespace vx::platform
