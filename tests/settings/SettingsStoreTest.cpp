/*
 * Tests the settings store and the stage options kept in it, mostly through the real file store
 * that SettingsHome installs in a temporary configuration folder. Stage options are a
 * nine-character string: six flag characters, each '0' or '1', then a three-digit unit, with
 * "111111001" as the default. A bad flag character becomes '1', a bad unit becomes 001, and a
 * string of the wrong length is replaced whole; only a change is written. Other groups cover raw
 * bytes, the code page, the key path, damaged files, the folder taken from the environment, and
 * folders that cannot be written, where values live on in memory and the old file is left
 * untouched.
 */
#include "SettingsTestSupport.h"
#include "support/StageOptions.h"
#include "text/Catalog.h"

#include <QDir>
#include <QFileInfo>

#include <csignal>
#include <new>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vx {
namespace {

using platform::DesktopSettings;

// ---- Stage options as a new run finds them -------------------------------------------------------------

struct StoredOptions {
    const char* name;
    // Bytes put under value "s" before the run; nullopt leaves the value absent.
    std::optional<QByteArray> stored;
    QString expected;
    // Whether the new StageOptions must write its repaired text back: exactly one write if so,
    // none otherwise.
    bool writtenBack;
    friend void PrintTo(const StoredOptions& c, std::ostream* os) { *os << c.name; }
};

class StageOptionsFromFile : public SettingsHome, public ::testing::WithParamInterface<StoredOptions> { };

// The unit is the text from the seventh character on: "110101012".mid(6) is "012", so SavedUnit is
// 12. Flag n is character n-1, so FlagOn(3) is false there. With no write-back, the disk must
// still hold the stored bytes exactly.
TEST_P(StageOptionsFromFile, RepairsWhatIsMalformedAndWritesOnlyARepair)
{
    const StoredOptions& c = GetParam();
    if (c.stored)
        PutOnDisk("s", *c.stored);
    // Restart after PutOnDisk, so the counting store reads the file afresh and counts only the
    // writes StageOptions makes.
    Restart();

    const StageOptions options;

    EXPECT_EQ(options.Text(), c.expected);
    EXPECT_EQ(store->writes, c.writtenBack ? 1 : 0);
    EXPECT_EQ(OnDisk("s"), c.writtenBack ? std::optional<QByteArray>(c.expected.toLatin1()) : c.stored);
    EXPECT_EQ(options.SavedUnit(), c.expected.mid(6).toInt());
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(options.FlagOn(n), c.expected[n - 1] == '1') << "flag " << n;
}

// In "1x0101012" only the 'x' is replaced by '1'. In "\x01\t\n0\r0123" each of the first six bytes
// that is not '0' counts as '1', giving "111010123". AlreadyGood shows that 300 is still a valid
// unit, while 0, 301, a space, a sign or a letter give 001. CutAtNul reads as "000000042", so
// nothing is written and the tail after the NUL stays on disk.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, StageOptionsFromFile,
    ::testing::Values(StoredOptions{"Missing", std::nullopt, "111111001", true},
                      StoredOptions{"FlagNeitherZeroNorOne", QByteArray("1x0101012"), "110101012", true},
                      StoredOptions{"UnitZero", QByteArray("111111000"), "111111001", true},
                      StoredOptions{"UnitAbove300", QByteArray("111111301"), "111111001", true},
                      StoredOptions{"UnitNotANumber", QByteArray("11111100a"), "111111001", true},
                      StoredOptions{"UnitWithSpace", QByteArray("111111 12"), "111111001", true},
                      StoredOptions{"UnitNegative", QByteArray("1111110-5"), "111111001", true},
                      StoredOptions{"EightCharacters", QByteArray("11111101"), "111111001", true},
                      StoredOptions{"Empty", QByteArray(""), "111111001", true},
                      StoredOptions{"AlreadyGood", QByteArray("010100300"), "010100300", false},
                      StoredOptions{"ControlBytes", QByteArray("\x01\t\n0\r0123", 9), "111010123", true},
                      StoredOptions{"BytesOutsideLatin",
                                    QByteArray("\x98\xC0\xFF"
                                               "000045"),
                                    "111000045", true},
                      StoredOptions{"CutAtNul", QByteArray("000000042\0tail", 14), "000000042", false},
                      StoredOptions{"TwentyThousandCharacters", QByteArray(20000, '1'), "111111001", true},
                      StoredOptions{"LongerThanTheBuffer", QByteArray(100000, '0'), "111111001", true}),
    [](const auto& param) { return std::string(param.param.name); });

class StageOptionsChanges : public SettingsHome { };

TEST_F(StageOptionsChanges, WriteTheWholeStringAtOnceOnlyWhenItChanges)
{
    StageOptions options; // writes the default
    const int afterCreation = store->writes;

    options.SetFlag(6); // already "1"
    options.ClearFlag(1);
    options.ClearFlag(1);
    options.SaveUnit(7);
    options.SaveUnit(7);
    // Only two writes: the first ClearFlag(1) and the first SaveUnit(7). SetFlag(6) on a '1' and
    // both repeats leave the text as it was.
    EXPECT_EQ(store->writes - afterCreation, 2);
    EXPECT_EQ(OnDisk("s"), QByteArray("011111007"));
    EXPECT_FALSE(options.FlagOn(1));
    EXPECT_EQ(options.SavedUnit(), 7);

    Restart();
    const StageOptions nextRun;
    EXPECT_EQ(nextRun.Text(), "011111007");
    // The stored string is already valid, so the new run writes nothing.
    EXPECT_EQ(store->writes, 0);
}

TEST_F(StageOptionsChanges, IgnoreRequestsThatWouldBreakTheStringsLayout)
{
    StageOptions options;
    const int afterCreation = store->writes;
    // Flag numbers outside 1 to 6 and units such as 1000 or -1 are dropped without changing the
    // text or writing. FlagOn answers false outside that range.
    options.SetFlag(0);
    options.ClearFlag(7);
    options.ClearFlag(9);
    options.SaveUnit(1000);
    options.SaveUnit(-1);
    EXPECT_EQ(options.Text(), "111111001");
    EXPECT_FALSE(options.FlagOn(0));
    EXPECT_FALSE(options.FlagOn(7));
    EXPECT_EQ(store->writes, afterCreation);
}

// ---- Values and the marker -----------------------------------------------------------------------------

class SettingValues : public SettingsHome { };

TEST_F(SettingValues, TestMarkerIsEmptyWhenMissingAndOnDiskWhenWritten)
{
    // The marker is value "e" of the same key. An absent value reads as an empty string, and each
    // write reaches the file at once, where a fresh store can read it.
    EXPECT_EQ(ReadTestMarker(), "");
    WriteTestMarker("p");
    // Another process reading the file now sees it.
    EXPECT_EQ(OnDisk("e"), QByteArray("p"));
    EXPECT_EQ(ReadTestMarker(), "p");
    WriteTestMarker("d");
    Restart();
    EXPECT_EQ(ReadTestMarker(), "d");
}

TEST_F(SettingValues, LiveInTheKeyNamedTUnderTheProgramsOwnKey)
{
    EXPECT_EQ(SettingsKeyPath(), ShortName(140) + "Voxtera" + QChar('\\') + "t");
    // Creating StageOptions writes the default, which puts the key's section into the file.
    const StageOptions options;
    // The file names that key with the backslash written out, not a tab.
    const QByteArray text = FileBytes();
    EXPECT_TRUE(text.contains("Voxtera%5Ct]")) << text.constData();
    EXPECT_FALSE(text.contains("%09"));
}

TEST_F(SettingValues, AnyBytesSurviveTheFile)
{
    QByteArray everyByte;
    for (int b = 0; b < 256; ++b)
        everyByte += static_cast<char>(b);
    // Each value must come back byte for byte: empty, long, all 256 byte values, text that looks
    // like INI syntax or percent escapes, and a million NUL bytes, so a NUL never ends a value.
    const QList<QByteArray> values{QByteArray(), QByteArray(20000, 'x'), everyByte, "a=b\n[c]\r\n#%41%",
                                   QByteArray(1'000'000, '\0')};
    for (const QByteArray& value : values) {
        PutOnDisk("v", value);
        EXPECT_EQ(OnDisk("v"), value) << value.size() << " bytes";
    }
}

// A value with an empty name sits beside "s" in the same key without making the file unparsable or
// hiding the other value.
TEST_F(SettingValues, TheKeysDefaultValueKeepsTheFileReadable)
{
    PutOnDisk("s", "000000042");
    PutOnDisk("", "default");
    EXPECT_TRUE(DesktopSettings::Parse(FileBytes()).has_value());
    EXPECT_EQ(OnDisk(""), QByteArray("default"));
    EXPECT_EQ(OnDisk("s"), QByteArray("000000042"));
}

TEST_F(SettingValues, ReadKeepsTheTwentyThousandByteBuffer)
{
    // A value one byte shorter than kSettingBufferBytes comes back whole through ReadSetting. One
    // byte longer, and ReadSetting returns its default "d" instead of a cut text.
    const QByteArray fits(kSettingBufferBytes - 1, 'a');
    PutOnDisk("v", fits);
    EXPECT_EQ(ReadSetting(RegistryRoot::CurrentUser, SettingsKeyPath(), "v", "d"), QString(fits));
    PutOnDisk("v", fits + 'a');
    Restart();
    EXPECT_EQ(ReadSetting(RegistryRoot::CurrentUser, SettingsKeyPath(), "v", "d"), "d");
}

TEST_F(SettingValues, ReadingAFileAsksOnlyForTheMemoryItHolds)
{
    PutOnDisk("s", "010101005");
    // A child with little address space to spare: far less than the largest file the store would take.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        QFile status("/proc/self/statm");
        if (!status.open(QIODevice::ReadOnly))
            ::_exit(77);
        // The first field of /proc/self/statm is the process size in pages. The cap is that plus
        // 16 MiB, so a read that reserves room for the largest acceptable file, instead of the
        // file's size, throws bad_alloc. Exit 77 means the cap could not be set, 2 means out of
        // memory, and 0 means the value read back right.
        const qint64 pages = status.readAll().split(' ').value(0).toLongLong();
        rlimit tight{};
        tight.rlim_cur = tight.rlim_max = static_cast<rlim_t>(pages * ::sysconf(_SC_PAGESIZE) + 16 * 1024 * 1024);
        if (pages <= 0 || ::setrlimit(RLIMIT_AS, &tight) != 0)
            ::_exit(77);
        try {
            ::_exit(OnDisk("s") == QByteArray("010101005") ? 0 : 1);
        } catch (const std::bad_alloc&) {
            ::_exit(2);
        }
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "cannot limit the address space here";
    EXPECT_NE(WEXITSTATUS(status), 2) << "out of memory reading a file of a few bytes";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the value was not read";
}

TEST_F(SettingValues, TextsAreWindows1251AndCharactersOutsideItBecomeQuestionMarks)
{
    WriteSetting(RegistryRoot::CurrentUser, SettingsKeyPath(), "v", QString::fromUtf8("Ёж 日本"));
    EXPECT_EQ(OnDisk("v"), QByteArray("\xA8\xE6 ??"));
    Restart();
    EXPECT_EQ(ReadSetting(RegistryRoot::CurrentUser, SettingsKeyPath(), "v"), QString::fromUtf8("Ёж ??"));
}

TEST_F(SettingValues, OtherKeysAndRootsAreSeparate)
{
    // Values are kept apart by root and key path: a write under "Other\\" or under LocalMachine is
    // not visible under the program's CurrentUser key, where "none" comes back as the default.
    WriteSetting(RegistryRoot::CurrentUser, "Other\\", "s", "x");
    WriteSetting(RegistryRoot::LocalMachine, SettingsKeyPath(), "s", "y");
    EXPECT_EQ(ReadSetting(RegistryRoot::CurrentUser, SettingsKeyPath(), "s", "none"), "none");
    EXPECT_EQ(ReadSetting(RegistryRoot::LocalMachine, SettingsKeyPath(), "s", "none"), "none");
    EXPECT_EQ(ReadSetting(RegistryRoot::CurrentUser, "Other\\", "s"), "x");
}

// ---- A damaged file ------------------------------------------------------------------------------------

struct DamagedFile {
    const char* name;
    // Written over the settings file as it is, without going through the store.
    QByteArray content;
    friend void PrintTo(const DamagedFile& c, std::ostream* os) { *os << c.name; }
};

class DamagedSettingsFile : public SettingsHome, public ::testing::WithParamInterface<DamagedFile> { };

TEST_P(DamagedSettingsFile, CountsAsMissingValuesAndIsReplacedByTheRepair)
{
    // The bytes go straight to the file. A new run must then treat it as holding no values, and
    // its repair must leave a parsable file holding the default "s".
    ASSERT_TRUE(QDir().mkpath(Folder()));
    QFile file(FilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().content);
    file.close();
    Restart();

    const StageOptions options;

    EXPECT_EQ(options.Text(), "111111001");
    EXPECT_EQ(ReadTestMarker(), "");
    EXPECT_TRUE(DesktopSettings::Parse(FileBytes()).has_value());
    EXPECT_EQ(OnDisk("s"), QByteArray("111111001"));
}

// A well-formed file holding only "s" = "000000042" under the program's key, as Serialize writes
// it, so each case can damage one detail of it.
QByteArray ValidFile()
{
    DesktopSettings::Values values;
    values[SettingsKeyPath().toUtf8()]["s"] = "000000042";
    return DesktopSettings::Serialize(values);
}

// Each case breaks one rule of the format: a binary mess, a valid file missing its last byte, a
// value before any section, a raw space inside a value, a percent escape with one hex digit, and a
// single 3,000,000-byte line.
INSTANTIATE_TEST_SUITE_P(BadInput, DamagedSettingsFile,
                         ::testing::Values(DamagedFile{"Binary", QByteArray("\x00\xFF\x13[s]=\x80\n", 10)},
                                           DamagedFile{"CutShort", ValidFile().chopped(1)},
                                           DamagedFile{"ValueBeforeAnyKey", "s=000000042\n"},
                                           DamagedFile{"RawBytesInAValue",
                                                       ValidFile().replace("000000042", "0000 0042")},
                                           DamagedFile{"BrokenEscape", ValidFile().replace("000000042", "00000004%4")},
                                           DamagedFile{"OneHugeLine", QByteArray(3'000'000, 'z') + '\n'}),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- The configuration folder ----------------------------------------------------------------------------

TEST(SettingsFilePath, FollowsXdgConfigHomeElseHome)
{
    // Gives nullopt for an unset variable, so restore unsets it again rather than leaving it set
    // to an empty string.
    const auto saved = [](const char* name) {
        return qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
    };
    const auto restore = [](const char* name, const std::optional<QByteArray>& value) {
        value ? qputenv(name, *value) : qunsetenv(name);
    };
    const auto xdg = saved("XDG_CONFIG_HOME");
    const auto home = saved("HOME");
    qputenv("HOME", "/home/learner");
    // An absolute XDG_CONFIG_HOME wins. A relative one is ignored as if unset, so the path falls
    // back to HOME plus ".config". With neither set, the path is empty.
    qputenv("XDG_CONFIG_HOME", "/cfg");
    EXPECT_EQ(DesktopSettings::DefaultFilePath(), "/cfg/voxtera/settings.ini");
    qputenv("XDG_CONFIG_HOME", "relative/ignored");
    EXPECT_EQ(DesktopSettings::DefaultFilePath(), "/home/learner/.config/voxtera/settings.ini");
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(DesktopSettings::DefaultFilePath(), "/home/learner/.config/voxtera/settings.ini");
    qunsetenv("HOME");
    EXPECT_EQ(DesktopSettings::DefaultFilePath(), "");
    restore("HOME", home);
    restore("XDG_CONFIG_HOME", xdg);
}

class ConfigurationFolder : public SettingsHome { };

TEST_F(ConfigurationFolder, MissingFolderIsCreatedForTheOwnerOnly)
{
    ASSERT_FALSE(QFileInfo::exists(Folder()));
    StageOptions options;
    options.SaveUnit(12);
    EXPECT_EQ(OnDisk("s"), QByteArray("111111012"));
    struct stat info { };
    ASSERT_EQ(::stat(QFile::encodeName(Folder()).constData(), &info), 0);
    // The store creates the missing folder on the first write, with mode 0700 in its permission
    // bits.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(ConfigurationFolder, FolderThatCannotBeCreatedLeavesTheSettingsInMemory)
{
    // A file where the folder should be: even root cannot create the folder.
    QFile blocker(Folder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Restart();

    StageOptions options;
    options.SaveUnit(42);
    WriteTestMarker("r");

    // Each write fails on disk, yet the store keeps the value, so StageOptions, ReadSetting and
    // the marker all see it, and the blocking file stays a file.
    EXPECT_EQ(options.SavedUnit(), 42);
    EXPECT_EQ(ReadSetting(RegistryRoot::CurrentUser, SettingsKeyPath(), "s"), "111111042");
    EXPECT_EQ(ReadTestMarker(), "r");
    EXPECT_TRUE(QFileInfo(Folder()).isFile());
}

TEST_F(ConfigurationFolder, FullDiskLeavesTheOldFileIntactAndNoTemporaryFile)
{
    PutOnDisk("s", "010101005");
    const QByteArray before = FileBytes();
    Restart();
    StageOptions options;

    // A file size limit makes every write of the new file fail, as a full disk does.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ is ignored so that passing the limit makes the write return an error instead of
    // killing the test process. The limit and the handler are put back before any assertion.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = saved;
    tight.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    options.SaveUnit(77);
    WriteTestMarker("p");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(options.SavedUnit(), 77);
    EXPECT_EQ(ReadTestMarker(), "p");
    // The values changed in memory, while the file is byte for byte the old one and no temporary
    // file is left beside it.
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"settings.ini"});
}

TEST_F(ConfigurationFolder, ReadOnlyFolderLeavesTheOldFileIntact)
{
    PutOnDisk("s", "010101005");
    const QByteArray before = FileBytes();
    // With the folder read-only, no new or temporary file can be made in it. The parent and the
    // file keep read permission, so the child can still load the old values.
    ASSERT_EQ(::chmod(QFile::encodeName(Folder()).constData(), 0555), 0);
    ::chmod(QFile::encodeName(QFileInfo(Folder()).path()).constData(), 0755);
    ::chmod(QFile::encodeName(FilePath()).constData(), 0644);

    // Root ignores permissions: the run is a child that gives them up first.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group is changed before the user, since after setuid a process without root could no
        // longer change its group.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(77);
        Restart();
        StageOptions options;
        options.SaveUnit(99);
        options.ClearFlag(2);
        WriteTestMarker("d");
        // From "010101005", SaveUnit(99) gives "010101099" and ClearFlag(2) gives "000101099", all
        // held in memory.
        const bool inMemory = options.SavedUnit() == 99 && ReadTestMarker() == "d" &&
                              ReadSetting(RegistryRoot::CurrentUser, SettingsKeyPath(), "s") == "000101099";
        ::_exit(inMemory ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::chmod(QFile::encodeName(Folder()).constData(), 0700);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "cannot give up root's rights here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the settings did not work in memory";
    EXPECT_EQ(FileBytes(), before);
}

} // namespace
} // namespace vx
