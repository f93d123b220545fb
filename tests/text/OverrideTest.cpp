/*
 * Tests the override file: lines "[code]{text}" followed by a line of 32 hex digits that must
 * equal MD5 over the UTF-16LE bytes of the body plus a salt. Files are written through
 * UnicodeToAnsi, loaded with LoadOverrides into the shared OverrideTexts, and read back with
 * MessageText, which falls back to the built-in catalog text. The FakePlatform records the message
 * boxes shown, so the tests can tell a silent ignore from a reported failure. Each test clears the
 * shared store before and after it runs, so no loaded texts carry over between tests. The last
 * tests run OverrideSigner's Sign and Verify against the same rules.
 */
#include "OverrideSigner.h"

#include "platform/fake/FakePlatform.h"
#include "support/CatalogFiles.h"
#include "text/Catalog.h"
#include "text/Cp1251.h"
#include "text/FixedNames.h"
#include "text/OverrideTexts.h"
#include "text/TextCatalog.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <limits>

namespace vx {
namespace {

// The check value, computed here independently of the program's code.
QString Check(const QString& body, const QString& salt)
{
    // The bytes of utf16() are taken in host order, so they are UTF-16LE only on a little-endian
    // host, and the build fails elsewhere.
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);
    // The salt follows the body, and the body includes the line end of its last entry.
    const QString all = body + salt;
    // Two bytes per UTF-16 unit. For example, "ab" hashes as the four bytes 61 00 62 00.
    const QByteArray utf16le(reinterpret_cast<const char*>(all.utf16()), all.size() * 2);
    // toHex gives 32 lowercase hex digits.
    return QString::fromLatin1(QCryptographicHash::hash(utf16le, QCryptographicHash::Md5).toHex());
}

class OverrideTest : public ::testing::Test {
protected:
    void SetUp() override { OverrideTexts::Shared().Clear(); }
    void TearDown() override { OverrideTexts::Shared().Clear(); }

    QString Write(const QByteArray& bytes)
    {
        // The QFile closes when it goes out of scope on return, so the bytes are on disk before
        // Load reads them.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }
    // Entry lines with a correct check line.
    QString WriteSigned(const QString& body)
    {
        // The check line follows the body directly and must end with its own CRLF. The "no final
        // line end" case shows that a check line without one fails.
        return Write(UnicodeToAnsi(body + Check(body, OverrideSalt()) + "\r\n"));
    }
    void Load() { LoadOverrides(path, OverrideSalt()); }
    std::size_t Boxes() const { return fakes.messageBox.shown.size(); }

    platform::FakePlatform fakes;
    QTemporaryDir dir;
    // dir is declared before path, so the temporary directory already exists when filePath runs.
    QString path = dir.filePath("texts.txt");
};

TEST_F(OverrideTest, SignedFileReplacesTextsWithoutAMessage)
{
    // "||" inside a text becomes "\r", and codes may carry leading zeros ("020" is 20).
    WriteSigned("[020]{Звук выключен.||Всё.}\r\n[0760]{Unit %1}\r\n");
    Load();
    EXPECT_EQ(Boxes(), 0u);
    EXPECT_EQ(MessageText(20), QStringLiteral("Звук выключен.\rВсё."));
    EXPECT_EQ(MessageText(760, 4), "Unit 4");
    // Codes absent from the file still give the catalog text.
    EXPECT_EQ(MessageText(770, 4), FormatMessage(TextCatalog::Text(770), 4)); // not in the file
}

TEST_F(OverrideTest, CheckDigitsAreComparedWithoutRegardToCase)
{
    const QString body = "[020]{abc}\r\n";
    Write(UnicodeToAnsi(body + Check(body, OverrideSalt()).toUpper() + "\r\n"));
    Load();
    EXPECT_EQ(Boxes(), 0u);
    EXPECT_EQ(MessageText(20), "abc");
}

TEST_F(OverrideTest, FailedCheckIsReportedOnceAndTheFileIgnored)
{
    const QString body = "[020]{abc}\r\n";
    // Every case must show exactly one error box and leave the built-in texts in force.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"edited after signing", UnicodeToAnsi("[020]{abd}\r\n" + Check(body, OverrideSalt()) + "\r\n")},
        {"other salt", UnicodeToAnsi(body + Check(body, "Other123") + "\r\n")},
        {"no check line", "[020]{abc}\r\n[030]{defgh}\r\n"},
        {"no final line end", UnicodeToAnsi(body + Check(body, OverrideSalt()))},
        {"binary", QByteArray("\x00\xFF[1]{\x1A\x00}\r\x9F\x98\n", 13).repeated(50)},
    };
    for (const auto& c : cases) {
        fakes.messageBox.shown.clear();
        Write(c.bytes);
        Load();
        ASSERT_EQ(Boxes(), 1u) << c.name;
        EXPECT_EQ(fakes.messageBox.shown[0].style, 16);
        EXPECT_EQ(fakes.messageBox.shown[0].caption, "Voxtera");
        // The message is catalog entry 10000 with the file path filled in.
        EXPECT_EQ(fakes.messageBox.shown[0].text, MessageText(10000, path));
        EXPECT_TRUE(fakes.messageBox.shown[0].text.contains(path));
        EXPECT_EQ(MessageText(20), FormatMessage(TextCatalog::Text(20))) << c.name;
        EXPECT_FALSE(OverrideTexts::Shared().IsLoaded());
    }
}

TEST_F(OverrideTest, MissingOrShortFileIsIgnoredSilently)
{
    Load(); // no file yet
    // Files of 20 bytes or fewer, including one holding an entry, are skipped without a check and
    // without a box.
    const QByteArray shortFiles[] = {"", "[020]{abc}\r\n", QByteArray(20, 'x'), "\r\n"};
    for (const QByteArray& bytes : shortFiles) {
        Write(bytes);
        Load();
    }
    EXPECT_EQ(Boxes(), 0u);
    EXPECT_FALSE(OverrideTexts::Shared().IsLoaded());
    // One character more and the (wrong) check is looked at.
    Write(QByteArray(21, 'x'));
    Load();
    EXPECT_EQ(Boxes(), 1u);
}

TEST_F(OverrideTest, OnlyWellFormedLinesCount)
{
    const struct {
        QString line;
        // ReadLine needs at least 8 characters ("[0012]{}" passes, "[005]{}" does not). The code
        // must be plain digits with no sign or space, up to 2147483647. The text runs from the
        // first "{" to the last "}", and anything before "[" is ignored.
        std::int32_t code; // -1: the line is skipped
        QString text;
    } cases[] = {
        {"[005]{}", -1, ""}, // 7 characters
        {"[7]{a}", -1, ""}, // 6 characters
        {"[0007]{a}", 7, "a"},
        {"[0008]{a{b}c}", 8, "a{b}c"}, // first "{" to last "}"
        {"[0009]{x}}", 9, "x}"},
        {"x[0011]y{z}", 11, "z"},
        {"[0012]{}", 12, ""},
        {"[2147483647]{max}", 2147483647, "max"},
        {"[2000000000]{x}", 2000000000, "x"},
        {"[2147483648]{x}", -1, ""}, // beyond 32 bits
        {"[99999999999999999999]{x}", -1, ""},
        {"[-13]{abcd}", -1, ""},
        {"[ 14]{abcd}", -1, ""},
        {"[+15]{abcd}", -1, ""},
        {"[]{abcdefg}", -1, ""},
        {"]16[{abcd}", -1, ""},
        {"[0017]abcdef", -1, ""},
        {"[0018]}abc{", -1, ""},
        {"0123456789abcdef0123456789ABCDEF", -1, ""}, // a check line
    };
    for (const auto& c : cases) {
        std::int32_t code = -1;
        QStringView text;
        const bool read = OverrideTexts::ReadLine(c.line, code, text);
        EXPECT_EQ(read, c.code >= 0) << qPrintable(c.line);
        // Fields are compared only for lines that should be read.
        if (read && c.code >= 0) {
            EXPECT_EQ(code, c.code) << qPrintable(c.line);
            EXPECT_EQ(text.toString(), c.text) << qPrintable(c.line);
        }
    }

    // The same lines in one file, in every line-end style.
    QString body;
    const char* ends[] = {"\r\n", "\n", "\r"};
    int i = 0;
    int wellFormed = 0;
    for (const auto& c : cases) {
        // i++ % 3 cycles CRLF, LF and CR, so every line-end style shows up in one file.
        body += c.line + ends[i++ % 3];
        wellFormed += c.code >= 0 ? 1 : 0;
    }
    WriteSigned(body);
    Load();
    EXPECT_EQ(Boxes(), 0u);
    // Count includes the entry with empty text ("[0012]{}"), even though MessageText falls back
    // for it.
    EXPECT_EQ(OverrideTexts::Shared().Count(), wellFormed);
    EXPECT_EQ(OverrideTexts::Shared().Find(2000000000).toString(), "x");
    EXPECT_EQ(OverrideTexts::Shared().Find(8).toString(), "a{b}c");
}

TEST_F(OverrideTest, LaterLineWinsEmptyTextAndCode10000KeepTheBuiltInText)
{
    // Code 20 appears twice, and the later line must win.
    WriteSigned("[0020]{first}\r\n[0020]{second}\r\n[0040]{}\r\n[10000]{not this}\r\n");
    Load();
    EXPECT_EQ(MessageText(20), "second");
    // An empty override text leaves the built-in text in use.
    EXPECT_EQ(MessageText(40), FormatMessage(TextCatalog::Text(40)));
    // Entry 10000, the error message itself, is never replaced.
    EXPECT_EQ(MessageText(10000, "p"), FormatMessage(TextCatalog::Text(10000), "p"));
}

TEST_F(OverrideTest, BadInputEndsWithoutCrashAndCountsOnlyWellFormedLines)
{
    QByteArray random(200000, Qt::Uninitialized);
    // Fixed seed 7, so the same "random" bytes are written on every run.
    QRandomGenerator rng(7);
    for (char& b : random)
        b = static_cast<char>(rng.bounded(256));
    const QString longText(100000, u'ы');
    const struct {
        const char* name;
        QString body;
        // -1 means the count is not checked. Otherwise it counts distinct codes, since repeated
        // codes replace one another.
        qsizetype entries;
    } cases[] = {
        {"binary", AnsiToUnicode(random), -1},
        {"no line ends", QString("[0020]{a}").repeated(300000), 1},
        {"lines of 100,000 characters", "[0020]{" + longText + "}\r\n" + longText + "\r\n", 1},
        {"codes beyond 32 bits or negative", "[4294967316]{a}\r\n[-20]{b}\r\n[0020]{c}\r\n", 1},
        {"huge code alone", "[2000000000]{x}\r\n", 1},
        {"tens of megabytes", QString("[0001]{x}\r\n[0002]{").repeated(1200000) + "}\r\n", 2},
    };
    for (const auto& c : cases) {
        fakes.messageBox.shown.clear();
        WriteSigned(c.body);
        Load();
        EXPECT_EQ(Boxes(), 0u) << c.name;
        ASSERT_TRUE(OverrideTexts::Shared().IsLoaded()) << c.name;
        if (c.entries >= 0) {
            EXPECT_EQ(OverrideTexts::Shared().Count(), c.entries) << c.name;
        }
        // IsLoaded must reflect each case alone.
        OverrideTexts::Shared().Clear();
    }
}

TEST_F(OverrideTest, FileBeyond64MegabytesIsNotRead)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 65 MiB is just over the 64 MiB limit. Such a file is skipped without a box.
    ASSERT_TRUE(file.resize(65LL * 1024 * 1024)); // sparse: costs no disk
    file.close();
    Load();
    EXPECT_EQ(Boxes(), 0u);
    EXPECT_FALSE(OverrideTexts::Shared().IsLoaded());
}

TEST_F(OverrideTest, SignerOutputIsAcceptedAndVerified)
{
    // A translator's file: LF line ends, an old check line, a stray note.
    const QByteArray edited = UnicodeToAnsi(QStringLiteral("[020]{Звук выключен.}\n[0760]{Урок №%1}\nnote\n"
                                                           "00000000000000000000000000000000\n"));
    QByteArray signedBytes;
    const auto signedResult = OverrideSigner::Sign(edited, OverrideSalt(), signedBytes);
    ASSERT_TRUE(signedResult.ok) << qPrintable(signedResult.message);
    // The stray "note" line is kept in the output but yields one warning.
    EXPECT_EQ(signedResult.warnings.size(), 1); // the note
    EXPECT_TRUE(
        signedBytes.startsWith(UnicodeToAnsi(QStringLiteral("[020]{Звук выключен.}\r\n[0760]{Урок №%1}\r\nnote\r\n"))));
    EXPECT_TRUE(OverrideSigner::Verify(signedBytes, OverrideSalt()).ok);

    QByteArray again;
    ASSERT_TRUE(OverrideSigner::Sign(signedBytes, OverrideSalt(), again).ok);
    // Signing signed output again must reproduce it byte for byte.
    EXPECT_EQ(again, signedBytes); // the check line is replaced, not added

    Write(signedBytes);
    Load();
    EXPECT_EQ(Boxes(), 0u);
    EXPECT_EQ(MessageText(760, 3), QStringLiteral("Урок №3"));
}

TEST_F(OverrideTest, SignerRefusesAndVerifierRejectsWhatTheProgramWouldNotTake)
{
    QByteArray out;
    // The UTF-8 bytes of Cyrillic text are refused.
    EXPECT_FALSE(OverrideSigner::Sign(QStringLiteral("[020]{Звук}\r\n").toUtf8(), OverrideSalt(), out).ok);
    EXPECT_FALSE(OverrideSigner::Sign("no entries here\r\n", OverrideSalt(), out).ok);

    ASSERT_TRUE(OverrideSigner::Sign("[020]{abc}\r\n", OverrideSalt(), out).ok);
    QByteArray tampered = out;
    tampered.replace("abc", "abd");
    EXPECT_FALSE(OverrideSigner::Verify(tampered, OverrideSalt()).ok);
    // Dropping the final CRLF of the check line must fail, as it does when loading.
    EXPECT_FALSE(OverrideSigner::Verify(out.chopped(2), OverrideSalt()).ok);
    EXPECT_FALSE(OverrideSigner::Verify(out, u"Other123").ok);
    EXPECT_FALSE(OverrideSigner::Verify("[020]{abc}", OverrideSalt()).ok);
}

} // namespace
} // namespace vx
