#pragma once
// The catalog source (catalog.ru.txt) and the build settings, read and checked for the table
// generator. Every problem is reported as "file:line: error: ..." so the build log points at it.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace vx::catalog {

struct SourceEntry {
    QByteArray text; // Windows-1251
    int line = 0; // 0 for values from the build settings
    QString name; // of a message or short name: its name in code
    int placeholders = 0; // of a message: how many arguments its text takes (%1, %2)
};

struct Settings {
    QByteArray catalogKey;
    std::map<int, QByteArray> shortNameKeys;
    std::map<QString, QByteArray> fixedNameKeys;
    QByteArray salt;
    // Fixed names that come from the build settings rather than the source (dump switch, file names).
    std::map<QString, QByteArray> fixedNames;
};

class CatalogSource {
public:
    // Reads the source file; the file name is used in messages only.
    void Parse(const QByteArray& utf8, const QString& fileName);
    // Reads the settings file written by CMake: "name=value" lines.
    void ParseSettings(const QByteArray& utf8, const QString& fileName);
    // Cross-checks the whole: the messages the catalog itself needs, the fixed names, the keys, the rules
    // of messages 0, 1010 and 1200. With `allowMissing`, absent entries are warnings instead of errors.
    // Entries the program names are checked by the compiler through the generated enumerations.
    void Check(bool allowMissing);

    const std::map<int, SourceEntry>& Messages() const { return messages_; }
    const std::map<int, SourceEntry>& ShortNames() const { return shortNames_; }
    const std::map<QString, SourceEntry>& FixedNames() const { return fixedNames_; }
    const Settings& BuildSettings() const { return settings_; }
    const QStringList& Errors() const { return errors_; }
    const QStringList& Warnings() const { return warnings_; }

    // The fixed names the program asks for; short names stored without a cipher.
    static const QStringList& RequiredFixedNames();
    static bool IsPlainShortName(int code);
    // The distinct placeholders of a message text, as the formatting replaces them: "%1" and "%2" wherever
    // they stand. The typed accessor of the message takes this many arguments.
    static int PlaceholderCount(const QString& text);

private:
    void Error(int line, const QString& message);
    void SettingsError(const QString& message);
    bool ToAnsi(const QString& text, int line, QByteArray& ansi);

    QString fileName_;
    QString settingsFileName_;
    std::map<int, SourceEntry> messages_;
    std::map<int, SourceEntry> shortNames_;
    std::map<QString, SourceEntry> fixedNames_;
    Settings settings_;
    QStringList errors_;
    QStringList warnings_;
};

} // namespace vx::catalog
