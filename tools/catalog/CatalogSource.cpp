/*
 * Reads the catalog source and the build settings for the catalog tool and checks them, collecting
 * every problem as a compiler-style error or warning line instead of stopping at the first. Parse
 * fills the message, short-name and fixed-name tables; ParseSettings fills the keys, the salt and
 * the fixed-name values given at build time. Check then validates what both have gathered and
 * merges the settings' fixed names into the table, so it belongs after both parsers and after
 * Parse has set the file name its lines report.
 */
#include "CatalogSource.h"

#include "text/Cp1251.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <limits>

namespace vx::catalog {
namespace {

// Group 1 is the kind, 2 the code (the name for const), 3 the optional name and 4 the optional
// text after "| "; the first fields cannot hold a space or "|". "msg 1940 RoundOver | Well done"
// gives msg, 1940, RoundOver and "Well done".
const QRegularExpression kLine(QStringLiteral(R"(^(msg|short|const) ([^ |]+)(?: ([^ |]+))? \|(?: (.*))?$)"));
const QRegularExpression kIdentifier(QStringLiteral("^[A-Za-z][A-Za-z0-9]*$"));

// A decimal code without sign or spaces that fits 32 bits.
bool ReadCode(const QString& text, int& code)
{
    // Ten digits at most, so the 64-bit sum cannot overflow before the range check; 4294967295
    // passes the length test and fails the 32-bit limit.
    if (text.isEmpty() || text.size() > 10)
        return false;
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c.unicode() - u'0');
    }
    if (value > std::numeric_limits<std::int32_t>::max())
        return false;
    code = static_cast<int>(value);
    return true;
}

bool IsPrintableAscii(const QByteArray& key)
{
    // Space to tilde; Check applies this to the catalog key, the salt and every per-name key.
    return std::all_of(key.begin(), key.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

QList<QByteArray> SplitLines(const QByteArray& bytes)
{
    // A final line end leaves one empty piece, dropped so it is not counted as a line; the CR of
    // CR LF is removed, but a lone CR does not split.
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    return lines;
}

} // namespace

const QStringList& CatalogSource::RequiredFixedNames()
{
    static const QStringList names{"UnitFilePrefix", "UnitFileExtension", "SoundHelpDocument",
                                   "DumpSwitch",     "DumpFileName",      "OverrideFileName"};
    return names;
}

bool CatalogSource::IsPlainShortName(int code)
{
    // Short names with these codes are skipped by the key checks in Check.
    return code == 10 || code == 20 || code == 30 || code == 50;
}

int CatalogSource::PlaceholderCount(const QString& text)
{
    // Counts whether %1 and %2 appear, not how often: "%1 and %1" gives 1.
    return (text.contains(u"%1") ? 1 : 0) + (text.contains(u"%2") ? 1 : 0);
}

void CatalogSource::Error(int line, const QString& message)
{
    // Gives lines such as "catalog.ru.txt:12: error: empty text".
    errors_ << QStringLiteral("%1:%2: error: %3").arg(fileName_).arg(line).arg(message);
}

void CatalogSource::SettingsError(const QString& message)
{
    errors_ << QStringLiteral("%1: error: %2").arg(settingsFileName_, message);
}

bool CatalogSource::ToAnsi(const QString& text, int line, QByteArray& ansi)
{
    for (const QChar c : text) {
        if (AnsiByteOf(c) < 0) {
            // The code point is shown as four upper-case hex digits, so code 0x3b1 appears as
            // U+03B1.
            const QString hex = QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0');
            Error(line, QStringLiteral("character '%1' (U+%2) is not in Windows-1251").arg(c).arg(hex));
            return false;
        }
    }
    // Reached only when every character has a byte, so the conversion loses nothing.
    ansi = UnicodeToAnsi(text);
    return true;
}

void CatalogSource::Parse(const QByteArray& utf8, const QString& fileName)
{
    fileName_ = fileName;
    QByteArray bytes = utf8;
    // A UTF-8 byte order mark is removed so it cannot spoil the first line's match.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const QList<QByteArray> lines = SplitLines(bytes);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i + 1);
        // A fresh decoder per line keeps a bad byte from carrying into the next line; numbers
        // count every line, blank and comment lines included.
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString line = decoder(lines[i]);
        if (decoder.hasError()) {
            Error(number, QStringLiteral("the line is not valid UTF-8"));
            continue;
        }
        // Only a "#" in the first column makes a comment; an indented "#" line goes on to the
        // pattern and fails it.
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        const QRegularExpressionMatch m = kLine.match(line);
        if (!m.hasMatch()) {
            Error(number, QStringLiteral("malformed line; expected 'msg CODE NAME | TEXT', 'short CODE NAME | TEXT' "
                                         "or 'const NAME | TEXT'"));
            continue;
        }
        const QString kind = m.captured(1);
        const QString id = m.captured(2);
        const QString name = m.captured(3);
        const QString text = m.captured(4);
        // A missing text and an empty one after "| " are both rejected.
        if (text.isEmpty()) {
            Error(number, QStringLiteral("empty text"));
            continue;
        }
        SourceEntry entry;
        entry.line = number;
        // The text is converted before the kind's own checks, so a character problem is reported
        // even on a line that would fail later.
        if (!ToAnsi(text, number, entry.text))
            continue;
        if (kind == u"const") {
            if (!name.isEmpty()) {
                Error(number, QStringLiteral("a fixed name has no code; expected 'const NAME | TEXT'"));
                continue;
            }
            if (!kIdentifier.match(id).hasMatch()) {
                Error(number, QStringLiteral("'%1' is not a name").arg(id));
                continue;
            }
            // The first definition stays; a later duplicate is reported with the first one's line.
            if (const auto it = fixedNames_.find(id); it != fixedNames_.end()) {
                Error(number, QStringLiteral("duplicate name %1 (first on line %2)").arg(id).arg(it->second.line));
                continue;
            }
            fixedNames_[id] = entry;
            continue;
        }
        int code = 0;
        if (!ReadCode(id, code)) {
            Error(number, QStringLiteral("'%1' is not a code (a decimal number of 32 bits)").arg(id));
            continue;
        }
        // The code names the entry: the generated enumerations carry the names, so code that names an entry
        // the catalog lacks does not compile.
        if (!kIdentifier.match(name).hasMatch()) {
            Error(number, name.isEmpty() ? QStringLiteral("%1 %2 has no name").arg(kind).arg(code)
                                         : QStringLiteral("'%1' is not a name").arg(name));
            continue;
        }
        // msg and short follow the same rules but keep separate tables, so one code may appear
        // once as each kind.
        auto& table = kind == u"msg" ? messages_ : shortNames_;
        if (const auto it = table.find(code); it != table.end()) {
            Error(number,
                  QStringLiteral("duplicate %1 code %2 (first on line %3)").arg(kind).arg(code).arg(it->second.line));
            continue;
        }
        // Names must also be unique within a table; the table is keyed by code, so this is a
        // linear search.
        const auto sameName =
            std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.second.name == name; });
        if (sameName != table.end()) {
            Error(number,
                  QStringLiteral("duplicate %1 name %2 (first on line %3)").arg(kind, name).arg(sameName->second.line));
            continue;
        }
        if (kind == u"msg") {
            // Arguments fill %1 first: a lone %2 would take the message's only argument into the wrong place.
            if (text.contains(u"%2") && !text.contains(u"%1")) {
                Error(number,
                      QStringLiteral("message ") + QString::number(code) + QStringLiteral(" has %2 without %1"));
                continue;
            }
            // The number of distinct placeholders, 0 to 2.
            entry.placeholders = PlaceholderCount(text);
        }
        entry.name = name;
        // Only lines that pass every check reach the table.
        table[code] = entry;
    }
}

void CatalogSource::ParseSettings(const QByteArray& utf8, const QString& fileName)
{
    settingsFileName_ = fileName;
    // Setting names mapped to the fixed names they define.
    static const std::map<QString, QString> kFixedSettings{{"dump-switch", "DumpSwitch"},
                                                           {"dump-file-name", "DumpFileName"},
                                                           {"override-file-name", "OverrideFileName"}};
    for (const QByteArray& raw : SplitLines(utf8)) {
        const qsizetype eq = raw.indexOf('=');
        // Lines without "=" are skipped silently; the name ends at the first "=", so a value may
        // itself contain "=".
        if (raw.isEmpty() || eq < 0)
            continue;
        const QString name = QString::fromUtf8(raw.left(eq));
        const QByteArray value = raw.mid(eq + 1);
        if (name == u"catalog-key") {
            // Kept as raw bytes; their length and characters are checked in Check.
            settings_.catalogKey = value;
        } else if (name == u"salt") {
            settings_.salt = value;
        } else if (name == u"short-name-keys" || name == u"const-keys") {
            // The value is a ";"-separated list of NAME=KEY pairs such as "1010=ab;1020=cd"; blank
            // pairs are skipped, and one that starts with "=" or has none is an error.
            for (const QByteArray& pair : value.split(';')) {
                const qsizetype at = pair.indexOf('=');
                if (pair.trimmed().isEmpty())
                    continue;
                if (at <= 0) {
                    SettingsError(QStringLiteral("'%1' in %2 is not NAME=KEY").arg(QString::fromUtf8(pair), name));
                    continue;
                }
                const QString id = QString::fromUtf8(pair.left(at));
                const QByteArray key = pair.mid(at + 1);
                if (name == u"const-keys") {
                    // Stored by name without checking it; a later pair for the same name replaces
                    // the earlier one.
                    settings_.fixedNameKeys[id] = key;
                    continue;
                }
                int code = 0;
                if (!ReadCode(id, code))
                    SettingsError(QStringLiteral("'%1' in %2 is not a code").arg(id, name));
                else
                    settings_.shortNameKeys[code] = key;
            }
        } else if (const auto it = kFixedSettings.find(name); it != kFixedSettings.end()) {
            const QString text = QString::fromUtf8(value);
            bool ok = false;
            // The value must convert wholly to Windows-1251 and be non-empty; otherwise the fixed
            // name stays unset and Check may also report it missing.
            const QByteArray ansi = UnicodeToAnsi(text, &ok);
            if (!ok || text.isEmpty())
                SettingsError(QStringLiteral("%1 must be a non-empty Windows-1251 text").arg(name));
            else
                settings_.fixedNames[it->second] = ansi;
        }
    }
}

void CatalogSource::Check(bool allowMissing)
{
    // With allowMissing, absent required entries become warnings; every other problem stays an
    // error.
    const auto missing = [&](const QString& message) {
        if (allowMissing)
            warnings_ << QStringLiteral("%1: warning: %2").arg(fileName_, message);
        else
            errors_ << QStringLiteral("%1: error: %2").arg(fileName_, message);
    };
    // Messages the catalog itself relies on, whatever the code names.
    for (const int code : {0, 1940, 10000})
        if (!messages_.contains(code))
            missing(QStringLiteral("message %1 is missing").arg(code));

    if (const auto zero = messages_.find(0); zero != messages_.end()) {
        int value = 0;
        // fromLatin1 maps the stored bytes one to one; the text must be bare digits, so "3" passes
        // while " 3" or "-3" fail.
        if (!ReadCode(QString::fromLatin1(zero->second.text), value))
            Error(zero->second.line, QStringLiteral("message 0 must be a whole number (the translation index)"));
    }
    const auto a = messages_.find(1010);
    const auto b = messages_.find(1200);
    // Compared as Windows-1251 bytes, so the two texts must match exactly.
    if (a != messages_.end() && b != messages_.end() && a->second.text != b->second.text)
        Error(
            b->second.line,
            QStringLiteral("messages 1010 and 1200 must hold the same text (1010 is on line %1)").arg(a->second.line));

    // Exactly 8 characters each; a setting never given is empty and fails as well.
    if (settings_.catalogKey.size() != 8 || !IsPrintableAscii(settings_.catalogKey))
        SettingsError(QStringLiteral("the catalog key must be 8 printable ASCII characters"));
    if (settings_.salt.size() != 8 || !IsPrintableAscii(settings_.salt))
        SettingsError(QStringLiteral("the override salt must be 8 printable ASCII characters"));

    for (const auto& [code, entry] : shortNames_) {
        // Codes 10, 20, 30 and 50 need no key.
        if (IsPlainShortName(code))
            continue;
        const auto key = settings_.shortNameKeys.find(code);
        if (key == settings_.shortNameKeys.end())
            Error(entry.line, QStringLiteral("short name %1 has no key in VOXTERA_SHORT_NAME_KEYS").arg(code));
        else if (key->second.size() < 2 || key->second.size() > 7 || !IsPrintableAscii(key->second))
            Error(entry.line,
                  QStringLiteral("the key of short name %1 must be 2 to 7 printable ASCII characters").arg(code));
    }

    for (const auto& [name, text] : settings_.fixedNames) {
        if (const auto it = fixedNames_.find(name); it != fixedNames_.end())
            Error(it->second.line, QStringLiteral("%1 is a build setting; it cannot be set here").arg(name));
        else
            fixedNames_[name] = SourceEntry{text, 0, {}};
    }
    // Runs after the merge, so a required name given only in the settings counts as present.
    for (const QString& name : RequiredFixedNames())
        if (!fixedNames_.contains(name))
            missing(QStringLiteral("fixed name %1 is missing").arg(name));
    for (const auto& [name, entry] : fixedNames_) {
        const auto key = settings_.fixedNameKeys.find(name);
        const QString where = entry.line > 0 ? QString() : QStringLiteral(" (a build setting)");
        // Every fixed name needs a non-empty printable key, wherever it came from.
        if (key == settings_.fixedNameKeys.end() || key->second.isEmpty() || !IsPrintableAscii(key->second)) {
            const QString message =
                QStringLiteral("fixed name %1%2 has no printable ASCII key in VOXTERA_CONST_KEYS").arg(name, where);
            // Reported at the catalog line when there is one, otherwise against the settings file.
            if (entry.line > 0)
                Error(entry.line, message);
            else
                SettingsError(message);
        }
    }
}

} // namespace vx::catalog
