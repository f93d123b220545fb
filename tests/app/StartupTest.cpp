/*
 * Tests the start of the program through StartupForm, where Initialise must succeed before Load
 * runs, against a FakePlatform that stands in for the instance guard, drives, screen, shell and
 * message boxes. The fixture points the program folder at a temporary directory. It installs a
 * main window factory that reports on the splash and notes the status shown during the load.
 * TearDown releases the main module, the factory and any override texts, so that no test sees
 * another's state. Expected boxes are compared in order, by text and style. Parameterised suites
 * cover display sizes, DPIs and colour depths, and every drive kind.
 */
#include "app/MainModule.h"
#include "app/SharedObjects.h"
#include "app/SplashForm.h"
#include "app/StartupForm.h"
#include "platform/fake/FakePlatform.h"
#include "support/Globals.h"
#include "support/Shutdown.h"
#include "support/SplashStatus.h"
#include "support/StageOptions.h"
#include "text/Catalog.h"
#include "text/Cp1251.h"
#include "text/FixedNames.h"
#include "text/OverrideTexts.h"
#include "text/TextCatalog.h"
#include "widgets/FormKit.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

using namespace vx;
using platform::DriveKind;

namespace vx::platform {
// Lets gtest print a DriveKind as its number in the output of a failed parameterised test.
void PrintTo(DriveKind kind, std::ostream* os)
{
    *os << "DriveKind " << static_cast<int>(kind);
}
} // namespace vx::platform

namespace {

// A box expected: its message, formatted when the boxes are compared, and its style.
struct Expected {
    Expected(Message<0> message, int boxStyle)
        : code(message.Code()), text([message] { return message(); }), style(boxStyle)
    {
    }
    // The argument as its text: the same in the message, and a copy of a text is all the closure keeps.
    Expected(Message<1> message, int boxStyle, const MessageArg& arg)
        : code(message.Code()), text([message, argText = arg.ToText()] { return message(argText); }), style(boxStyle)
    {
    }
    // Used only to name the expected message when a box does not match.
    Msg code;
    std::function<QString()> text;
    int style;
};

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        SetProgramFolder(folder.path());
        // The window takes kMainWindowTitle, which the activation tests below search for. The
        // factory also records the splash's status during the load for the splash test.
        SetMainWindowFactory([this] {
            auto* window = new QWidget();
            window->setWindowTitle(kMainWindowTitle);
            // The main window's load reports its progress on the splash.
            SplashStatus(texts::StatusWindow());
            statusDuringLoad = TheSplash() ? TheSplash()->StatusText() : QString();
            return window;
        });
    }
    void TearDown() override
    {
        ReleaseMainModule();
        SetMainWindowFactory({});
        OverrideTexts::Shared().Clear();
    }
    QString OverridePath() const { return folder.path() + FixedName(Fixed::OverrideFileName); }
    // The override file of the program folder: the entry lines and the check line of this salt, computed
    // here from what the check is (MD5 of the lines and the salt as UTF-16LE), not by the program's code.
    void WriteOverrideFile(const QString& body, const QString& salt = OverrideSalt())
    {
        // utf16() gives the string in the host's byte order, so its raw bytes are UTF-16LE only on
        // a little-endian host.
        static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);
        const QString all = body + salt;
        // Each UTF-16 unit is two bytes, so size() * 2 covers the whole string.
        const QByteArray utf16le(reinterpret_cast<const char*>(all.utf16()), all.size() * 2);
        const QString check = QString::fromLatin1(QCryptographicHash::hash(utf16le, QCryptographicHash::Md5).toHex());
        QFile file(OverridePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The file holds the body followed by the hex check and CRLF. The salt goes into the hash
        // but is never written. "[000]{1}\r\n" becomes that line followed by a 32-digit hex line.
        file.write(UnicodeToAnsi(body + check + "\r\n"));
    }
    // The codes and styles shown, in order, against what is expected.
    void ExpectShown(const std::vector<Expected>& expected)
    {
        // The sizes are checked first, so the indexing below stays within both lists.
        ASSERT_EQ(fake.messageBox.shown.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(fake.messageBox.shown[i].text, expected[i].text())
                << "box " << i << " should be message " << static_cast<int>(expected[i].code);
            EXPECT_EQ(fake.messageBox.shown[i].style, expected[i].style) << "box " << i;
        }
    }
    bool Start(const QStringList& arguments = {})
    {
        StartupForm form(arguments);
        // && makes Load run only when Initialise succeeded, as the program's start does.
        return form.Initialise() && form.Load();
    }

    platform::FakePlatform fake;
    QTemporaryDir folder;
    QString statusDuringLoad;
};

// shown lists the boxes in order, runs says whether Start succeeds and a main window exists, and
// displayClass is what CheckDisplayDpi returns afterwards.
struct DisplayCase {
    const char* name;
    int width;
    int height;
    int dpiX;
    int dpiY;
    int depth;
    std::vector<Expected> shown;
    bool runs;
    int displayClass;
};

void PrintTo(const DisplayCase& c, std::ostream* os)
{
    *os << c.name;
}

class DisplayCheckTest : public StartupTest, public ::testing::WithParamInterface<DisplayCase> { };

TEST_P(DisplayCheckTest, WarnsOrEndsAsTheDisplayCallsFor)
{
    const DisplayCase& c = GetParam();
    fake.screen.width = c.width;
    fake.screen.height = c.height;
    fake.screen.dpiX = c.dpiX;
    fake.screen.dpiY = c.dpiY;
    fake.screen.depth = c.depth;
    EXPECT_EQ(Start(), c.runs);
    ExpectShown(c.shown);
    EXPECT_EQ(MainWindow() != nullptr, c.runs);
    EXPECT_EQ(CheckDisplayDpi(), c.displayClass);
}

// For example, 640 by 480 at 96 dpi only warns of a narrow screen and runs, while the same size at
// 120 dpi ends with ScreenTooNarrow. A 4-bit depth warns with 16 as the box's argument, an 8-bit
// depth says nothing, and a dpi of 0 warns and is classed like 96.
INSTANTIATE_TEST_SUITE_P(
    Displays, DisplayCheckTest,
    ::testing::Values(DisplayCase{"Vga96", 640, 480, 96, 96, 24, {{texts::ScreenNarrow, 48}}, true, 1},
                      DisplayCase{"Vga120", 640, 480, 120, 120, 24, {{texts::ScreenTooNarrow, 16}}, false, 2},
                      DisplayCase{"Svga144", 800, 600, 144, 144, 24, {{texts::UnusualDpi, 48}}, true, 0},
                      DisplayCase{"Mixed96By120", 1280, 1024, 96, 120, 24, {{texts::UnusualDpi, 48}}, true, 0},
                      DisplayCase{"Narrow96By120", 640, 480, 96, 120, 24, {{texts::ScreenTooNarrow, 16}}, false, 0},
                      DisplayCase{"Sixteen", 1024, 768, 96, 96, 4, {{texts::TooFewColours, 48, 16}}, true, 1},
                      DisplayCase{"TwoFiftySix", 1024, 768, 96, 96, 8, {}, true, 1},
                      DisplayCase{"Large120", 1920, 1080, 120, 120, 32, {}, true, 2},
                      DisplayCase{"DpiUnknown", 1024, 768, 0, 0, 24, {{texts::DpiUnknown, 48}}, true, 1}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(StartupTest, UnreadableDpiIsTakenAs96)
{
    // Only the X axis is unreadable, yet the whole display is taken as 96 by 96: class 1 and both
    // scales 1.0.
    fake.screen.dpiX = 0;
    fake.screen.dpiY = 120;
    EXPECT_EQ(CheckDisplayDpi(), 1);
    EXPECT_DOUBLE_EQ(DpiScaleX(), 1.0);
    EXPECT_DOUBLE_EQ(DpiScaleY(), 1.0) << "both axes, as the check takes the display for 96 by 96";
    ExpectShown({{texts::DpiUnknown, 48}});
}

TEST_F(StartupTest, ASecondCopyShowsAlreadyRunningAsksTheFirstToComeForwardAndEnds)
{
    // The drive is set to one that would fail, yet only the already-running box appears, so the
    // guard is checked before the drive.
    fake.instance.otherCopyRunning = true;
    fake.drives.kind = DriveKind::Network; // not reached
    StartupForm form;
    EXPECT_FALSE(form.Initialise());
    ExpectShown({{texts::AlreadyRunning, 48}});
    EXPECT_EQ(fake.instance.acquiredName, QStringLiteral("tr_t_5_mma"));
    EXPECT_EQ(fake.instance.activated, QStringList{QStringLiteral("tr_t_5_mma| Voxtera")});
    EXPECT_TRUE(fake.instance.listening.isEmpty());
}

TEST_F(StartupTest, MessageFortyComesBeforeTheFirstCopyIsAsked)
{
    fake.instance.otherCopyRunning = true;
    int activationsWhenShown = -1;
    // Records how many activation requests had been sent when the box appeared. 0 means the box
    // comes before the first copy is asked.
    fake.messageBox.onShow = [&](const auto&) { activationsWhenShown = int(fake.instance.activated.size()); };
    StartupForm form;
    form.Initialise();
    EXPECT_EQ(activationsWhenShown, 0);
}

std::string KindName(const ::testing::TestParamInfo<std::pair<DriveKind, bool>>& info)
{
    // Names each test instance from the kind's number used as an index into this table.
    static const char* const kNames[] = {"Fixed", "Network", "Removable", "Optical", "RamDisk", "Unknown"};
    return kNames[static_cast<int>(info.param.first)];
}

class DriveKindTest : public StartupTest, public ::testing::WithParamInterface<std::pair<DriveKind, bool>> { };

// Only Fixed passes Initialise, and every other kind shows NotOnFixedDisk. In every case the drive
// asked about is the program folder.
TEST_P(DriveKindTest, OnlyAFixedLocalDiskWillDo)
{
    fake.drives.kind = GetParam().first;
    StartupForm form;
    EXPECT_EQ(form.Initialise(), GetParam().second);
    if (GetParam().second)
        ExpectShown({});
    else
        ExpectShown({{texts::NotOnFixedDisk, 16}});
    EXPECT_EQ(fake.drives.askedPath, folder.path());
}

INSTANTIATE_TEST_SUITE_P(Kinds, DriveKindTest,
                         ::testing::Values(std::pair{DriveKind::Fixed, true}, std::pair{DriveKind::Network, false},
                                           std::pair{DriveKind::Removable, false}, std::pair{DriveKind::RamDisk, false},
                                           std::pair{DriveKind::Optical, false}, std::pair{DriveKind::Unknown, false}),
                         KindName);

TEST_F(StartupTest, ARelativeProgramFolderFails)
{
    // A relative program folder gets the same box as a drive of the wrong kind.
    SetProgramFolder(QStringLiteral("voxtera"));
    StartupForm form;
    EXPECT_FALSE(form.Initialise());
    ExpectShown({{texts::NotOnFixedDisk, 16}});
}

TEST_F(StartupTest, TheSecondGuardEndsWithoutActivatingAnything)
{
    // Unlike otherCopyRunning above, this copy is refused after Initialise: Start fails with the
    // box, but nothing is activated, nothing listens and no main window is made.
    fake.instance.otherCopyAnswers = true;
    EXPECT_FALSE(Start());
    ExpectShown({{texts::AlreadyRunning, 48}});
    EXPECT_TRUE(fake.instance.activated.isEmpty());
    EXPECT_TRUE(fake.instance.listening.isEmpty());
    EXPECT_EQ(MainWindow(), nullptr);
}

TEST_F(StartupTest, ChecksThatGoOnRunInTheirOrder)
{
    // Shell version 0, a 640 by 480 screen and a 4-bit depth each warn without ending the run. The
    // three boxes come in this order.
    fake.shell.version = 0;
    fake.screen.width = 640;
    fake.screen.height = 480;
    fake.screen.depth = 4;
    EXPECT_TRUE(Start());
    ExpectShown({{texts::ShellVersionUnknown, 48}, {texts::ScreenNarrow, 48}, {texts::TooFewColours, 48, 16}});
}

TEST_F(StartupTest, TheFirstCopyListensAndBringsItsWindowForward)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(fake.instance.listening, QStringLiteral("tr_t_5_mma"));
    // The first copy installs the activation handler, and its lookup matches any title that begins
    // with the one asked for. " Voxtera  :  Unit 3" still matches " Voxtera", but "Voxtera " does
    // not.
    ASSERT_TRUE(fake.instance.onActivationRequest);
    EXPECT_TRUE(ActivateWindowByTitle(QStringLiteral(" Voxtera")));
    MainWindow()->setWindowTitle(QStringLiteral(" Voxtera  :  Unit 3"));
    EXPECT_TRUE(ActivateWindowByTitle(QStringLiteral(" Voxtera"))); // a title that begins with it
    EXPECT_FALSE(ActivateWindowByTitle(QStringLiteral("Voxtera ")));
}

TEST_F(StartupTest, TheSplashCreatesTheSharedObjectsAndShowsProgressUntilTheMainWindowTakesOver)
{
    StageOptions options;
    // The unit is saved before the start and must be read back through SavedUnitNumber.
    options.SaveUnit(7);
    ASSERT_TRUE(Start());
    const RunServices services = SharedServices();
    EXPECT_NE(services.store, nullptr);
    EXPECT_NE(services.options, nullptr);
    EXPECT_NE(services.codec, nullptr);
    EXPECT_EQ(SavedUnitNumber(), 7) << "the unit the lesson window's session starts at";
    EXPECT_EQ(statusDuringLoad, texts::StatusWindow());
    ASSERT_NE(TheSplash(), nullptr);
    EXPECT_EQ(TheSplash()->TitleText(), texts::SplashTitle());
    EXPECT_FALSE(TheSplash()->isVisible());
    EXPECT_TRUE(MainWindow()->isVisible());
    EXPECT_FALSE(TheSplash()->Active());
    // Once the main window has taken over, the splash keeps its last status and ignores new ones.
    SplashStatus(texts::StatusWords());
    EXPECT_EQ(TheSplash()->StatusText(), texts::StatusWindow());
    ExpectShown({});
}

TEST_F(StartupTest, TheDumpSwitchCountsInsideALongerArgument)
{
    const QString dumpSwitch = FixedName(Fixed::DumpSwitch);
    ASSERT_FALSE(dumpSwitch.isEmpty());
    const QString dumpFile = folder.path() + FixedName(Fixed::DumpFileName);
    // The switch sits inside "x…y" in the second argument and still makes the dump be written.
    EXPECT_TRUE(Start({QStringLiteral("--lang"), QStringLiteral("x") + dumpSwitch + QStringLiteral("y")}));
    EXPECT_TRUE(QFile::exists(dumpFile));

    EXPECT_TRUE(HasDumpSwitch(QStringLiteral("a b") + dumpSwitch));
    // The switch is checked in whichever case differs from its own, so the match is
    // case-sensitive. An empty argument never matches.
    EXPECT_FALSE(HasDumpSwitch(dumpSwitch.toUpper() == dumpSwitch ? dumpSwitch.toLower() : dumpSwitch.toUpper()));
    EXPECT_FALSE(HasDumpSwitch(QString()));
}

TEST_F(StartupTest, TheDumpOfAnInstalledCopyGoesToTheLearnersDataFolder)
{
    // A data folder that cannot be written stands for /usr/share/voxtera of the package.
    SetProgramFolder(folder.path() + "/installed");
    QTemporaryDir learner;
    ASSERT_TRUE(learner.isValid());
    qputenv("XDG_DATA_HOME", learner.path().toUtf8());
    EXPECT_TRUE(Start({FixedName(Fixed::DumpSwitch)}));
    // The variable is removed straight after the start so that later tests do not see it.
    qunsetenv("XDG_DATA_HOME");
    EXPECT_TRUE(QFile::exists(learner.path() + "/voxtera" + FixedName(Fixed::DumpFileName)));
    EXPECT_FALSE(QFile::exists(folder.path() + "/installed"));
}

TEST_F(StartupTest, WithoutTheSwitchNoDumpIsWritten)
{
    EXPECT_TRUE(Start({QStringLiteral("--other")}));
    EXPECT_FALSE(QFile::exists(folder.path() + FixedName(Fixed::DumpFileName)));
}

TEST_F(StartupTest, TranslationIndexComesFromMessageZeroAndANonNumberGivesZero)
{
    // The override file sets message 000 to "1", which the translation index is read from.
    WriteOverrideFile("[000]{1}\r\n");
    EXPECT_TRUE(Start());
    ExpectShown({});
    // Read after the override file, as the lesson window's session takes it.
    EXPECT_EQ(TranslationIndexFrom(texts::TranslationChoice()), 1);
    // The text is trimmed and must be a whole number, so " 1 " gives 1. "1.5", "abc", an empty
    // text and the overflowing "99999999999" all give 0.
    const std::vector<std::pair<QString, int>> cases{{"0", 0}, {"2", 2},   {" 1 ", 1},        {"abc", 0},
                                                     {"", 0},  {"1.5", 0}, {"99999999999", 0}};
    for (const auto& [text, index] : cases)
        EXPECT_EQ(TranslationIndexFrom(text), index) << text.toStdString();
}

TEST_F(StartupTest, AnOverrideFileSignedWithAnotherSaltIsReportedOnceAndIgnored)
{
    // The check was made with another salt, so the file fails: one box names its path, and message
    // 020 keeps its built-in text.
    WriteOverrideFile("[020]{changed}\r\n", QStringLiteral("Other123"));
    EXPECT_TRUE(Start());
    ExpectShown({{texts::OverrideRejected, 16, OverridePath()}});
    EXPECT_EQ(texts::ListeningRefused(), FormatMessage(TextCatalog::Text(static_cast<int>(Msg::ListeningRefused))));
}

TEST_F(StartupTest, TheDumpHoldsTheBuiltInTextsWhileAnOverrideFileIsInForce)
{
    // The signature is valid, so 020 reads "changed" at run time, yet the dump still writes the
    // catalog's own text for it.
    WriteOverrideFile("[020]{changed}\r\n");
    EXPECT_TRUE(Start({FixedName(Fixed::DumpSwitch)}));
    EXPECT_EQ(texts::ListeningRefused(), QStringLiteral("changed"));
    QFile dump(folder.path() + FixedName(Fixed::DumpFileName));
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    const QStringList lines = AnsiToUnicode(dump.readAll()).split(QStringLiteral("\r\n"));
    EXPECT_TRUE(lines.contains("[020]{" + TextCatalog::Text(static_cast<int>(Msg::ListeningRefused)) + "}"));
    EXPECT_FALSE(lines.contains(QStringLiteral("[020]{changed}")));
}

TEST_F(StartupTest, ClosingRunsTheShutdownStepsInOrderIgnoringErrorsAfterTheFirst)
{
    std::vector<QString> ran;
    std::vector<int> ended;
    SetEndProgramHandler([&](int code) { ended.push_back(code); });
    // The second step throws, and the steps after it must still run in order. The end handler is
    // then called once, with 0.
    TheShutdownSteps() = {[&] { ran.push_back("stopCue"); },
                          [&] {
                              ran.push_back("hideStageInfo");
                              throw std::runtime_error("hidden already");
                          },
                          [&] { ran.push_back("closeSoundDevice"); }, [&] { ran.push_back("keepHistory"); }};
    ASSERT_TRUE(Start());
    ShutDownProgram();
    EXPECT_EQ(ran, (std::vector<QString>{"stopCue", "hideStageInfo", "closeSoundDevice", "keepHistory"}));
    EXPECT_EQ(ended, std::vector<int>{0});
    // The steps and the handler are reset here so that later tests run without them.
    TheShutdownSteps() = {};
    SetEndProgramHandler({});
}

TEST_F(StartupTest, ThePlaceholderMainWindowEndsTheProgramWhenClosed)
{
    // With no factory installed, Start falls back to the program's own placeholder window, and
    // closing it ends the program with code 0.
    SetMainWindowFactory({});
    std::vector<int> ended;
    SetEndProgramHandler([&](int code) { ended.push_back(code); });
    ASSERT_TRUE(Start());
    ASSERT_NE(MainWindow(), nullptr);
    EXPECT_EQ(MainWindow()->windowTitle(), kMainWindowTitle);
    MainWindow()->close();
    EXPECT_EQ(ended, std::vector<int>{0});
    SetEndProgramHandler({});
}

} // namespace
