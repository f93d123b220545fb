// One whole speaking cycle in a real window on SDL's disk driver, at real speed: the model sound goes to the
// output file, the voice is read from the capture file, and the replay goes to the output file too.
#include "tests/lesson/SdlSpeechFixture.h"

#include "platform/desktop/DesktopBasics.h"
#include "platform/desktop/SdlAudio.h"
#include "platform/desktop/SdlAudioServices.h"
#include "tests/audio/WaveImages.h"
#include "tests/common/SdlDiskAudio.h"

#include <QEventLoop>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vx::test {
namespace {

constexpr int kRate = platform::SdlAudio::kRate;

// The voice: falling values, never zero and never positive, so that it cannot be taken for the model.
std::int16_t VoiceAt(std::size_t i)
{
    return static_cast<std::int16_t>(-(1000 + static_cast<int>(i % 30000)));
}

std::int16_t NextVoice(std::int16_t v)
{
    return v == -30999 ? std::int16_t(-1000) : static_cast<std::int16_t>(v - 1);
}

class SpeakingCycleSdlTest : public SdlSpeechFixture {
protected:
    void SetUp() override
    {
        SdlSpeechFixture::SetUp();
        std::vector<std::int16_t> voice(static_cast<std::size_t>(6 * kRate));
        for (std::size_t i = 0; i < voice.size(); ++i)
            voice[i] = VoiceAt(i);
        WriteCapture(voice);
    }
    // Everything written to the output; the device is closed first so that the file is complete.
    std::vector<std::int16_t> Output()
    {
        RestoreFakes();
        QFile file(outPath);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = file.readAll();
        std::vector<std::int16_t> samples(static_cast<std::size_t>(bytes.size()) / 2);
        std::memcpy(samples.data(), bytes.constData(), samples.size() * 2);
        return samples;
    }
};

TEST_F(SpeakingCycleSdlTest, TheModelIsPlayedTheVoiceRecordedForItsLengthPlusOnePointOneSecondsAndReplayedExactly)
{
    LessonForm& f = Form();
    Form().Session.Stage = 4;
    Form().Session.Card = 0;
    f.State.SpeakWhich = 0;
    const std::vector<std::int16_t> model = Ramp(static_cast<std::size_t>(kRate / 2)); // 0.5 s, positive
    Form().Session.Cards[0].WordSound = PcmWave(model);

    // One cycle, then a step during its pause so that it does not start again.
    bool stepped = false;
    QEventLoop loop;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
        const CycleState state = f.Parts().Speech().Cycle().State();
        if (!stepped && state == CycleState::Pausing) {
            stepped = true;
            f.Parts().Speech().StepStarted();
        } else if (stepped && state == CycleState::Idle) {
            loop.quit();
        }
    });
    watch.start();
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    f.Parts().Speech().Speak();
    const int listenTicks = f.Parts().Speech().Cycle().ListenTicks();
    loop.exec();
    ASSERT_TRUE(stepped) << "the cycle reached its pause";
    EXPECT_TRUE(listenTicks == 15 || listenTicks == 16) << listenTicks;

    const std::vector<std::int16_t> out = Output();
    auto first = std::find_if(out.begin(), out.end(), [](std::int16_t s) { return s != 0; });
    ASSERT_NE(first, out.end());
    ASSERT_LE(static_cast<std::size_t>(out.end() - first), out.size());
    ASSERT_GE(static_cast<std::size_t>(out.end() - first), model.size());
    EXPECT_TRUE(std::equal(model.begin(), model.end(), first)) << "the model's samples, in order";

    std::vector<std::int16_t> replay;
    std::copy_if(first + static_cast<std::ptrdiff_t>(model.size()), out.end(), std::back_inserter(replay),
                 [](std::int16_t s) { return s != 0; });
    ASSERT_FALSE(replay.empty());
    EXPECT_TRUE(std::all_of(replay.begin(), replay.end(), [](std::int16_t s) { return s < 0; }))
        << "only the voice is replayed";
    std::size_t breaks = 0;
    for (std::size_t i = 1; i < replay.size(); ++i)
        breaks += replay[i] != NextVoice(replay[i - 1]);
    EXPECT_EQ(breaks, 0u) << "the captured samples, none lost, none repeated";
    // The recording runs for ListenTicks + 1 ticks of the timer, which may come late but never early; the
    // capture device hands over whole 512-sample buffers, and on a busy machine up to four of them (128 ms)
    // may be still on their way when the recording stops.
    const std::size_t expected = static_cast<std::size_t>((listenTicks + 1) * kRate / 10);
    EXPECT_GE(replay.size(), expected - kRate / 8);
    EXPECT_LE(replay.size(), expected + kRate / 2); // a busy machine delays the ticks
    std::printf("[ figures  ] model %zu samples, recorded and replayed %zu samples (%.0f ms; %d ticks)\n", model.size(),
                replay.size(), 1000.0 * static_cast<double>(replay.size()) / kRate, listenTicks + 1);
}

} // namespace
} // namespace vx::test
