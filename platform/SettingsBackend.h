#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace vx::platform {

// String values under a key path of the current user's settings (the registry's HKEY_CURRENT_USER).
// Values are bytes in the ANSI code page, of any length and content. A store that cannot reach its disk
// keeps working in memory for the run.
class SettingsBackend {
public:
    virtual ~SettingsBackend() = default;
    // Nothing when the key or the value is missing (or the store could not be read).
    virtual std::optional<QByteArray> Read(const QString& keyPath, const QString& valueName) = 0;
    // Creates missing keys. `flush`: return only when the value is on disk. False when the value could not
    // be stored durably (it is still read back for the rest of the run).
    virtual bool Write(const QString& keyPath, const QString& valueName, const QByteArray& value, bool flush) = 0;
};

} // namespace vx::platform
