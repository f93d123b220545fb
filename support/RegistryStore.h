#pragma once
// The settings store: string values under a registry-style key of the current user, kept by the platform's
// settings backend. Texts are Windows-1251 on disk.
#include <QString>
#include <cstdint>

namespace vx {

enum class RegistryRoot : std::uint32_t {
    CurrentUser = 0x80000001u, // HKEY_CURRENT_USER: the only root with a store here
    LocalMachine = 0x80000002u, // never opens
};

// Values longer than this (with their terminating NUL) read as the default.
inline constexpr int kSettingBufferBytes = 20000;

// The program's key: short name 140, the application title, a backslash and "t": the key "t" under
// the program's own key.
QString SettingsKeyPath();

// The value's text up to its first NUL, or `defaultText` when the key or the value is missing or the value
// does not fit the buffer.
QString ReadSetting(RegistryRoot root, const QString& keyPath, const QString& valueName,
                    const QString& defaultText = QString());
// Failures are not reported.
void WriteSetting(RegistryRoot root, const QString& keyPath, const QString& valueName, const QString& text);

// The sound-test marker, value "e": "p", "r" or "d"; empty when missing.
QString ReadTestMarker();
// Returns once the marker is on disk; failures are ignored.
void WriteTestMarker(const QString& text);

} // namespace vx
