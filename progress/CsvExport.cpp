/*
 * Turns answer records into CSV bytes and saves them. Format writes Header() and then one line per
 * record through AppendLine, which joins fields run through Field. Write saves what Format returns
 * through QSaveFile, which replaces the target only on commit.
 */
#include "progress/CsvExport.h"

#include <QSaveFile>

#include <string_view>

namespace vx {

namespace {

// A spreadsheet takes a cell that begins with one of these for a formula (a tab or CR to pass one through):
// such a field is written with an apostrophe first, which the spreadsheet shows as text.
bool LooksLikeFormula(const QString& text)
{
    static constexpr char16_t kFormulaStarts[] = u"=+-@\t\r";
    return !text.isEmpty() &&
           std::u16string_view(kFormulaStarts).find(text.front().unicode()) != std::u16string_view::npos;
}

QByteArray Field(const QString& text)
{
    // The apostrophe goes on before quoting, so "=SUM(A1)" becomes '=SUM(A1), and "-3,2" becomes
    // "'-3,2" wrapped in quotes because of its comma.
    QByteArray bytes = LooksLikeFormula(text) ? "'" + text.toUtf8() : text.toUtf8();
    if (bytes.contains(',') || bytes.contains('"') || bytes.contains('\n') || bytes.contains('\r')) {
        // Quotes are doubled before the field is wrapped, so a"b is written as "a""b".
        bytes.replace("\"", "\"\"");
        bytes = '"' + bytes + '"';
    }
    return bytes;
}

void AppendLine(QByteArray& out, const QStringList& fields)
{
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += ',';
        out += Field(fields[i]);
    }
    out += "\r\n";
}

} // namespace

QStringList CsvExport::Header()
{
    return {QStringLiteral("time"),  QStringLiteral("unit"), QStringLiteral("card"),    QStringLiteral("word"),
            QStringLiteral("stage"), QStringLiteral("kind"), QStringLiteral("verdict"), QStringLiteral("response_ms")};
}

QByteArray CsvExport::Format(const std::vector<AnswerRecord>& answers)
{
    QByteArray out;
    // About 80 bytes a row plus the header is only a capacity hint; longer rows still grow the
    // array.
    out.reserve(static_cast<qsizetype>(answers.size()) * 80 + 80);
    AppendLine(out, Header());
    for (const AnswerRecord& a : answers) {
        // The card is kept 0-based but written 1-based (card 0 reads 1). The stage is written as
        // its enum number, and the kind and verdict as their fixed names.
        AppendLine(out, {IsoTime(a.time), QString::number(a.unit), QString::number(a.card + 1), a.word,
                         QString::number(static_cast<int>(a.stage)), KindName(a.kind), VerdictName(a.verdict),
                         QString::number(a.responseMs)});
    }
    return out;
}

bool CsvExport::Write(const std::vector<AnswerRecord>& answers, const QString& path, QString* error)
{
    QSaveFile file(path);
    const QByteArray bytes = Format(answers);
    // A short write counts as a failure too. Without commit the temporary file is dropped, and the
    // reason comes from QSaveFile.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace vx
