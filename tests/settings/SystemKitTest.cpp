/*
 * Tests the system helpers against a FakePlatform that records shell, message box, clipboard and
 * keyboard calls. It covers the URL encoding table and the way OpenDocument falls back from the
 * browser to the shell and then to a message box that can put the address on the clipboard. It
 * also covers SwitchLayout's attempts and pauses, timed on the fake tick clock.
 */
#include "support/SystemKit.h"
#include "platform/fake/FakePlatform.h"
#include "text/Catalog.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

using platform::kEnglishLayout;
using platform::kRussianLayout;

// ---- UrlEncode -----------------------------------------------------------------------------------------

struct Encoding {
    QString text;
    QString encoded;
    // Prints only the letters and digits of the encoded text, with other characters as '_', so
    // each case gets a readable name.
    friend void PrintTo(const Encoding& c, std::ostream* os)
    {
        for (const QChar ch : c.encoded)
            *os << (ch.isLetterOrNumber() ? char(ch.unicode()) : '_');
    }
};

class UrlEncoding : public ::testing::TestWithParam<Encoding> { };

TEST_P(UrlEncoding, KeepsTheSafeCharactersAndWritesEveryOtherByteAsHex)
{
    EXPECT_EQ(UrlEncode(GetParam().text), GetParam().encoded);
}

// Letters, digits and "/-.=?_" stay as they are, and every other byte becomes %XX in upper-case
// hex. Cyrillic characters take one byte each, and a character with no byte becomes '?'. A string
// of spaces only encodes to nothing, though spaces beside other text are kept as %20.
INSTANTIATE_TEST_SUITE_P(Table, UrlEncoding,
                         ::testing::Values(Encoding{"a b/c.htm", "a%20b/c.htm"}, Encoding{"a:b", "a%3Ab"},
                                           Encoding{"x&y=1", "x%26y=1"}, Encoding{"\n", "%0A"}, Encoding{"", ""},
                                           Encoding{"   ", ""}, Encoding{" a ", "%20a%20"},
                                           Encoding{"AZaz09/-.=?_", "AZaz09/-.=?_"}, Encoding{"~%+#", "%7E%25%2B%23"},
                                           Encoding{QString::fromUtf8("путь Ё"), "%EF%F3%F2%FC%20%A8"},
                                           Encoding{QString::fromUtf8("日"), "?"}, Encoding{QString(QChar(0)), "%00"}));

// ---- OpenDocument --------------------------------------------------------------------------------------

class OpenDocumentFallback : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both openers fail unless a test says otherwise, and the clipboard starts as "before", so
        // any change to it shows.
        fake.shell.browseWorks = false;
        fake.shell.openWorks = false;
        fake.clipboard.text = "before";
    }
    platform::FakePlatform fake;
};

TEST_F(OpenDocumentFallback, StopsAtTheBrowserOrTheShellWhenEitherOpensTheTarget)
{
    fake.shell.browseWorks = true;
    OpenDocument("http://example.com/");
    // A working browser ends the call before the shell is tried.
    EXPECT_EQ(fake.shell.opened.size(), 0);

    fake.shell.browseWorks = false;
    fake.shell.openWorks = true;
    OpenDocument("/opt/voxtera/docs/guide.html");
    EXPECT_EQ(fake.shell.opened, QStringList{"/opt/voxtera/docs/guide.html"});
    // A working shell leaves no message box and no clipboard write.
    EXPECT_TRUE(fake.messageBox.shown.empty());
    EXPECT_EQ(fake.clipboard.sets, 0);
}

struct ClipboardOffer {
    const char* name;
    QString target;
    QString clipboard;
    friend void PrintTo(const ClipboardOffer& c, std::ostream* os) { *os << c.name; }
};

class OpenDocumentOffer : public OpenDocumentFallback, public ::testing::WithParamInterface<ClipboardOffer> { };

TEST_P(OpenDocumentOffer, AfterYesPutsTheAddressOnTheClipboard)
{
    const ClipboardOffer& c = GetParam();
    fake.messageBox.answers = {6};

    OpenDocument(c.target);

    // With both openers failing, each gets the same target once. Then one message box shows with
    // style 20 and the OpenFailed text, and the preset answer 6 leads to the clipboard write.
    EXPECT_EQ(fake.shell.browsed, QStringList{c.target});
    EXPECT_EQ(fake.shell.opened, QStringList{c.target});
    ASSERT_EQ(fake.messageBox.shown.size(), 1u);
    EXPECT_EQ(fake.messageBox.shown[0].style, 20);
    EXPECT_EQ(fake.messageBox.shown[0].text, texts::OpenFailed(c.target));
    EXPECT_EQ(fake.clipboard.text, c.clipboard);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, OpenDocumentOffer,
    ::testing::Values(ClipboardOffer{"WebAddress", "http://example.com/a b?x=1&y", "http://example.com/a%20b?x=1%26y"},
                      ClipboardOffer{"WithoutScheme", QString::fromUtf8("www.example.com/путь"),
                                     "http://www.example.com/%EF%F3%F2%FC"},
                      ClipboardOffer{"EveryHttpRemoved", "http://a.org/http://b", "http://a.org/b"},
                      ClipboardOffer{"SchemeIsCaseSensitive", "HTTP://a.org", "http://HTTP%3A//a.org"},
                      ClipboardOffer{"WindowsPath", "C:\\Docs\\a b.htm", "file:///C:\\Docs\\a b.htm"},
                      ClipboardOffer{"AbsolutePath", "/opt/vox tera/docs/guide.html",
                                     "file:///opt/vox tera/docs/guide.html"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(OpenDocumentFallback, AfterNoLeavesTheClipboardUntouched)
{
    // Answer 7: the message is still shown, but the clipboard is never set.
    fake.messageBox.answers = {7};
    OpenDocument("http://example.com/");
    EXPECT_EQ(fake.messageBox.shown.size(), 1u);
    EXPECT_EQ(fake.clipboard.text, "before");
    EXPECT_EQ(fake.clipboard.sets, 0);
}

// ---- SwitchLayout --------------------------------------------------------------------------------------

class LayoutSwitch : public ::testing::Test {
protected:
    platform::FakePlatform fake;
};

TEST_F(LayoutSwitch, AlreadyActiveReturnsAtOnceWithoutActivating)
{
    fake.keyboard.current = kRussianLayout;
    EXPECT_EQ(SwitchLayout(kRussianLayout), 0u);
    EXPECT_TRUE(fake.keyboard.activations.empty());
    EXPECT_EQ(fake.keyboard.pausedMilliseconds, 0u);
}

TEST_F(LayoutSwitch, ReturnsThePreviousLayoutOfTheActivation)
{
    fake.keyboard.current = kEnglishLayout;
    EXPECT_EQ(SwitchLayout(kRussianLayout), kEnglishLayout);
    EXPECT_EQ(fake.keyboard.activations, std::vector<std::uint32_t>{kRussianLayout});
    EXPECT_EQ(fake.keyboard.current, kRussianLayout);
}

TEST_F(LayoutSwitch, GivesUpAfterOneSecondAndPausesBetweenAttempts)
{
    fake.keyboard.switchable = false;
    fake.clock.now = 0xFFFFFF00u; // across the tick count's wrap
    const std::uint32_t start = fake.clock.now;

    EXPECT_EQ(SwitchLayout(kRussianLayout), 0u);

    // Unsigned subtraction keeps the elapsed time right across the wrap. More than 1000 and at
    // most 1020 ms must pass.
    const std::uint32_t elapsed = fake.clock.now - start;
    EXPECT_GT(elapsed, 1000u);
    EXPECT_LE(elapsed, 1020u);
    // The time went by in pauses, not in a busy loop of activations.
    EXPECT_EQ(fake.keyboard.pausedMilliseconds, elapsed);
    EXPECT_LT(fake.keyboard.activations.size(), 200u);
}

TEST_F(LayoutSwitch, WorksOnlyWhereTheKeyboardCanReallySwitch)
{
    EXPECT_TRUE(LayoutSwitchWorks(kRussianLayout));
    fake.keyboard.switchable = false;
    EXPECT_FALSE(LayoutSwitchWorks(kRussianLayout));
    // Asking is no attempt: nothing is activated and no time passes.
    EXPECT_TRUE(fake.keyboard.activations.empty());
    EXPECT_EQ(fake.keyboard.pausedMilliseconds, 0u);

    fake.keyboard.switchable = true;
    // Without a keyboard service, the answer is false as well.
    fake.services.keyboard = nullptr;
    fake.Install();
    EXPECT_FALSE(LayoutSwitchWorks(kRussianLayout));
}

TEST(SystemVersions, ComeFromTheDesktopOpener)
{
    platform::FakePlatform fake;
    // ShellUtilityVersion returns whatever version the fake shell reports.
    fake.shell.version = 0;
    EXPECT_EQ(ShellUtilityVersion(), 0);
    fake.shell.version = 1;
    EXPECT_EQ(ShellUtilityVersion(), 1);
}

} // namespace
} // namespace vx
