/*
 * Checks SoundSystem's card speaking and the diagnosis and warnings that follow failed sounds, the
 * codec search, SoundCapability, Wait and the cue calls. All of them run against FakePlatform,
 * whose clock advances by what the code asks its pump to wait. SetUp clears every flag and the
 * failure count and gives card 4 three named sounds, so the fake output records which name was
 * played. The fake message box records each text and style and takes its answers from a queue the
 * case fills.
 */
#include "audio/SoundSystem.h"
#include "audio/SoundErrorForm.h"
#include "platform/fake/FakePlatform.h"
#include "practice/LessonSession.h"
#include "support/Globals.h"
#include "support/SystemKit.h"
#include "text/Catalog.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace vx {

namespace {

const QString kMode = QStringLiteral("status vziyVSDQ9421 mode");
const QString kAlias = QStringLiteral("vziyVSDQ9421");

class SoundSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every case relies on these flags and the count starting cleared, whatever SoundSystem's
        // defaults are.
        sound_.CuesOn = sound_.Disabled = sound_.WarningsOff = sound_.Declined = false;
        sound_.CodecHint.clear();
        sound_.Failures = 0;
        session_.Card = 4;
        session_.Cards = {};
        session_.Cards[4].WordSound = "word";
        session_.Cards[4].PhraseSound = "phrase";
        session_.Cards[4].Phrase2Sound = "phrase2";
        SetProgramFolder(dir.path());
    }
    void TearDown() override { SetProgramFolder(QString()); }

    // Every card sound fails; the machine has an output device that can record.
    void FailEverySound() { fake.waveOut.works = false; }
    // Sound `which` of the card in focus, as the lesson speaks it.
    std::int16_t Speak(int which) { return sound_.Speak(session_.Sound(which)); }
    void InstallDecoder(bool enabled)
    {
        fake.codecs.drivers = {{"MS ADPCM", "Microsoft ADPCM", "", true},
                               {"IMA ADPCM", "IMA ADPCM (DVI ADPCM)", "", enabled}};
    }

    platform::FakePlatform fake;
    QTemporaryDir dir;
    LessonSession session_;
    SoundSystem sound_;
};

} // namespace

TEST_F(SoundSystemTest, SpeakCardReturnsTenthsOfTheSoundRoundedHalfUpPlusTen)
{
    const struct {
        std::uint32_t playMs;
        int expected;
    } cases[] = {{1250, 23}, {1249, 22}, {2340, 33}, {0, 10}, {49, 10}, {50, 11}};
    for (const auto& c : cases) {
        fake.waveOut.playMilliseconds = c.playMs;
        EXPECT_EQ(Speak(0), c.expected) << c.playMs;
    }
    EXPECT_TRUE(fake.messageBox.shown.empty());
}

TEST_F(SoundSystemTest, SpeakCardPlaysTheChosenSoundOfTheCurrentCard)
{
    for (int which : {0, 1, 2})
        Speak(which);
    ASSERT_EQ(fake.waveOut.played.size(), 3);
    EXPECT_EQ(fake.waveOut.played[0], "word");
    EXPECT_EQ(fake.waveOut.played[1], "phrase");
    EXPECT_EQ(fake.waveOut.played[2], "phrase2");
}

TEST_F(SoundSystemTest, SpeakCardWithSoundDisabledReturnsTenWithoutPlaying)
{
    sound_.Disabled = true;
    EXPECT_EQ(Speak(0), 10);
    EXPECT_TRUE(fake.waveOut.played.isEmpty());
}

TEST_F(SoundSystemTest, FailingSoundWithWarningsOffReturnsThirteenAtOnceAndShowsNothing)
{
    FailEverySound();
    sound_.WarningsOff = true;
    // Three attempts 300 ms apart take 900 ms of fake clock. With warnings off, a failure gives 13
    // and is not counted.
    const std::uint32_t start = fake.clock.now;
    EXPECT_EQ(Speak(1), 13);
    EXPECT_EQ(fake.waveOut.played.size(), 3) << "three attempts";
    EXPECT_EQ(fake.clock.now - start, 900u) << "300 ms apart, processing events";
    EXPECT_GT(fake.events.pumped, 0);
    EXPECT_TRUE(fake.messageBox.shown.empty());
    EXPECT_EQ(sound_.Failures, 0);
}

TEST_F(SoundSystemTest, SoundsOutsideTheCardCountAsFailedAttempts)
{
    sound_.WarningsOff = true;
    // Sound numbers past 2 or below 0, and a card number with no card, play nothing and are
    // treated as failed.
    EXPECT_EQ(Speak(3), 13);
    EXPECT_EQ(Speak(-1), 13);
    session_.Card = 23; // no card left in this pass
    EXPECT_EQ(Speak(0), 13);
    EXPECT_TRUE(fake.waveOut.played.isEmpty());
}

TEST_F(SoundSystemTest, NoOutputDeviceAsksOnceAndYesSilencesTheDiagnosis)
{
    FailEverySound();
    fake.waveOut.devices = 0;
    // The queued answer 7 leaves WarningsOff false. The second round's 6 sets it, and after that a
    // failure gives 13 without asking.
    fake.messageBox.answers = {7};
    EXPECT_EQ(Speak(0), 10);
    ASSERT_EQ(fake.messageBox.shown.size(), 1u);
    EXPECT_EQ(fake.messageBox.shown[0].text, texts::NoOutputDevice());
    EXPECT_EQ(fake.messageBox.shown[0].style, 52);
    EXPECT_FALSE(sound_.WarningsOff);

    fake.messageBox.answers = {6};
    EXPECT_EQ(Speak(0), 10);
    EXPECT_TRUE(sound_.WarningsOff);
    EXPECT_EQ(Speak(0), 13);
    EXPECT_EQ(fake.messageBox.shown.size(), 2u);
}

TEST_F(SoundSystemTest, DecoderPresentGivesTheHintTwiceThenOffersToTurnSoundOff)
{
    FailEverySound();
    InstallDecoder(true);
    const QString hint = texts::CardSoundFailed(texts::CodecPresent());

    // Each of the first two failures shows the hint once and adds one to Failures.
    for (int failure = 1; failure <= 2; ++failure) {
        EXPECT_EQ(Speak(0), 10);
        EXPECT_EQ(sound_.Failures, failure);
        ASSERT_EQ(fake.messageBox.shown.size(), static_cast<std::size_t>(failure));
        EXPECT_EQ(fake.messageBox.shown.back().text, hint);
        EXPECT_EQ(fake.messageBox.shown.back().style, 48);
    }
    EXPECT_EQ(sound_.CodecHint, texts::CodecPresent());

    // Third failure: the hint, then the offer; No keeps sound on and starts the count again.
    fake.messageBox.answers = {1, 7};
    EXPECT_EQ(Speak(0), 10);
    ASSERT_EQ(fake.messageBox.shown.size(), 4u);
    EXPECT_EQ(fake.messageBox.shown[3].text, texts::CardSoundFailsAgain());
    EXPECT_EQ(fake.messageBox.shown[3].style, 276);
    EXPECT_FALSE(sound_.Disabled);
    EXPECT_EQ(sound_.Failures, 0);

    // Three more; Yes at the offer turns sound off with SoundOffForRun.
    Speak(0);
    Speak(0);
    fake.messageBox.answers = {1, 6};
    EXPECT_EQ(Speak(0), 10);
    ASSERT_EQ(fake.messageBox.shown.size(), 9u);
    EXPECT_EQ(fake.messageBox.shown[8].text, texts::SoundOffForRun());
    EXPECT_EQ(fake.messageBox.shown[8].style, 64);
    EXPECT_TRUE(sound_.Disabled);
    EXPECT_EQ(sound_.Failures, 0);
}

TEST_F(SoundSystemTest, ASuccessfulSoundResetsTheFailureCount)
{
    FailEverySound();
    InstallDecoder(true);
    Speak(0);
    ASSERT_EQ(sound_.Failures, 1);
    fake.waveOut.works = true;
    Speak(0);
    EXPECT_EQ(sound_.Failures, 0);
}

TEST_F(SoundSystemTest, NoMatchingDecoderShowsTheSoundErrorForm)
{
    FailEverySound();
    fake.codecs.drivers = {{"PCM", "PCM", "", true}};
    int formsSeen = 0;
    QTimer answer;
    // The form is modal, so Speak blocks in its event loop. A 10 ms timer finds the form as the
    // active modal widget and rejects it, which lets Speak return.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* form = qobject_cast<SoundErrorForm*>(QApplication::activeModalWidget())) {
            ++formsSeen;
            form->reject();
        }
    });
    answer.start(10);
    EXPECT_EQ(Speak(0), 10);
    EXPECT_EQ(formsSeen, 1);
    // "-1" stays the hint when no driver matches; in that case the form replaces the message boxes
    // and Failures is not counted.
    EXPECT_EQ(sound_.CodecHint, "-1");
    EXPECT_TRUE(fake.messageBox.shown.empty());
    EXPECT_EQ(sound_.Failures, 0);
}

TEST_F(SoundSystemTest, CodecSearchMatchesAnyTextCaseInsensitivelyAndTheLastMatchDecides)
{
    const QString disabledHint = texts::CodecDisabled();
    const platform::CodecDriver enabled{"ADPCM", "", "decodes ima adpcm, 4 bits", true};
    const platform::CodecDriver disabled{"IMA ADPCM", "IMA ADPCM codec", "", false};
    const platform::CodecDriver other{"GSM 6.10", "GSM", "", true};

    // With the enabled match first and the disabled one last, the hint is CodecDisabled; swapped,
    // it is CodecPresent, so the last match decides. "ima adpcm" in the details text matches, so
    // every text is searched case-insensitively.
    const struct {
        std::vector<platform::CodecDriver> drivers;
        QString hint;
    } cases[] = {
        {{enabled, disabled, other}, disabledHint},
        {{disabled, enabled, other}, texts::CodecPresent()},
        {{other}, "-1"},
        {{}, "-1"},
    };
    for (const auto& c : cases) {
        fake.codecs.drivers = c.drivers;
        sound_.CodecHint = "-1";
        sound_.SearchCodecs();
        EXPECT_EQ(sound_.CodecHint, c.hint);
    }
}

TEST_F(SoundSystemTest, CapabilityIsZeroWithoutAnOutputDevice)
{
    fake.waveOut.devices = 0;
    // With no output device, capability is 0 before any MCI command is sent.
    EXPECT_EQ(SoundCapability(), 0);
    EXPECT_TRUE(fake.mci.commands.isEmpty());
}

TEST_F(SoundSystemTest, CapabilityAsksTheOpenDeviceAndLeavesItOpen)
{
    // Status succeeds, so the element is already open. Capability asks the device with id 7
    // whether it can record and gives 2 or 1 from the answer.
    fake.mci.replies[kMode] = "recording";
    fake.mci.ids[kAlias] = 7;
    for (const bool canRecord : {true, false}) {
        fake.mci.canRecord = canRecord;
        fake.mci.commands.clear();
        EXPECT_EQ(SoundCapability(), canRecord ? 2 : 1);
        EXPECT_EQ(fake.mci.commands, QStringList{kMode}) << "no Open and no Close";
        EXPECT_EQ(fake.mci.capsAsked.last(), 7u);
    }
}

TEST_F(SoundSystemTest, CapabilityOpensTheRecordingElementAsksAndClosesIt)
{
    // Status fails, so capability writes a missing element, opens it, waits for its id, asks it
    // and closes it again.
    fake.mci.errors[kMode] = 263;
    fake.mci.onCommand = [&](const QString& command) {
        if (command.startsWith("Open "))
            fake.mci.ids[kAlias] = 3;
        else if (command.startsWith("Close "))
            fake.mci.ids.remove(kAlias);
    };
    EXPECT_EQ(SoundCapability(), 2);
    const QString element = dir.path() + "/data/voice.wav";
    // A canonical WAV header is 44 bytes, so a larger file holds sound data.
    EXPECT_TRUE(QFileInfo(element).size() > 44) << "a missing element is written first";
    EXPECT_EQ(fake.mci.commands, (QStringList{kMode, "Open waveaudio!\"" + element + "\" alias vziyVSDQ9421 wait",
                                              "Close vziyVSDQ9421 wait"}));
    EXPECT_EQ(fake.mci.capsAsked, QList<std::uint32_t>{3});
}

TEST_F(SoundSystemTest, CapabilityGivesUpWaitingForTheDeviceIdAfterTwoSeconds)
{
    // Nothing here adds an id after Open, so capability waits kDeviceIdWaitMilliseconds, gives 1
    // and still sends Close.
    fake.mci.errors[kMode] = 263;
    const std::uint32_t start = fake.clock.now;
    EXPECT_EQ(SoundCapability(), 1);
    const std::uint32_t waited = fake.clock.now - start;
    EXPECT_GE(waited, kDeviceIdWaitMilliseconds);
    EXPECT_LT(waited, kDeviceIdWaitMilliseconds + 50);
    EXPECT_TRUE(fake.mci.capsAsked.isEmpty());
    EXPECT_EQ(fake.mci.commands.last(), "Close vziyVSDQ9421 wait");
}

TEST_F(SoundSystemTest, CapabilityDoesNotWaitForADeviceWhoseOpenFailed)
{
    fake.mci.errors[kMode] = 263;
    fake.mci.onCommand = [&](const QString& command) {
        // The Open itself fails, so no id can come; capability gives 1 with almost no fake time
        // passing.
        if (command.startsWith("Open "))
            fake.mci.errors[command] = 275; // the element cannot be opened
    };
    const std::uint32_t start = fake.clock.now;
    EXPECT_EQ(SoundCapability(), 1);
    EXPECT_LT(fake.clock.now - start, 50u) << "waited for an id that cannot come";
    EXPECT_TRUE(fake.mci.capsAsked.isEmpty());
}

TEST_F(SoundSystemTest, WaitReturnsOnTimeProcessingEventsWithoutSpinning)
{
    int pumpsSeen = 0;
    fake.events.onPump = [&] { ++pumpsSeen; };
    const struct {
        float seconds;
        std::uint32_t ms;
    } cases[] = {{0.25f, 250}, {0.0125f, 13}, {0.0f, 0}, {-1.0f, 0}};
    for (const auto& c : cases) {
        const std::uint32_t start = fake.clock.now;
        const int waitsBefore = fake.events.waits;
        Wait(c.seconds);
        EXPECT_EQ(fake.clock.now - start, c.ms) << c.seconds;
        // One blocking wait for the whole span: the fake pump moves the clock by what it is asked to wait.
        EXPECT_EQ(fake.events.waits - waitsBefore, c.ms ? 1 : 0) << c.seconds;
    }
    EXPECT_GT(pumpsSeen, 0);
}

TEST_F(SoundSystemTest, WaitLetsEventsRunWhileItWaits)
{
    // Events that arrive during the wait run and the wait still ends on time.
    int ticks = 0;
    fake.events.onPump = [&] { ++ticks; };
    // 0xFFFFFF00 is 256 ticks before the 32-bit count wraps, so the end of the wait must be
    // computed with wrapping arithmetic to land 500 ms later.
    fake.clock.now = 0xFFFFFF00u; // the tick count wraps during the wait
    Wait(0.5f);
    EXPECT_EQ(fake.clock.now, 0xFFFFFF00u + 500u);
    EXPECT_GE(ticks, 1);
}

TEST_F(SoundSystemTest, CuesPlayAsTheFlagsAllow)
{
    const struct {
        bool cuesOn, disabled, works;
        bool playCuePlays, tryCuePlays, tryCueResult;
    } cases[] = {
        {false, false, true, false, true, true},
        {true, false, true, true, true, true},
        {true, true, true, false, false, false},
        {false, false, false, false, true, false},
    };
    for (const auto& c : cases) {
        sound_.CuesOn = c.cuesOn;
        sound_.Disabled = c.disabled;
        fake.waveOut.works = c.works;
        fake.waveOut.played.clear();
        sound_.PlayCue("cue");
        EXPECT_EQ(fake.waveOut.played.size(), c.playCuePlays ? 1 : 0);
        fake.waveOut.played.clear();
        EXPECT_EQ(sound_.TryCue("cue"), c.tryCueResult);
        EXPECT_EQ(fake.waveOut.played.size(), c.tryCuePlays ? 1 : 0);
    }
    // A single StopCue call stops the output once.
    StopCue();
    EXPECT_EQ(fake.waveOut.stops, 1);
}

TEST_F(SoundSystemTest, TurningSoundOffTellsTheLearnerFirst)
{
    // The check runs while the message box is showing, so Disabled must still be false while the
    // learner reads the notice.
    fake.messageBox.onShow = [this](const platform::FakeMessageBox::Shown&) { EXPECT_FALSE(sound_.Disabled); };
    sound_.Disable();
    ASSERT_EQ(fake.messageBox.shown.size(), 1u);
    EXPECT_EQ(fake.messageBox.shown[0].text, texts::SoundOffForRun());
    EXPECT_EQ(fake.messageBox.shown[0].style, 64);
    EXPECT_TRUE(sound_.Disabled);
}

} // namespace vx
