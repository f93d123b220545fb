#pragma once
#include "platform/SettingsBackend.h"

#include <QMap>

namespace vx::platform {

// The settings as a file per user: $XDG_CONFIG_HOME/voxtera/settings.ini (else ~/.config/...). The file is
// read once; from then on memory is the truth and every write replaces the whole file atomically (a
// temporary file in the same folder, synced, renamed over the old one, the folder synced), so that a
// crash leaves the old or the new file, never a damaged one. A file that cannot be parsed counts as empty.
// When the folder cannot be written, values live in memory for the run and the old file stays as it was.
class DesktopSettings : public SettingsBackend {
public:
    DesktopSettings();
    explicit DesktopSettings(const QString& filePath);

    // The file of the current user, or empty when neither XDG_CONFIG_HOME nor HOME is usable.
    static QString DefaultFilePath();
    QString FilePath() const { return filePath_; }

    std::optional<QByteArray> Read(const QString& keyPath, const QString& valueName) override;
    bool Write(const QString& keyPath, const QString& valueName, const QByteArray& value, bool flush) override;

    // The file format, exposed for tests. Parse gives nothing for a damaged file.
    using Values = QMap<QByteArray, QMap<QByteArray, QByteArray>>;
    static QByteArray Serialize(const Values& values);
    static std::optional<Values> Parse(const QByteArray& text);

private:
    void LoadOnce();

    QString filePath_;
    bool loaded_ = false;
    Values values_;
};

} // namespace vx::platform
