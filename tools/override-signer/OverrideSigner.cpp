/*
 * Signs and verifies translators' override files, which hold Windows-1251 text. Sign refuses bytes
 * that look like UTF-8 and decodes the rest with AnsiToUnicode. It drops trailing blank lines and
 * an old check line, rebuilds the body with CR LF after every line, and appends CheckValue of that
 * body. Verify splits the decoded text with OverrideTexts::SplitCheck and collects warnings before
 * it compares the check. Both paths hash through the same CheckValue, so a file Sign writes passes
 * Verify with the same salt.
 */
#include "OverrideSigner.h"

#include "text/Cp1251.h"
#include "text/OverrideTexts.h"

#include <QCryptographicHash>
#include <QStringDecoder>

#include <algorithm>

namespace vx {
namespace {

// Accepts exactly 32 hexadecimal digits in either case; a line with a surrounding space fails.
bool IsCheckLine(QStringView line)
{
    return line.size() == 32 && std::all_of(line.begin(), line.end(), [](QChar c) {
               return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
           });
}

// Non-ASCII bytes that form valid UTF-8 are almost never Windows-1251 Russian text.
bool LooksLikeUtf8(const QByteArray& bytes)
{
    // Pure ASCII reads the same in UTF-8 and Windows-1251, so it never triggers the UTF-8 advice.
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString ignored = decoder(bytes);
    // The decoded text is thrown away; only whether the decoder met an invalid sequence matters.
    return !decoder.hasError();
}

// Entry lines the program will skip, by line number.
QStringList SkippedLines(QStringView body)
{
    QStringList warnings;
    // Counts every line, blank ones too, so the reported numbers stay in step with the file's
    // lines.
    int number = 0;
    OverrideTexts::ForEachLine(body, [&](QStringView line) {
        ++number;
        std::int32_t code = 0;
        QStringView text;
        // Blank or whitespace-only lines are not reported; only non-blank lines that ReadLine
        // rejects are.
        if (!line.trimmed().isEmpty() && !OverrideTexts::ReadLine(line, code, text))
            warnings << QStringLiteral("line %1 is not an entry \"[CODE]{TEXT}\" and will be skipped").arg(number);
    });
    return warnings;
}

int CountEntries(QStringView body)
{
    int count = 0;
    OverrideTexts::ForEachLine(body, [&](QStringView line) {
        std::int32_t code = 0;
        QStringView text;
        count += OverrideTexts::ReadLine(line, code, text) ? 1 : 0;
    });
    return count;
}

// Sign treats this as an error, and Verify only adds it as a warning.
const QString kUtf8Advice = QStringLiteral(
    "the file is saved as UTF-8; save it in the Windows-1251 (Cyrillic) encoding, as the dump was written");

} // namespace

QString OverrideSigner::CheckValue(QStringView body, QStringView salt)
{
    // toHex gives lower-case digits, and toUpper turns them to upper case; fromLatin1 is enough
    // because hex digits are ASCII.
    return QString::fromLatin1(
        QCryptographicHash::hash(OverrideTexts::CheckInput(body, salt), QCryptographicHash::Md5).toHex().toUpper());
}

// signedBytes is written only on success, so a refused file leaves the caller's buffer as it was.
OverrideSigner::Result OverrideSigner::Sign(const QByteArray& bytes, QStringView salt, QByteArray& signedBytes)
{
    Result result;
    if (LooksLikeUtf8(bytes)) {
        result.message = kUtf8Advice;
        return result;
    }
    QStringList lines;
    OverrideTexts::ForEachLine(AnsiToUnicode(bytes), [&](QStringView line) { lines << line.toString(); });
    // Trailing blank lines go first, so a check line followed by empty lines is still found and
    // replaced.
    while (!lines.isEmpty() && lines.back().trimmed().isEmpty())
        lines.removeLast();
    if (!lines.isEmpty() && IsCheckLine(lines.back()))
        lines.removeLast();
    QString body;
    for (const QString& line : lines)
        body += line + QStringLiteral("\r\n");
    const int entries = CountEntries(body);
    if (entries == 0) {
        result.message = QStringLiteral("the file holds no entry line \"[CODE]{TEXT}\"; nothing to sign");
        return result;
    }
    // The hash covers exactly the body that is written, and the check line follows with its own CR
    // LF.
    signedBytes = UnicodeToAnsi(body + CheckValue(body, salt) + QStringLiteral("\r\n"));
    result.ok = true;
    // The warnings come from the body, the signed file's leading lines, so their numbers match the
    // written file.
    result.warnings = SkippedLines(body);
    result.message = QStringLiteral("signed: %1 entries").arg(entries);
    return result;
}

OverrideSigner::Result OverrideSigner::Verify(const QByteArray& bytes, QStringView salt)
{
    Result result;
    const QString text = AnsiToUnicode(bytes);
    QStringView body;
    QStringView check;
    // A failed split ends the check at once, before any warning is gathered.
    if (!OverrideTexts::SplitCheck(text, body, check)) {
        result.message = QStringLiteral("the file has 20 characters or fewer; the program ignores it");
        return result;
    }
    // Unlike Sign, a UTF-8 file only warns here, so the translator still learns whether the check
    // matches.
    if (LooksLikeUtf8(bytes))
        result.warnings << kUtf8Advice;
    result.warnings << SkippedLines(body);
    // The file must end in CR LF and its last line must be 32 hex digits; either fault alone
    // fails.
    if (!text.endsWith(QStringLiteral("\r\n")) || !IsCheckLine(check)) {
        result.message = QStringLiteral("the last line is not a check line of 32 hexadecimal digits ending in CR LF; "
                                        "sign the file");
        return result;
    }
    // The stored check is upper-cased first, so a line of lower-case digits still matches.
    if (CheckValue(body, salt) != check.toString().toUpper()) {
        result.message = QStringLiteral("the check line does not match the file; the program will report the file "
                                        "and ignore it. Sign the file again");
        return result;
    }
    result.ok = true;
    result.message = QStringLiteral("valid: %1 entries").arg(CountEntries(body));
    return result;
}

} // namespace vx
