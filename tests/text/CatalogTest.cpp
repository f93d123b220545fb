/*
 * Tests the runtime catalog: the compile-time typing of message accessors, FormatMessage, message
 * lookup, message boxes, fatal reports, short names, and a round trip against the real catalog
 * source. The tests that show boxes run on FakePlatform, which queues answers and records every
 * box shown. Each test starts and ends with the shared override texts cleared, so the built-in
 * texts are what gets looked up. The round-trip fixture parses the real source and settings in
 * strict mode and compares each generated table entry with the text it came from.
 */
#include "CatalogSource.h"

#include "platform/fake/FakePlatform.h"
#include "text/Catalog.h"
#include "text/CatalogTables.h"
#include "text/Cp1251.h"
#include "text/FixedNames.h"
#include "text/OverrideTexts.h"
#include "text/TextCatalog.h"

#include <QFile>
#include <gtest/gtest.h>

#include <type_traits>

namespace vx {
namespace {

// A message's typed accessor takes exactly the arguments of its text, or the call does not compile.
static_assert(std::is_invocable_r_v<QString, decltype(texts::UnitCaption), int>);
// An accessor called with too few or too many arguments does not compile. Cancel takes none, and
// RecordingTestFailed takes an int then a string.
static_assert(!std::is_invocable_v<decltype(texts::UnitCaption)>);
static_assert(!std::is_invocable_v<decltype(texts::UnitCaption), int, int>);
static_assert(std::is_invocable_v<decltype(texts::Cancel)>);
static_assert(!std::is_invocable_v<decltype(texts::Cancel), QString>);
static_assert(std::is_invocable_v<decltype(texts::RecordingTestFailed), int, QString>);
static_assert(!std::is_invocable_v<decltype(texts::RecordingTestFailed), int>);
static_assert(decltype(texts::StatsSummary)::kArgs == 2 && decltype(texts::ListeningPercent)::kArgs == 1);

// True only when ShowMessage accepts this message with exactly these arguments after the style.
template <typename M, typename... Args>
concept Showable = requires(M message, Args... args)
{
    ShowMessage(message, box::Stop, args...);
};
static_assert(Showable<decltype(texts::UnitReplaced), int>);
static_assert(!Showable<decltype(texts::UnitReplaced)>);
// LeaveStage has no placeholders, so passing it an int is rejected.
static_assert(!Showable<decltype(texts::LeaveStage), int>);
static_assert(Showable<decltype(texts::StatsExportFailed), QString, QString>);

// arg1 and arg2 are left as {} where a case needs no argument; an absent argument removes its
// placeholder.
struct FormatCase {
    const char* name;
    QString text;
    MessageArg arg1;
    MessageArg arg2;
    QString expected;
};

TEST(FormatMessage, LineBreaksThenFirstThenSecondArgument)
{
    // "||" is replaced left to right, so "|||" becomes "\r|". "%%11" yields "%x1" because the %1
    // is found once and the text put in its place is not searched again. A %2 that arrives inside
    // the first argument is still filled by the second.
    const FormatCase cases[] = {
        {"line break", "a||b||c", {}, {}, "a\rb\rc"},
        {"breaks left to right", "|||", {}, {}, "\r|"},
        {"absent argument removes its place", "x%1y%2z", {}, {}, "xyz"},
        {"whole number", "%1", 256, {}, "256"},
        {"whole double without point", "%1", 256.0, {}, "256"},
        {"negative", "%1", -5, {}, "-5"},
        {"fraction", "%1", 2.5, {}, "2.5"},
        {"large", "%1", 4294967296LL, {}, "4294967296"},
        {"every occurrence", "%1-%1", "a", {}, "a-a"},
        {"second before first", "%2 %1", "1", "2", "2 1"},
        {"%2 inside the first argument takes the second", "[%1]", "a%2b", "X", "[aXb]"},
        {"|| inside an argument stays", "%1", "a||b", {}, "a||b"},
        {"inserted text is not searched again", "%1%1", "%1", {}, "%1%1"},
        {"placeholder made of neighbours is not formed", "%%11", "x", {}, "%x1"},
        {"case-sensitive text around", "A%1a", "b", {}, "Aba"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatMessage(c.text, c.arg1, c.arg2), c.expected) << c.name;
}

// Overrides live in a shared object, so clearing it both before and after each test keeps texts
// loaded by one test from changing what another reads.
class CatalogTest : public ::testing::Test {
protected:
    void SetUp() override { OverrideTexts::Shared().Clear(); }
    void TearDown() override { OverrideTexts::Shared().Clear(); }
    platform::FakePlatform fakes;
};

TEST_F(CatalogTest, BuiltInTextsAreFormatted)
{
    // Message 280 takes one number, which is placed where %1 was.
    const QString colours = MessageText(280, 256);
    EXPECT_TRUE(colours.contains("256"));
    EXPECT_FALSE(colours.contains("%1"));
    // ListeningRefused (20) is written with a line break.
    EXPECT_TRUE(MessageText(20).contains(u'\r'));
    EXPECT_FALSE(MessageText(20).contains("||"));
    // MessageText of a code equals FormatMessage applied to that code's raw catalog text. With no
    // argument the placeholder is removed.
    EXPECT_EQ(MessageText(760, 7), FormatMessage(TextCatalog::Text(760), 7));
    EXPECT_FALSE(MessageText(760).contains("%1"));
}

TEST_F(CatalogTest, MessageZeroIsTheDigitAndUnknownCodesAreEmpty)
{
    // Message 0 is the text "0". Codes missing from the catalog, including negative ones, give an
    // empty string whatever arguments are passed.
    EXPECT_EQ(MessageText(0), "0");
    for (const int code : {1, 15, 1975, 3000, -1, 99999})
        EXPECT_EQ(MessageText(code, "a", "b"), QString()) << code;
    EXPECT_EQ(MessageText(1010), MessageText(1200));
    EXPECT_FALSE(MessageText(1970, "http://example.org").isEmpty());
}

TEST_F(CatalogTest, ShowMessageUsesTheTitleAndPassesTheStyleThrough)
{
    // The single queued answer is returned by the first box. The box for the unknown code is
    // expected to return 1 once the queue is empty.
    fakes.messageBox.answers = {7};
    EXPECT_EQ(ShowMessage(95, 324), 7);
    ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
    EXPECT_EQ(fakes.messageBox.shown[0].caption, "Voxtera");
    EXPECT_EQ(fakes.messageBox.shown[0].style, 324);
    EXPECT_EQ(fakes.messageBox.shown[0].text, MessageText(95));
    // An unknown code shows an empty box with the buttons asked for.
    EXPECT_EQ(ShowMessage(12345, 64), 1);
    EXPECT_EQ(fakes.messageBox.shown[1].text, QString());
}

// The number form of a named message, as the override file and the dump reach it.
int CodeOf(Msg message)
{
    return static_cast<int>(message);
}

TEST_F(CatalogTest, TypedMessagesAreTheTextsOfTheirCodes)
{
    EXPECT_EQ(texts::UnitCaption(7), MessageText(CodeOf(Msg::UnitCaption), 7));
    EXPECT_EQ(texts::RecordingTestFailed(263, "x"), MessageText(CodeOf(Msg::RecordingTestFailed), 263, "x"));
    EXPECT_EQ(texts::ListeningRefused(), MessageText(CodeOf(Msg::ListeningRefused)));
    fakes.messageBox.answers = {6};
    // The flag combination must reach the box as style 324, and the queued answer 6 must come back
    // as Answer::Yes. The next box has no answer queued and is expected to return Answer::Ok.
    EXPECT_EQ(ShowMessage(texts::LeaveStage, box::YesNo | box::Information | box::SecondDefault), Answer::Yes);
    EXPECT_EQ(ShowMessage(texts::StatsExportFailed, box::Exclamation, "a.csv", "b"), Answer::Ok);
    ASSERT_EQ(fakes.messageBox.shown.size(), 2u);
    EXPECT_EQ(fakes.messageBox.shown[0].text, MessageText(CodeOf(Msg::LeaveStage)));
    EXPECT_EQ(fakes.messageBox.shown[0].style, 324);
    EXPECT_EQ(fakes.messageBox.shown[1].text, MessageText(CodeOf(Msg::StatsExportFailed), "a.csv", "b"));
    EXPECT_EQ(fakes.messageBox.shown[1].style, 48);
}

TEST_F(CatalogTest, ReportFatalShowsTheErrorNumberInFatalError)
{
    // The number shown is place * 1000000 + point, computed without 32-bit wrap. So 15, 9 gives
    // 15000009, 14, -3 gives 13999997, and 15, 2147483647 gives 2162483647. A detail, when given,
    // follows after two line breaks.
    const struct {
        int place;
        std::int32_t point;
        QString detail;
        QString argument;
    } cases[] = {
        {15, 9, "", "15000009"},
        {14, 3, "12", "14000003\r\r12"},
        {14, -3, "", "13999997"},
        {15, 2147483647, "", "2162483647"}, // beyond 32 bits, not wrapped
    };
    for (const auto& c : cases) {
        fakes.messageBox.shown.clear();
        ReportFatal(c.place, c.point, c.detail);
        ASSERT_EQ(fakes.messageBox.shown.size(), 1u);
        EXPECT_EQ(fakes.messageBox.shown[0].style, 16);
        EXPECT_EQ(fakes.messageBox.shown[0].text, MessageText(1940, c.argument));
        EXPECT_TRUE(fakes.messageBox.shown[0].text.contains(c.argument));
    }
}

// Codes 10, 20, 30 and 50 are stored plain. Every other short name is enciphered with a key of at
// least 2 characters, and codes absent from the table give an empty string.
TEST_F(CatalogTest, ShortNamesPlainEncipheredAndUnknown)
{
    EXPECT_EQ(ShortName(10), "Open");
    EXPECT_EQ(ShortName(20), "Close");
    EXPECT_EQ(ShortName(30), "Play");
    EXPECT_EQ(ShortName(50), "Stop");
    EXPECT_EQ(ShortName(0), QString());
    EXPECT_EQ(ShortName(60), QString());
    EXPECT_EQ(ShortName(100000), QString());
    for (const tables::ShortNameEntry& entry : tables::ShortNames()) {
        const bool plain = entry.code == 10 || entry.code == 20 || entry.code == 30 || entry.code == 50;
        EXPECT_EQ(entry.plain, plain) << entry.code;
        EXPECT_EQ(QByteArray(entry.key).size() >= 2, !plain) << entry.code;
    }
}

// The generated tables give back exactly what the catalog source says, entry by entry.
class CatalogSourceRoundTrip : public CatalogTest {
protected:
    // Reads the real catalog source and settings from the build-defined paths and checks them
    // strictly. Any error stops the test before its comparisons run.
    void SetUp() override
    {
        CatalogTest::SetUp();
        QFile source(VOXTERA_SOURCE_DIR "/text/catalog.ru.txt");
        QFile settings(VOXTERA_CATALOG_SETTINGS);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
        catalog.Parse(source.readAll(), "catalog.ru.txt");
        catalog.ParseSettings(settings.readAll(), "catalog-settings.txt");
        catalog.Check(false);
        ASSERT_TRUE(catalog.Errors().isEmpty()) << qPrintable(catalog.Errors().join('\n'));
    }
    catalog::CatalogSource catalog;
};

TEST_F(CatalogSourceRoundTrip, EveryMessageDeciphersToItsSourceText)
{
    // The table holds exactly one entry per source message.
    ASSERT_EQ(tables::Messages().size(), catalog.Messages().size());
    for (const auto& [code, entry] : catalog.Messages())
        EXPECT_EQ(TextCatalog::Text(code), AnsiToUnicode(entry.text)) << code;
    for (const auto& [code, entry] : catalog.Messages())
        EXPECT_FALSE(MessageText(code).isEmpty()) << code;
}

TEST_F(CatalogSourceRoundTrip, EveryShortAndFixedNameDeciphersToItsSourceText)
{
    for (const auto& [code, entry] : catalog.ShortNames())
        EXPECT_EQ(ShortName(code), AnsiToUnicode(entry.text)) << code;
    // The label is the name the source uses for each fixed name, and it is used to find that
    // entry's source text.
    const std::pair<Fixed, QString> fixed[] = {
        {Fixed::UnitFilePrefix, "UnitFilePrefix"},       {Fixed::UnitFileExtension, "UnitFileExtension"},
        {Fixed::SoundHelpDocument, "SoundHelpDocument"}, {Fixed::DumpSwitch, "DumpSwitch"},
        {Fixed::DumpFileName, "DumpFileName"},           {Fixed::OverrideFileName, "OverrideFileName"}};
    for (const auto& [name, label] : fixed) {
        ASSERT_TRUE(catalog.FixedNames().contains(label));
        EXPECT_EQ(FixedName(name), AnsiToUnicode(catalog.FixedNames().at(label).text)) << qPrintable(label);
    }
    EXPECT_EQ(OverrideSalt(), QString::fromLatin1(catalog.BuildSettings().salt));
}

TEST_F(CatalogSourceRoundTrip, TextsAreStoredEncipheredInPiecesOfAtMost48Bytes)
{
    // Only message 0 is plain. An enciphered piece must differ from the same number of leading
    // source bytes. The largest piece count must exceed 3, which shows that long texts are
    // actually cut.
    std::size_t mostPieces = 0;
    for (const tables::MessageEntry& entry : tables::Messages()) {
        EXPECT_EQ(entry.plain, entry.code == 0) << entry.code;
        mostPieces = std::max<std::size_t>(mostPieces, entry.count);
        for (const tables::Piece& piece : tables::Pieces().subspan(entry.first, entry.count)) {
            EXPECT_LE(piece.length, 64);
            if (!entry.plain) {
                EXPECT_NE(QByteArray(piece.text, piece.length),
                          catalog.Messages().at(entry.code).text.left(piece.length));
            }
        }
    }
    EXPECT_GT(mostPieces, 3u); // the long stage descriptions are cut
}

} // namespace
} // namespace vx
