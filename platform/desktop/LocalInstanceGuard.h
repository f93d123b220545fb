#pragma once
#include "platform/InstanceGuard.h"

#include <QString>
#include <memory>
#include <vector>

class QSocketNotifier;

namespace vx::platform {

// The single-instance lock as an flock on a file in the user's private runtime folder ($XDG_RUNTIME_DIR, else
// /tmp/voxtera-<uid>, made with mode 0700 and refused when it is not ours); the kernel drops the lock when the
// process dies, however it dies. Activation requests travel over a Unix socket beside it, which only the
// same user can reach. Plain sockets with the event loop's notifiers: no network library is loaded for it.
class LocalInstanceGuard : public InstanceGuard {
public:
    // `folder`: where the lock and the socket live; empty for the user's runtime folder.
    explicit LocalInstanceGuard(const QString& folder = QString());
    ~LocalInstanceGuard() override;
    LocalInstanceGuard(const LocalInstanceGuard&) = delete;
    LocalInstanceGuard& operator=(const LocalInstanceGuard&) = delete;

    bool Acquire(const QString& name) override;
    bool OtherCopyAnswers(const QString& name) override;
    void ActivateRunningCopy(const QString& name, const QString& windowTitle) override;
    void ListenForActivation(const QString& name, ActivationHandler onRequest) override;

    // The private folder, created when missing; empty when no safe folder can be had.
    QString Folder();

private:
    QString PathOf(const QString& name, const char* suffix);

    // Says once on standard error that the lock cannot be had, so that a second copy may run.
    void WarnUnguarded(const QString& why);

    QString folder_;
    int lockFd_ = -1;
    bool warned_ = false;
    class Request;
    void Accept();

    int listenFd_ = -1;
    QString socketPath_;
    std::unique_ptr<QSocketNotifier> listener_;
    std::vector<std::unique_ptr<Request>> requests_;
    ActivationHandler onRequest_;
};

} // namespace vx::platform
