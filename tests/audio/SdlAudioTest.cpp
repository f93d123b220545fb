// The SDL2 audio services against SDL's disk driver: what is played is written to a file, what is recorded
// is read from a file, both at real speed. Each case starts SDL's audio afresh with its own files.
#include "WaveImages.h"
#include "audio/MciSound.h"
#include "audio/SoundSystem.h"
#include "platform/desktop/DesktopBasics.h"
#include "platform/desktop/SdlAudioServices.h"
#include "platform/fake/FakePlatform.h"
#include "support/Globals.h"
#include "tests/common/SdlDiskAudio.h"
#include "text/Catalog.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace vx {

using platform::SdlAudio;
using platform::SdlMciDevice;

namespace {

const QString kAlias = QStringLiteral("vziyVSDQ9421");
constexpr int kModePlaying = 3;
constexpr int kModeStopped = 4;
constexpr int kModeRecording = 6;

// Writes the samples as raw bytes in host order, two per sample, with no header; this is the
// headerless form the disk driver reads as capture input.
void WriteRaw(const QString& path, const std::vector<std::int16_t>& samples)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(samples.data()), static_cast<qint64>(samples.size() * 2));
}

class SdlAudioTest : public ::testing::Test {
protected:
    // Order matters. The capture file must exist before StartAudio, because SDL reads its driver
    // settings when audio starts. The program folder is set before EnsureRecordingElement, so the
    // element lands under the temporary folder.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        outPath = dir.path() + "/out.raw";
        inPath = dir.path() + "/in.raw";
        // Three seconds of ramp, more than any recording here waits for.
        WriteRaw(inPath, test::Ramp(3 * SdlAudio::kRate));
        StartAudio(inPath);
        SetProgramFolder(dir.path());
        ASSERT_TRUE(EnsureRecordingElement());
        element = dir.path() + ShortName(150);
    }
    void TearDown() override
    {
        // The audio services are dropped before the program folder is cleared, the reverse of
        // SetUp.
        audio.reset();
        SetProgramFolder(QString());
    }

    // SDL reads its driver settings when its audio starts and when a device opens.
    void StartAudio(const QString& captureFile)
    {
        // The old services are destroyed first, so SDL's audio is shut down before the driver
        // settings change.
        audio.reset();
        test::UseSdlDiskDriver(outPath, captureFile);
        audio = std::make_unique<platform::SdlAudioServices>();
        // The fake routes audio calls to the real SDL services but uses the desktop clock and
        // event pump, so waits in these cases take real time.
        test::InstallSdlAudio(fake, *audio);
        fake.services.clock = &clock;
        fake.services.events = &events;
        fake.Install();
    }

    // Everything the output device wrote; closes the device first so that the file is complete.
    std::vector<std::int16_t> Output()
    {
        audio.reset();
        QFile file(outPath);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = file.readAll();
        // An odd trailing byte is dropped by the halving.
        std::vector<std::int16_t> samples(static_cast<std::size_t>(bytes.size()) / 2);
        std::memcpy(samples.data(), bytes.constData(), samples.size() * 2);
        return samples;
    }

    // The run of non-zero samples in the output (the ramp is never zero; silence is).
    static std::vector<std::int16_t> Sounded(const std::vector<std::int16_t>& out)
    {
        // Trims the zero samples at both ends; base() turns the reverse iterator into the end of
        // the run. On empty or all-zero output, first is end and last is begin, so the check below
        // gives an empty vector.
        auto first = std::find_if(out.begin(), out.end(), [](std::int16_t s) { return s != 0; });
        auto last = std::find_if(out.rbegin(), out.rend(), [](std::int16_t s) { return s != 0; }).base();
        if (first >= last)
            return {};
        return {first, last};
    }

    std::uint32_t Status(const QString& item)
    {
        QString reply;
        // Queries the device directly rather than through MciSound; a reply that is not a number
        // becomes 0 through toUInt.
        const std::uint32_t error = audio->mci.SendString("status " + kAlias + " " + item, &reply);
        EXPECT_EQ(error, 0u) << item.toStdString();
        return reply.toUInt();
    }

    QTemporaryDir dir;
    QString outPath;
    QString inPath;
    QString element;
    platform::FakePlatform fake;
    platform::DesktopTickClock clock;
    platform::DesktopEventPump events;
    std::unique_ptr<platform::SdlAudioServices> audio;
    // Its flags are set by each case before it speaks.
    SoundSystem sound_;
};

} // namespace

TEST_F(SdlAudioTest, PlayingACardSoundWritesItsSamplesAndBlocksForItsLength)
{
    const std::vector<std::int16_t> sound = test::Ramp(SdlAudio::kRate * 6 / 10); // 0.6 s
    const QByteArray wave = test::PcmWave(sound);
    sound_.Disabled = sound_.WarningsOff = false;

    QElapsedTimer timer;
    timer.start();
    // Speak gives tenths of the play time rounded half up, plus ten. A 600 ms play gives 6 + 10 =
    // 16, and a play measured at 650 ms or more gives 17.
    const int ticks = sound_.Speak(&wave);
    const qint64 blocked = timer.elapsed();
    std::printf("[ figures  ] a 600 ms card sound blocked for %lld ms; Speak gave %d\n",
                static_cast<long long>(blocked), ticks);
    RecordProperty("blocked_ms", static_cast<int>(blocked));

    // Blocking for about the sound's length, less a 20 ms margin, shows that the card sound plays
    // synchronously.
    EXPECT_GE(blocked, 580);
    EXPECT_LE(blocked, 1000);
    EXPECT_TRUE(ticks == 16 || ticks == 17) << ticks;
    // Sounded strips the silence around the sound, so equality means no sample was lost, repeated
    // or added.
    EXPECT_EQ(Sounded(Output()), sound) << "the device got exactly the sound's samples";
}

TEST_F(SdlAudioTest, OnceSoundHasStartedTheDesktopCanStillEndTheProgram)
{
    const QByteArray wave = test::PcmWave(test::Ramp(SdlAudio::kRate / 20));
    sound_.Disabled = sound_.WarningsOff = false;
    // Speaking once starts SDL's audio; only after that can its signal handling be checked.
    sound_.Speak(&wave);
    // SDL's audio starts its event part, which takes these signals for a quit event unless told not to.
    for (const int signal : {SIGTERM, SIGINT}) {
        struct sigaction action = {};
        // A null new action only reads the handler currently installed.
        ASSERT_EQ(sigaction(signal, nullptr, &action), 0);
        EXPECT_EQ(action.sa_handler, SIG_DFL) << "signal " << signal;
    }
}

TEST_F(SdlAudioTest, AnImageThatDoesNotDecodeFailsAtOnceWithoutAnySound)
{
    QByteArray damaged = test::PcmWave(test::Ramp(1600));
    // Bytes 8 to 11 of a RIFF WAV header hold the form type, so the image no longer parses as
    // WAVE.
    damaged[8] = 'X'; // not WAVE any more
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(audio->waveOut.PlaySync(damaged));
    // An empty image fails too. Both calls return well under 200 ms, and nothing reaches the
    // device.
    EXPECT_FALSE(audio->waveOut.PlaySync(QByteArray()));
    EXPECT_LT(timer.elapsed(), 200);
    EXPECT_TRUE(Sounded(Output()).empty());
}

TEST_F(SdlAudioTest, ImaAdpcmDecodesToTheExactLengthOfItsFactChunk)
{
    // Three blocks of 505 samples, of which the fact chunk says 1400 are real.
    QByteArray extra;
    // The extra format bytes give 505 samples per block, which fits mono 4-bit IMA ADPCM in
    // 256-byte blocks: (256 - 4) * 2 + 1 = 505. The three blocks hold 1515 samples, so Decode must
    // cut the result to the fact chunk's 1400.
    AppendLe16(extra, 505);
    const QByteArray image = WaveImage({0x11, 16000, 256, 4, extra, 1400}, QByteArray(3 * 256, '\x11'));

    const auto samples = SdlAudio::Decode(image);
    ASSERT_TRUE(samples.has_value());
    EXPECT_EQ(samples->size(), 1400u);
}

TEST_F(SdlAudioTest, RecordedVoiceIsReplayedSampleForSample)
{
    // The device type and command words come from ShortName; the case checks only their effects,
    // by error, id and mode.
    MciSound sound;
    sound.SetDeviceType(ShortName(90));
    sound.SetFileName(element);
    EXPECT_EQ(sound.DeviceId(), 0u) << "before Open";
    EXPECT_EQ(sound.Mode(), 9);

    // After this word the device has an id and is stopped, so it is open.
    sound.Send(ShortName(10));
    ASSERT_EQ(sound.LastError(), 0) << sound.LastErrorText().toStdString();
    EXPECT_NE(sound.DeviceId(), 0u);
    EXPECT_EQ(sound.Mode(), kModeStopped);

    sound.Send(ShortName(130));
    ASSERT_EQ(sound.LastError(), 0) << sound.LastErrorText().toStdString();
    EXPECT_EQ(sound.Mode(), kModeRecording);
    // The capture file is read at real speed: wait for half a second of it.
    QElapsedTimer timer;
    timer.start();
    // Polls the recorded length, in milliseconds, until it reaches 500, giving up after three
    // seconds.
    while (Status("length") < 500 && timer.elapsed() < 3000)
        SDL_Delay(10);
    sound.Send(ShortName(50));
    EXPECT_EQ(sound.LastError(), 0);
    EXPECT_EQ(sound.Mode(), kModeStopped);
    const std::uint32_t recordedMs = Status("length");
    EXPECT_GE(recordedMs, 500u);

    // After this word the position is 0, so the replay starts at the beginning of the recording.
    sound.Send(ShortName(80));
    EXPECT_EQ(sound.LastError(), 0);
    EXPECT_EQ(Status("position"), 0u);
    timer.restart();
    sound.Send(ShortName(30));
    EXPECT_LT(timer.elapsed(), 100) << "Play returns at once";
    EXPECT_EQ(sound.LastError(), 0);
    EXPECT_EQ(sound.Mode(), kModePlaying);
    // Polls until the replay stops playing, for at most three seconds.
    while (sound.Mode() == kModePlaying && timer.elapsed() < 3000)
        SDL_Delay(10);
    EXPECT_EQ(sound.Mode(), kModeStopped);
    std::printf("[ figures  ] recorded %u ms; the replay played for %lld ms\n", recordedMs,
                static_cast<long long>(timer.elapsed()));

    sound.Send(ShortName(20));
    EXPECT_EQ(sound.LastError(), 0);
    EXPECT_EQ(sound.DeviceId(), 0u) << "after Close";
    EXPECT_EQ(sound.Mode(), 9);

    // The replay is an unbroken stretch of the capture file, as long as the recording.
    const std::vector<std::int16_t> replayed = Sounded(Output());
    ASSERT_GE(replayed.size(), std::size_t(SdlAudio::kRate / 2));
    // The replayed sample count, in whole milliseconds, must equal the length the device reported,
    // so the replay neither cuts nor pads the recording.
    EXPECT_EQ(replayed.size() * 1000 / SdlAudio::kRate, recordedMs);
    // Ramp writes 1000 plus the position, so the first replayed value gives its position in the
    // capture file. Rebuilding the ramp from there makes any gap or repeat fail the comparison.
    const auto offset = static_cast<std::size_t>(replayed.front() - 1000);
    EXPECT_EQ(replayed, test::Ramp(replayed.size(), offset));
}

TEST_F(SdlAudioTest, TheVoiceDeviceReportsMciErrors)
{
    SdlMciDevice& mci = audio->mci;
    // The same open string that MciSound builds for this element.
    const QString open = "Open waveaudio!\"" + element + "\" alias " + kAlias + " wait";
    const struct {
        QString command;
        std::uint32_t error;
    } cases[] = {
        {"Close " + kAlias + " wait", SdlMciDevice::InvalidDeviceName},
        {"status " + kAlias + " mode", SdlMciDevice::InvalidDeviceName},
        {"Pause ", SdlMciDevice::UnrecognizedCommand},
        {"", SdlMciDevice::MissingCommandString},
        {"Play", SdlMciDevice::MissingDeviceName},
        {"Open waveaudio!\"\" alias " + kAlias + " wait", SdlMciDevice::FileNotFound},
        {"Open waveaudio!\"" + dir.path() + "/none.wav\" alias " + kAlias + " wait", SdlMciDevice::FileNotFound},
        {"Open waveaudio!\"" + inPath + "\" alias " + kAlias + " wait", SdlMciDevice::InvalidFile},
        {"Open sequencer!\"" + element + "\" alias " + kAlias + " wait", SdlMciDevice::InvalidDeviceName},
        {"Open waveaudio!\"" + element + " alias " + kAlias, SdlMciDevice::NoClosingQuote},
        {open, 0},
        {open, SdlMciDevice::DuplicateAlias},
        {"Open waveaudio!\"" + element + "\" alias other wait", SdlMciDevice::OutputsInUse},
        {"status " + kAlias + " colour", SdlMciDevice::UnrecognizedKeyword},
        {"seek " + kAlias + " to middle wait", SdlMciDevice::UnrecognizedKeyword},
        {"Play " + kAlias + " twice", SdlMciDevice::UnrecognizedKeyword},
        {"stop VZIYvsdq9421 WAIT", 0}, // words and aliases in any case, as MCI takes them
        {"Close " + kAlias + " wait", 0},
    };
    // The cases share one device and run in order. The failures before the first good open find no
    // device. The repeated open meets the alias it has just made, and the final Close leaves
    // nothing open. The headerless capture file opens as InvalidFile.
    for (const auto& c : cases) {
        EXPECT_EQ(mci.SendString(c.command, nullptr), c.error) << c.command.toStdString();
        // ErrorText gives text for every non-zero code and none for 0.
        EXPECT_EQ(mci.ErrorText(c.error).isEmpty(), c.error == 0) << c.error;
    }
}

TEST_F(SdlAudioTest, RecordWithoutACaptureDeviceFailsAndLeavesTheDeviceStopped)
{
    // Restarts audio with a capture file that does not exist.
    StartAudio(dir.path() + "/no-microphone.raw");
    MciSound sound;
    sound.SetDeviceType(ShortName(90));
    sound.SetFileName(element);
    sound.Send(ShortName(10));
    ASSERT_EQ(sound.LastError(), 0);
    sound.Send(ShortName(130));
    // Recording fails with InputsUnsuitable, yet the device stays open and stopped until the Close
    // that follows.
    EXPECT_EQ(sound.LastError(), static_cast<std::int32_t>(SdlMciDevice::InputsUnsuitable));
    EXPECT_FALSE(sound.LastErrorText().isEmpty());
    EXPECT_EQ(sound.Mode(), kModeStopped);
    sound.Send(ShortName(20));
}

TEST_F(SdlAudioTest, CanRecordAnswersForTheOpenDeviceOnly)
{
    // The disk driver offers one output device.
    EXPECT_EQ(audio->waveOut.OutputDeviceCount(), 1);
    ASSERT_EQ(audio->mci.SendString("Open waveaudio!\"" + element + "\" alias " + kAlias, nullptr), 0u);
    const std::uint32_t id = audio->mci.DeviceId(kAlias);
    std::uint32_t error = 1;
    EXPECT_TRUE(audio->mci.CanRecord(id, &error));
    EXPECT_EQ(error, 0u);
    // An id no open device has fails with InvalidDeviceId, and an alias that was never opened has
    // id 0.
    EXPECT_FALSE(audio->mci.CanRecord(id + 1, &error));
    EXPECT_EQ(error, static_cast<std::uint32_t>(SdlMciDevice::InvalidDeviceId));
    EXPECT_EQ(audio->mci.DeviceId("other"), 0u);
}

TEST_F(SdlAudioTest, CapabilityWithTheDiskDriverIsTwoAndLeavesNothingOpen)
{
    // 2 means the element can record, and no device is left open afterwards.
    EXPECT_EQ(SoundCapability(), 2);
    EXPECT_EQ(TheMciSound().DeviceId(), 0u);
}

TEST_F(SdlAudioTest, EveryDecoderOfTheListDecodesAndTheCourseFormatIsFound)
{
    const auto drivers = audio->codecs.Drivers();
    QStringList names;
    for (const auto& d : drivers) {
        names << d.shortName;
        EXPECT_TRUE(d.enabled) << d.shortName.toStdString();
        EXPECT_FALSE(d.details.isEmpty());
    }
    EXPECT_TRUE(names.contains("IMA ADPCM"));
    EXPECT_TRUE(names.contains("PCM"));
    // The search starts from the no-decoder hint, so it must find an enabled IMA ADPCM driver to
    // turn the hint into CodecPresent.
    sound_.CodecHint = "-1";
    sound_.SearchCodecs();
    EXPECT_EQ(sound_.CodecHint, texts::CodecPresent());
}

} // namespace vx
