#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace vx::platform {

// String values under a key path of the current user's settings (the registry's HKEY_CURRENT_USER).
// Values are bytes in the ANSI code page.
class SettingsBackend {
public:
    virtual ~SettingsBackend() = default;
    virtual std::optional<QByteArray> Read(const QString& keyPath, const QString& valueName) = 0;
    // `flush`: return only when the value is on disk.
    virtual bool Write(const QString& keyPath, const QString& valueName, const QByteArray& value, bool flush) = 0;
};

} // namespace vx::platform
