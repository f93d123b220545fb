/*
 * Checks that CsvExport writes RFC 4180 CSV that reads back into the same answers. ReadCsv, a
 * strict reader kept here, splits bytes into records, and FromFields turns one eight-field record
 * into an AnswerRecord. The format cases pin the header, quoting, CRLF line ends and the
 * apostrophe put before words a spreadsheet would evaluate. The round trip runs a generated
 * history through the store, CsvExport::Write and both helpers.
 */
#include "tests/progress/ProgressFixture.h"

#include "progress/CsvExport.h"
#include "progress/GeneratedHistory.h"

#include <QFile>

namespace vx::test {
namespace {

// An RFC 4180 reader of our own: records end with CRLF, quoted fields may hold commas, quotes (doubled) and
// line breaks. Returns nothing at the first violation.
std::optional<std::vector<QStringList>> ReadCsv(const QByteArray& bytes)
{
    std::vector<QStringList> records;
    QStringList record;
    QByteArray field;
    qsizetype i = 0;
    const qsizetype n = bytes.size();
    // quoted is true inside a quoted field. fieldStarted tells an empty field from no field, so a
    // final record without CRLF is still returned.
    bool quoted = false;
    bool fieldStarted = false;
    while (i < n) {
        const char c = bytes[i];
        if (quoted) {
            if (c == '"') {
                // A doubled quote inside quotes is one literal quote.
                if (i + 1 < n && bytes[i + 1] == '"') {
                    field += '"';
                    i += 2;
                    continue;
                }
                quoted = false;
                ++i;
                // After the closing quote, only a comma, a CR or the end of input may follow.
                if (i < n && bytes[i] != ',' && bytes[i] != '\r')
                    return std::nullopt; // text after a closing quote
                continue;
            }
            field += c;
            ++i;
            continue;
        }
        if (c == '"') {
            if (fieldStarted && !field.isEmpty())
                return std::nullopt; // a quote inside an unquoted field
            quoted = true;
            fieldStarted = true;
            ++i;
        } else if (c == ',') {
            record << QString::fromUtf8(field);
            field.clear();
            fieldStarted = false;
            ++i;
        } else if (c == '\r') {
            if (i + 1 >= n || bytes[i + 1] != '\n')
                return std::nullopt; // a bare CR
            record << QString::fromUtf8(field);
            field.clear();
            fieldStarted = false;
            records.push_back(record);
            record.clear();
            i += 2;
        } else if (c == '\n') {
            return std::nullopt; // a bare LF outside quotes
        } else {
            field += c;
            fieldStarted = true;
            ++i;
        }
    }
    if (quoted)
        return std::nullopt;
    // Input that ends without CRLF still yields its last record. Input that ends in CRLF leaves
    // record empty and adds none.
    if (fieldStarted || !record.isEmpty()) {
        record << QString::fromUtf8(field);
        records.push_back(record);
    }
    return records;
}

std::optional<AnswerRecord> FromFields(const QStringList& f)
{
    if (f.size() != 8)
        return std::nullopt;
    const auto kind = KindFromName(f[5]);
    const auto verdict = VerdictFromName(f[6]);
    if (!kind || !verdict)
        return std::nullopt;
    AnswerRecord a;
    a.time = FromIsoTime(f[0]);
    a.unit = f[1].toInt();
    // The export numbers cards from 1, so a 1 read back is card 0.
    a.card = f[2].toInt() - 1;
    a.word = f[3];
    // Stage is written as its number, Typing as 4, and cast back as it stands.
    a.stage = static_cast<StudyStage>(f[4].toInt());
    a.kind = *kind;
    a.verdict = *verdict;
    a.responseMs = f[7].toInt();
    return a;
}

TEST(CsvReader, ReadsWhatTheRfcAllowsAndRefusesTheRest)
{
    using Rows = std::vector<QStringList>;
    // Quoted fields keep commas, doubled quotes and CRLF. A bare LF, an unclosed quote and a quote
    // inside unquoted text are refused.
    EXPECT_EQ(ReadCsv("a,b\r\n\"x,y\",\"say \"\"hi\"\"\"\r\n"), (Rows{{"a", "b"}, {"x,y", "say \"hi\""}}));
    EXPECT_EQ(ReadCsv("\"two\r\nlines\",\r\n"), (Rows{{"two\r\nlines", ""}}));
    EXPECT_FALSE(ReadCsv("a\nb\r\n"));
    EXPECT_FALSE(ReadCsv("\"open,\r\n"));
    EXPECT_FALSE(ReadCsv("a\"b\r\n"));
}

TEST(CsvExportFormat, QuotesOnlyWhatNeedsItAndEndsLinesWithCrLf)
{
    AnswerRecord a;
    a.time = QDateTime(QDate(2026, 3, 2), QTime(9, 5, 7, 89), Qt::UTC);
    a.unit = 3;
    a.card = 0;
    a.word = QStringLiteral("say \"ship it\", then go");
    a.stage = StudyStage::Typing;
    a.kind = AnswerKind::Typed;
    a.verdict = AnswerVerdict::RightLate;
    a.responseMs = 16000;
    // Traced: 89 ms prints as .089 with a Z, card 0 as 1 and Typing as 4. Only the word is quoted,
    // for its comma and quotes, and its quotes are doubled.
    EXPECT_EQ(CsvExport::Format({a}),
              QByteArray("time,unit,card,word,stage,kind,verdict,response_ms\r\n"
                         "2026-03-02T09:05:07.089Z,3,1,\"say \"\"ship it\"\", then go\",4,typed,right_late,16000\r\n"));
}

// A word that a spreadsheet would evaluate is written as text: an apostrophe goes first (the usual rule); other
// words, numbers and times stand as they are.
TEST(CsvExportFormat, FieldsThatASpreadsheetWouldEvaluateAreNeutralised)
{
    // A word starting with =, +, -, @, tab or CR gets the apostrophe first. It is then quoted only
    // if it holds a quote or CR, as for the HYPERLINK and CR cases. In e-mail and a = b the sign
    // is not first, so they stay as they are.
    const struct {
        QString word;
        QByteArray written;
    } cases[] = {
        {QStringLiteral("=HYPERLINK(\"http://x\")"), "\"'=HYPERLINK(\"\"http://x\"\")\""},
        {QStringLiteral("+1+2"), "'+1+2"},
        {QStringLiteral("-2+3"), "'-2+3"},
        {QStringLiteral("@SUM(A1)"), "'@SUM(A1)"},
        {QStringLiteral("\t=1"), "'\t=1"},
        {QStringLiteral("\r=1"), "\"'\r=1\""},
        {QStringLiteral("to deploy"), "to deploy"},
        {QStringLiteral("e-mail"), "e-mail"},
        {QStringLiteral("a = b"), "a = b"},
        {QStringLiteral("деплой"), "деплой"},
    };
    for (const auto& c : cases) {
        AnswerRecord a;
        a.time = QDateTime(QDate(2026, 3, 2), QTime(9, 5, 7), Qt::UTC);
        a.unit = 3;
        a.word = c.word;
        a.kind = AnswerKind::Typed;
        a.verdict = AnswerVerdict::Right;
        a.stage = StudyStage::Typing;
        // Takes the row after the header up to its LF, so the row keeps its CR; no case word holds
        // an LF.
        EXPECT_EQ(CsvExport::Format({a}).split('\n').at(1),
                  "2026-03-02T09:05:07.000Z,3,1," + c.written + ",4,typed,right,0\r")
            << c.word.toStdString();
    }
}

using CsvExportTest = ProgressFixture;

TEST_F(CsvExportTest, GeneratedHistoryReadsBackIntoTheSameRows)
{
    auto store = OpenStore();
    std::vector<AnswerRecord> history = GeneratedHistory::Make(clock_.NowUtc(), 60, 3000, 11);
    // Words that test the quoting, and Cyrillic for UTF-8.
    history[0].word = QStringLiteral("comma, inside");
    history[1].word = QStringLiteral("\"quoted\"");
    history[2].word = QStringLiteral("line\nbreak");
    history[3].word = QStringLiteral("слово");
    ASSERT_TRUE(store->AddHistory(history));
    const std::vector<AnswerRecord> kept = store->Answers();
    ASSERT_EQ(kept.size(), history.size());

    const QString path = folder_.path() + QStringLiteral("/export.csv");
    QString error;
    ASSERT_TRUE(CsvExport::Write(kept, path, &error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto records = ReadCsv(file.readAll());
    ASSERT_TRUE(records.has_value());
    ASSERT_EQ(records->size(), kept.size() + 1);
    EXPECT_EQ(records->front(), CsvExport::Header());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const auto read = FromFields((*records)[i + 1]);
        ASSERT_TRUE(read.has_value()) << "row " << i;
        AnswerRecord expected = kept[i];
        // The export has no id column, so the row read back is compared with the stored answer
        // with its id zeroed.
        expected.id = 0;
        EXPECT_EQ(*read, expected) << "row " << i;
    }
}

} // namespace
} // namespace vx::test
