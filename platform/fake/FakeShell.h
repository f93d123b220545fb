/*
 * Records every Browse and Open target and answers with `browseWorks` or `openWorks`.
 * UtilityVersion reports `version`, which is 6 unless a test changes it.
 */
#pragma once
#include "platform/ShellOpener.h"

#include <QStringList>

namespace vx::platform {

class FakeShell : public ShellOpener {
public:
    int UtilityVersion() override { return version; }
    bool Browse(const QString& target) override
    {
        browsed << target;
        return browseWorks;
    }
    bool Open(const QString& target) override
    {
        opened << target;
        return openWorks;
    }
    int version = 6;
    bool browseWorks = true;
    bool openWorks = true;
    QStringList browsed;
    QStringList opened;
};

} // namespace vx::platform
