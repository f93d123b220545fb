/*
 * Checks the catalog dump: DumpCatalog writes one "[code]{text}" line per catalog text in code
 * page 1251, with CRLF line ends. SetUp dumps into a temporary directory, then decodes the file
 * and splits it into lines for the tests to read. The signed-dump test signs those bytes with
 * OverrideSigner and loads them back as overrides. It expects every text to come back as the
 * catalog's own.
 */
#include "platform/fake/FakePlatform.h"
#include "support/CatalogFiles.h"
#include "text/Catalog.h"
#include "text/Cp1251.h"
#include "text/FixedNames.h"
#include "text/OverrideTexts.h"
#include "text/TextCatalog.h"

#include "OverrideSigner.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vx {
namespace {

class DumpCatalogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OverrideTexts::Shared().Clear();
        DumpCatalog(path);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        bytes = file.readAll();
        // The last line also ends in CRLF, so chopping those two bytes before splitting avoids an
        // empty final entry.
        ASSERT_TRUE(bytes.endsWith("\r\n"));
        lines = AnsiToUnicode(bytes.chopped(2)).split("\r\n");
    }
    void TearDown() override { OverrideTexts::Shared().Clear(); }

    QString LineOf(int code) const
    {
        // Codes are padded to at least three digits: 70 gives "[070]{" and 1930 stays "[1930]{".
        const QString prefix = QStringLiteral("[%1]{").arg(code, 3, 10, QChar(u'0'));
        for (const QString& line : lines)
            if (line.startsWith(prefix))
                return line;
        return {};
    }

    platform::FakePlatform fakes;
    QTemporaryDir dir;
    // dir is declared before path, so it already exists when path's initialiser asks it for a file
    // path.
    QString path = dir.filePath("catalog-dump.txt");
    QByteArray bytes;
    QStringList lines;
};

TEST_F(DumpCatalogTest, WritesOneLinePerTextWithThreeDigitCodes)
{
    EXPECT_EQ(lines.first(), "[000]{0}");
    EXPECT_TRUE(LineOf(70).startsWith("[070]{"));
    EXPECT_TRUE(LineOf(1930).startsWith("[1930]{"));
    EXPECT_TRUE(LineOf(10000).isEmpty()); // beyond 3000
    // The dump covers codes 0 to 3000 only, so its line count equals the number of catalog codes
    // in that range.
    int expected = 0;
    for (int code = 0; code <= 3000; ++code)
        expected += TextCatalog::Contains(code) ? 1 : 0;
    EXPECT_EQ(lines.size(), expected);
    for (const QString& line : lines) {
        EXPECT_TRUE(line.startsWith(u'[') && line.endsWith(u'}')) << qPrintable(line);
        EXPECT_FALSE(line.contains(u'\r') || line.contains(u'\n'));
    }
}

TEST_F(DumpCatalogTest, KeepsLineBreaksAndPlaceholdersAsWritten)
{
    // ListeningRefused (20) has two lines, UnitCaption (760) and RecordingTestFailed (140) have placeholders.
    EXPECT_EQ(LineOf(20), "[020]{" + TextCatalog::Text(20) + "}");
    // Line breaks stay as "||" and placeholders as written, so every text fits on one dump line.
    EXPECT_TRUE(LineOf(20).contains("||"));
    EXPECT_EQ(LineOf(760), "[760]{" + TextCatalog::Text(760) + "}");
    EXPECT_EQ(LineOf(140), "[140]{" + TextCatalog::Text(140) + "}");
    EXPECT_TRUE(LineOf(140).contains("%1") && LineOf(140).contains("%2"));
}

TEST_F(DumpCatalogTest, SignedDumpLoadsBackToTheSameTexts)
{
    QByteArray signedBytes;
    ASSERT_TRUE(OverrideSigner::Sign(bytes, OverrideSalt(), signedBytes).ok);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(signedBytes);
    file.close();

    // An unsigned or mismatched file would show a box, so an empty box list means the signature
    // was accepted.
    LoadOverrides(path, OverrideSalt());
    EXPECT_TRUE(fakes.messageBox.shown.empty());
    EXPECT_EQ(OverrideTexts::Shared().Count(), lines.size());
    for (int code = 0; code <= 3000; ++code)
        EXPECT_EQ(OverrideTexts::Shared().Find(code).toString(), TextCatalog::Text(code)) << code;
}

TEST_F(DumpCatalogTest, UnwritablePathIsNotReported)
{
    // A directory and a path under missing folders both fail to open. The dump then gives up
    // without showing a box.
    DumpCatalog(dir.path()); // a folder
    DumpCatalog(dir.filePath("missing/folder/dump.txt"));
    EXPECT_TRUE(fakes.messageBox.shown.empty());
}

} // namespace
} // namespace vx
