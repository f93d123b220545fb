/*
 * Stands in for the single-instance guard. Acquire succeeds unless `otherCopyRunning` is set, and
 * each call records its name for later checks. Activation requests are appended as
 * "name|windowTitle". The handler given to ListenForActivation is kept, so a test can call it as
 * if another copy had asked.
 */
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
    bool Unguarded() const override { return unguarded; }
    bool OtherCopyAnswers(const QString& name) override
    {
        askedAnswers = name;
        return otherCopyAnswers;
    }
    void ActivateRunningCopy(const QString& name, const QString& windowTitle) override
    {
        activated << name + '|' + windowTitle;
    }
    void ListenForActivation(const QString& name, ActivationHandler onRequest) override
    {
        listening = name;
        onActivationRequest = std::move(onRequest);
    }
    bool otherCopyRunning = false;
    bool unguarded = false;
    bool otherCopyAnswers = false;
    QString askedAnswers;
    QString acquiredName;
    QString listening;
    ActivationHandler onActivationRequest;
    QStringList activated;
};

} // namespace vx::platform
