/*
 * Checks the catalog source reader and the table writer on small catalog fragments. Each test
 * builds a CatalogSource through Read, which parses the text, then the settings, then runs Check.
 * The test then inspects either the reported errors and warnings or the header and table text that
 * TableWriter produces from the checked catalog. Expected errors carry the file name and the
 * 1-based source line, so each fragment is written to place its fault on a known line.
 */
#include "CatalogSource.h"
#include "TableWriter.h"

#include "text/Cp1251.h"
#include "text/TextCipher.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace vx::catalog {
namespace {

// Settings shared by most fragments: a catalog key, keys for short names 70 and 80, keys for two
// fixed names, a salt, and the dump switch. The piece-cutting test deciphers with the same catalog
// key.
const QByteArray kSettings = "catalog-key=q7Lm2XbZ\n"
                             "short-name-keys=70=Wt;80=sK4\n"
                             "const-keys=UnitFilePrefix=uF1x;DumpSwitch=dS4\n"
                             "salt=Vx7mQ2pL\n"
                             "dump-switch=/dumpcatalog\n";

// Settings are parsed after the source and checked last, so Check sees both the source entries and
// their keys. allowMissing defaults to true so that small fragments do not fail for the messages
// the catalog itself needs.
CatalogSource Read(const QByteArray& source, const QByteArray& settings = kSettings, bool allowMissing = true)
{
    CatalogSource catalog;
    catalog.Parse(source, "catalog.ru.txt");
    catalog.ParseSettings(settings, "settings.txt");
    catalog.Check(allowMissing);
    return catalog;
}

// Each fragment is expected to produce one error. The comparison is by prefix because some
// messages continue past the part that is asserted.
TEST(CatalogSource, ReportsEachProblemWithFileAndLine)
{
    const struct {
        const char* name;
        QByteArray source;
        QString error;
    } cases[] = {
        {"character outside the code page", "# note\nmsg 20 N20 | Готово ✓\n",
         "catalog.ru.txt:2: error: character '✓' (U+2713) is not in Windows-1251"},
        {"duplicate code", "msg 20 N20 | a\n\nmsg 20 N20 | b\n",
         "catalog.ru.txt:3: error: duplicate msg code 20 (first on line 1)"},
        {"duplicate short name", "short 70 N70 | wait\nshort 70 N70 | wait\n",
         "catalog.ru.txt:2: error: duplicate short code 70"},
        {"duplicate fixed name", "const UnitFilePrefix | /a\nconst UnitFilePrefix | /b\n",
         "catalog.ru.txt:2: error: duplicate name UnitFilePrefix"},
        {"malformed", "msg 20 N20 | a\nmsg20|b\n", "catalog.ru.txt:2: error: malformed line"},
        {"unknown kind", "text 20 | a\n", "catalog.ru.txt:1: error: malformed line"},
        {"negative code", "msg -20 | a\n", "catalog.ru.txt:1: error: '-20' is not a code"},
        {"code beyond 32 bits", "msg 4294967296 N4294967296 | a\n",
         "catalog.ru.txt:1: error: '4294967296' is not a code"},
        {"empty text", "msg 20 N20 |\n", "catalog.ru.txt:1: error: empty text"},
        {"invalid UTF-8", "msg 20 N20 | \xC0\xC1\n", "catalog.ru.txt:1: error: the line is not valid UTF-8"},
        {"short name without key", "short 90 N90 | waveaudio\n",
         "catalog.ru.txt:1: error: short name 90 has no key in VOXTERA_SHORT_NAME_KEYS"},
        {"fixed name without key", "const UnitFileExtension | .vxu\n",
         "catalog.ru.txt:1: error: fixed name UnitFileExtension has no printable ASCII key"},
        {"build setting set in the source", "const DumpSwitch | /x\n",
         "catalog.ru.txt:1: error: DumpSwitch is a build setting"},
        {"message 0 not a number", "msg 0 N0 | first\n", "catalog.ru.txt:1: error: message 0 must be a whole number"},
        {"1010 and 1200 differ", "msg 1010 N1010 | Справка\nmsg 1200 N1200 | Помощь\n",
         "catalog.ru.txt:2: error: messages 1010 and 1200 must hold the same text"},
        {"second placeholder alone", "msg 20 N20 | a\nmsg 40 N40 | Ошибка: %2\n",
         "catalog.ru.txt:2: error: message 40 has %2 without %1"},
    };
    // Other errors may appear beside the expected one, so the loop only asks that some error
    // starts with the wanted text. On failure it prints every error that was reported.
    for (const auto& c : cases) {
        const CatalogSource catalog = Read(c.source);
        const QStringList errors = catalog.Errors();
        const bool found =
            std::any_of(errors.begin(), errors.end(), [&](const QString& e) { return e.startsWith(c.error); });
        EXPECT_TRUE(found) << c.name << "\n  wanted: " << qPrintable(c.error)
                           << "\n  got: " << qPrintable(errors.join("\n       "));
    }
}

// The catalog key here has 5 characters, not 8. Short-name key "W" has 1 character and
// "toolongkey" has 10, both outside 2 to 7. Key errors for short names point at the source line
// that declares the name, not at the settings file.
TEST(CatalogSource, BadKeysInTheSettingsAreErrors)
{
    const CatalogSource catalog = Read("short 70 N70 | wait\nshort 80 N80 | seek\n",
                                       "catalog-key=short\nshort-name-keys=70=W;80=toolongkey\nsalt=Vx7mQ2pL\n");
    const QString all = catalog.Errors().join('\n');
    EXPECT_TRUE(all.contains("settings.txt: error: the catalog key must be 8 printable ASCII characters"));
    EXPECT_TRUE(all.contains("catalog.ru.txt:1: error: the key of short name 70 must be 2 to 7"));
    EXPECT_TRUE(all.contains("catalog.ru.txt:2: error: the key of short name 80 must be 2 to 7"));
}

// Messages 0 and 20 alone leave out 1940 and 10000. With Check(false) their absence is an error
// with no line number. With Check(true) it becomes a warning and no error remains.
TEST(CatalogSource, MessagesTheCatalogNeedsItselfFailTheBuildUnlessAllowed)
{
    const QByteArray source = "msg 0 N0 | 0\nmsg 20 N20 | a\n";
    const CatalogSource strict = Read(source, kSettings, false);
    EXPECT_TRUE(strict.Errors().join('\n').contains("catalog.ru.txt: error: message 1940 is missing"));
    EXPECT_TRUE(strict.Errors().join('\n').contains("error: message 10000 is missing"));
    const CatalogSource lenient = Read(source, kSettings, true);
    EXPECT_TRUE(lenient.Errors().isEmpty()) << qPrintable(lenient.Errors().join('\n'));
    EXPECT_TRUE(lenient.Warnings().join('\n').contains("warning: message 1940 is missing"));
}

// Names must be identifiers, unique within their kind, and present on every msg and short line. A
// const line takes only its name, so a second word is read as a code it may not have.
TEST(CatalogSource, EveryMessageAndShortNameNeedsOneUniqueName)
{
    const struct {
        const char* name;
        QByteArray source;
        QString error;
    } cases[] = {
        {"message without a name", "msg 20 | a\n", "catalog.ru.txt:1: error: msg 20 has no name"},
        {"short name without a name", "short 70 | wait\n", "catalog.ru.txt:1: error: short 70 has no name"},
        {"name that is no identifier", "msg 20 2nd | a\n", "catalog.ru.txt:1: error: '2nd' is not a name"},
        {"name used twice", "msg 20 Same | a\nmsg 40 Same | b\n",
         "catalog.ru.txt:2: error: duplicate msg name Same (first on line 1)"},
        {"fixed name with a code", "const UnitFilePrefix Extra | /a\n",
         "catalog.ru.txt:1: error: a fixed name has no code"},
    };
    for (const auto& c : cases) {
        const QStringList errors = Read(c.source).Errors();
        const bool found =
            std::any_of(errors.begin(), errors.end(), [&](const QString& e) { return e.startsWith(c.error); });
        EXPECT_TRUE(found) << c.name << "\n  wanted: " << qPrintable(c.error)
                           << "\n  got: " << qPrintable(errors.join("\n       "));
    }
}

// The typed accessor of a message takes as many arguments as FormatMessage fills: "%1" and "%2" wherever
// they stand, each counted once.
TEST(CatalogSource, CountsTheDistinctPlaceholdersAsTheFormattingFindsThem)
{
    // Only %1 and %2 count, each at most once. "%10" holds %1 followed by 0, "%%1" holds %1 after
    // a bare %, and "%3", "%0" and "% 1" count as nothing.
    const struct {
        const char* text;
        int count;
    } cases[] = {
        {"Выберите урок в списке.", 0},
        {"Урок %1", 1},
        {"%1 и снова %1", 1},
        {"Ошибка %1: %2", 2},
        {"%2, затем %1", 2},
        {"%1, %2 и %1", 2},
        {"Масштаб 100% или 125%", 0},
        {"%1%", 1},
        {"%%1", 1},
        {"%10", 1},
        {"%3 and %0", 0},
        {"% 1", 0},
        {"||%1||", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CatalogSource::PlaceholderCount(QString::fromUtf8(c.text)), c.count) << c.text;
    // The same count is stored per message: 40 repeats %1, giving 1, and 50 has %2 before %1,
    // giving 2.
    const CatalogSource catalog = Read("msg 20 A | a\nmsg 40 B | %1 %1\nmsg 50 C | %2 %1\n");
    ASSERT_TRUE(catalog.Errors().isEmpty()) << qPrintable(catalog.Errors().join('\n'));
    EXPECT_EQ(catalog.Messages().at(20).placeholders, 0);
    EXPECT_EQ(catalog.Messages().at(40).placeholders, 1);
    EXPECT_EQ(catalog.Messages().at(50).placeholders, 2);
}

// WriteCodes emits one enum per kind, with each entry's name assigned its code.
TEST(TableWriter, NamesEveryEntryInTheGeneratedHeader)
{
    const CatalogSource catalog =
        Read("msg 0 TranslationChoice | 0\nmsg 290 NoOutputDevice | a\nshort 70 WaitFlag | wait\n");
    ASSERT_TRUE(catalog.Errors().isEmpty()) << qPrintable(catalog.Errors().join('\n'));
    const QString header = QString::fromLatin1(TableWriter::WriteCodes(catalog, "catalog.ru.txt"));
    EXPECT_TRUE(header.contains("enum class Msg : int {\n    TranslationChoice = 0,\n    NoOutputDevice = 290,\n};"))
        << qPrintable(header);
    EXPECT_TRUE(header.contains("enum class Short : int {\n    WaitFlag = 70,\n};")) << qPrintable(header);
}

// Each message becomes a Message<N> whose N is its placeholder count: 0 for message 0, 1 for "Урок
// %1", 2 for the text holding both %1 and %2.
TEST(TableWriter, TypesEachMessageByItsPlaceholders)
{
    const CatalogSource catalog = Read("msg 0 TranslationChoice | 0\nmsg 760 UnitCaption | Урок %1\n"
                                       "msg 3250 ExportFailed | Файл:||%1||%2\n");
    ASSERT_TRUE(catalog.Errors().isEmpty()) << qPrintable(catalog.Errors().join('\n'));
    const QString header = QString::fromLatin1(TableWriter::WriteCodes(catalog, "catalog.ru.txt"));
    EXPECT_TRUE(header.contains("#include \"text/Message.h\"")) << qPrintable(header);
    EXPECT_TRUE(header.contains("namespace texts {\n"
                                "inline constexpr Message<0> TranslationChoice{Msg::TranslationChoice};\n"
                                "inline constexpr Message<1> UnitCaption{Msg::UnitCaption};\n"
                                "inline constexpr Message<2> ExportFailed{Msg::ExportFailed};\n"
                                "} // namespace texts"))
        << qPrintable(header);
}

// A long message is split into pieces of at most kPieceBytes code-page bytes, and each piece is
// enciphered separately. Deciphering every piece with the catalog key and joining them in order
// must give the text back.
TEST(TableWriter, CutsLongTextsIntoPiecesEncipheredOneByOne)
{
    const QString text = QStringLiteral("Программа произносит слово и две фразы с ним. После каждой фразы повторите.");
    const CatalogSource catalog =
        Read("msg 0 N0 | 0\nmsg 840 N840 | " + text.toUtf8() + "\nshort 10 N10 | Open\nshort 70 N70 | wait\n");
    ASSERT_TRUE(catalog.Errors().isEmpty()) << qPrintable(catalog.Errors().join('\n'));
    const QString out = QString::fromLatin1(TableWriter::Write(catalog, "catalog.ru.txt"));

    // Pieces of the generated table, in order: {"cipher", length},
    static const QRegularExpression piece(QStringLiteral(R"re(^    \{"((?:[^"\\]|\\[0-7]{3})*)", (\d+)\},$)re"),
                                          QRegularExpression::MultilineOption);
    // Each table line `    {"...", n},` is one piece. Octal escapes in the literal are turned back
    // into single characters with that byte value before deciphering.
    QStringList pieces;
    for (auto it = piece.globalMatch(out); it.hasNext();) {
        QString literal = it.next().captured(1);
        static const QRegularExpression octal(QStringLiteral(R"(\\([0-7]{3}))"));
        QString plain;
        qsizetype at = 0;
        for (auto o = octal.globalMatch(literal); o.hasNext();) {
            const auto m = o.next();
            plain += literal.mid(at, m.capturedStart() - at) + QChar(m.captured(1).toInt(nullptr, 8));
            at = m.capturedEnd();
        }
        pieces << plain + literal.mid(at);
    }
    const int bytes = static_cast<int>(UnicodeToAnsi(text).size());
    // Ceiling division: with a piece size P, a text of P+1 bytes needs 2 pieces, and one of
    // exactly P bytes needs 1.
    const int expectedPieces = (bytes + TableWriter::kPieceBytes - 1) / TableWriter::kPieceBytes;
    // Message 0 is plain and comes first, so its single piece is "0" and the remaining pieces all
    // belong to message 840.
    ASSERT_EQ(pieces.size(), 1 + expectedPieces); // message 0 is stored as it is
    EXPECT_EQ(pieces[0], "0");
    QString joined;
    for (int i = 1; i < pieces.size(); ++i) {
        EXPECT_LE(pieces[i].size(), 64);
        joined += TextCipher::Decipher(pieces[i], u"q7Lm2XbZ");
    }
    EXPECT_EQ(joined, text);
    // Short name 10 has no key and is written plain with an empty key. Short name 70 has a key, so
    // its text must not appear anywhere in the output.
    EXPECT_TRUE(out.contains(R"({10, "", {"Open", 4}, true})"));
    EXPECT_FALSE(out.contains("wait"));
}

} // namespace
} // namespace vx::catalog
