#pragma once
#include "platform/InstanceGuard.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QSocketNotifier;

namespace vx::platform {

// The single-instance lock as an flock on a file in the user's private runtime folder ($XDG_RUNTIME_DIR), or,
// when the lock cannot be made there, in /tmp/voxtera-<uid> (made with mode 0700 and refused when it is not
// ours); the kernel drops the lock when the process dies, however it dies. Every copy tries the folders in the
// same order, so they meet at the same lock. Activation requests travel over a Unix socket beside it, which only the
// same user can reach. Plain sockets with the event loop's notifiers: no network library is loaded for it.
class LocalInstanceGuard : public InstanceGuard {
public:
    // `folder`: where the lock and the socket live; empty for the user's runtime folder, then the one in /tmp.
    explicit LocalInstanceGuard(const QString& folder = QString());
    // The folders to try, in order.
    explicit LocalInstanceGuard(QStringList folders);
    ~LocalInstanceGuard() override;
    LocalInstanceGuard(const LocalInstanceGuard&) = delete;
    LocalInstanceGuard& operator=(const LocalInstanceGuard&) = delete;

    bool Acquire(const QString& name) override;
    bool OtherCopyAnswers(const QString& name) override;
    void ActivateRunningCopy(const QString& name, const QString& windowTitle) override;
    void ListenForActivation(const QString& name, ActivationHandler onRequest) override;

    // The private folder in use, created when missing; empty when no safe folder can be had.
    QString Folder();
    // No lock could be had in any folder: this copy runs unguarded.
    bool Unguarded() const override { return unguarded_; }

private:
    QString PathOf(const QString& name, const char* suffix);

    // Says once on standard error that the lock cannot be had, so that a second copy may run.
    void WarnUnguarded(const QString& why);

    QStringList Candidates() const;

    QStringList folders_;
    QString folder_;
    int lockFd_ = -1;
    bool warned_ = false;
    bool unguarded_ = false;
    class Request;
    void Accept();

    int listenFd_ = -1;
    QString socketPath_;
    std::unique_ptr<QSocketNotifier> listener_;
    std::vector<std::unique_ptr<Request>> requests_;
    ActivationHandler onRequest_;
};

} // namespace vx::platform
