#pragma once
#include "platform/InstanceGuard.h"

#include <QStringList>

namespace vx::platform {

class FakeInstanceGuard : public InstanceGuard {
public:
    bool Acquire(const QString& name) override
    {
        acquiredName = name;
        return !otherCopyRunning;
    }
    void ActivateRunningCopy(const QString& name, const QString& windowTitle) override
    {
        activated << name + '|' + windowTitle;
    }
    void ListenForActivation(const QString& name) override { listening = name; }
    bool otherCopyRunning = false;
    QString acquiredName;
    QString listening;
    QStringList activated;
};

} // namespace vx::platform
