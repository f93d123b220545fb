#pragma once
#include <QString>
#include <functional>

namespace vx::platform {

// A per-user named lock that the system frees when the process dies, and the way to bring the
// running copy's window forward.
class InstanceGuard {
public:
    virtual ~InstanceGuard() = default;
    // True when this process now holds the lock; false when another live process holds it.
    virtual bool Acquire(const QString& name) = 0;
    // True when Acquire let this copy run although no lock could be had anywhere: another copy may be running.
    virtual bool Unguarded() const = 0;
    // True when a running copy answers on the activation channel of `name` (a second guard behind the lock).
    virtual bool OtherCopyAnswers(const QString& name) = 0;
    // Asks the copy that holds the lock to bring its window with this title to the front. Does not wait.
    virtual void ActivateRunningCopy(const QString& name, const QString& windowTitle) = 0;
    // Called by the first copy: from now on, each activation request that arrives (while window events are
    // processed) calls `onRequest` with the window title that the other copy asked for.
    using ActivationHandler = std::function<void(const QString& windowTitle)>;
    virtual void ListenForActivation(const QString& name, ActivationHandler onRequest) = 0;
};

} // namespace vx::platform
