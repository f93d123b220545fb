/*
 * Checks how MciSound turns a command word into the MCI command string it sends, how it keeps and
 * clears the error of the last Send, and how Mode reads the device state. FakePlatform records
 * every command string. It answers each exact string with the reply and error code a case has set
 * for it, so the tests compare whole strings. The temporary folder holds any element file a case
 * needs.
 */
#include "audio/MciSound.h"
#include "platform/fake/FakePlatform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vx {

namespace {

// The exact status string that Mode sends; replies and errors are keyed on it, so a change to the
// alias or wording breaks every Mode case.
const QString kMode = QStringLiteral("status vziyVSDQ9421 mode");

class MciSoundTest : public ::testing::Test {
protected:
    platform::FakePlatform fake;
    MciSound sound;
    QTemporaryDir dir;
};

} // namespace

TEST_F(MciSoundTest, BuildsTheExactCommandOfEachWord)
{
    // A folder with spaces: this platform has no short names, so the quoted path goes as it is.
    ASSERT_TRUE(QDir(dir.path()).mkpath("my voice"));
    // The element file must exist; the missing-file case shows that a nonexistent element is sent
    // as an empty pair of quotes.
    const QString element = dir.path() + "/my voice/voice.wav";
    QFile file(element);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    sound.SetDeviceType("waveaudio");
    sound.SetFileName(element);

    const struct {
        const char* word;
        QString command;
    } cases[] = {
        {"Open", "Open waveaudio!\"" + element + "\" alias vziyVSDQ9421 wait"},
        {"Play", "Play vziyVSDQ9421"},
        {"Stop", "Stop vziyVSDQ9421 wait"},
        {"Close", "Close vziyVSDQ9421 wait"},
        {"record", "record vziyVSDQ9421"},
        {"seek", "seek vziyVSDQ9421 to start wait"},
        {"Pause", "Pause "},
        {"open", "open "}, // matching is case-sensitive
        {"", " "},
    };
    // Each Send is checked against the last recorded command. Words outside the known set, such as
    // Pause, lower-case open or an empty word, send the word followed by a single space.
    for (const auto& c : cases) {
        sound.Send(c.word);
        ASSERT_FALSE(fake.mci.commands.isEmpty());
        EXPECT_EQ(fake.mci.commands.last(), c.command) << c.word;
    }
}

TEST_F(MciSoundTest, OpenOfAMissingFileNamesAnEmptyElementAndKeepsTheError)
{
    sound.SetDeviceType("waveaudio");
    sound.SetFileName(dir.path() + "/missing.wav");
    // The file does not exist, so ShortPath gives an empty string and the quotes hold nothing.
    const QString command = "Open waveaudio!\"\" alias vziyVSDQ9421 wait";
    // Only this exact string fails; LastErrorText is the fake's text for the code.
    fake.mci.errors[command] = 275;
    sound.Send("Open");
    EXPECT_EQ(fake.mci.commands.last(), command);
    EXPECT_EQ(sound.LastError(), 275);
    EXPECT_EQ(sound.LastErrorText(), "error 275");

    // The next successful command clears both.
    sound.Send("Close");
    EXPECT_EQ(sound.LastError(), 0);
    EXPECT_EQ(sound.LastErrorText(), "");
}

TEST_F(MciSoundTest, ModeIsNineWhenNothingIsOpenAndKeepsTheLastErrorText)
{
    fake.mci.errors["Stop vziyVSDQ9421 wait"] = 263;
    sound.Send("Stop");
    ASSERT_EQ(sound.LastErrorText(), "error 263");

    // With nothing open the status query fails. Mode then gives 9 and records the code in
    // LastError, while LastErrorText still holds the text from the failed Stop.
    fake.mci.errors[kMode] = 257;
    EXPECT_EQ(sound.Mode(), 9);
    EXPECT_EQ(fake.mci.commands.last(), kMode);
    EXPECT_EQ(sound.LastError(), 257);
    EXPECT_EQ(sound.LastErrorText(), "error 263") << "Mode leaves the text of the last Send";
}

TEST_F(MciSoundTest, ModeNumbersTheCatalogModeNamesAndClearsTheError)
{
    // Matching is exact and case-sensitive, and it stops at an embedded NUL: "stopped", NUL,
    // "junk" gives 4, while "Stopped" and an empty reply give 0.
    const struct {
        QString reply;
        int mode;
    } cases[] = {
        {"not ready", 1}, {"paused", 2}, {"playing", 3},
        {"stopped", 4},   {"open", 5},   {"recording", 6},
        {"seeking", 7},   {"parked", 8}, {QString("stopped") + QChar(0) + "junk", 4},
        {"Stopped", 0},   {"", 0},
    };
    for (const auto& c : cases) {
        fake.mci.errors[kMode] = 0;
        fake.mci.replies[kMode] = c.reply;
        // Each round a failing Close first sets LastError to 263, so the check after Mode shows
        // that Mode itself resets the code to 0.
        fake.mci.errors["Close vziyVSDQ9421 wait"] = 263;
        sound.Send("Close");
        ASSERT_EQ(sound.LastError(), 263);
        EXPECT_EQ(sound.Mode(), c.mode) << c.reply.toStdString();
        EXPECT_EQ(sound.LastError(), 0);
        EXPECT_EQ(sound.LastErrorText(), "error 263");
    }
}

TEST_F(MciSoundTest, ShortPathIsThePathForAnExistingFileAndEmptyOtherwise)
{
    const QString existing = dir.path() + "/a b.wav";
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // On this platform a short path is the path unchanged, spaces included; a missing or empty
    // path gives an empty string.
    EXPECT_EQ(MciSound::ShortPath(existing), existing);
    EXPECT_EQ(MciSound::ShortPath(dir.path() + "/none.wav"), "");
    EXPECT_EQ(MciSound::ShortPath(""), "");
}

} // namespace vx
