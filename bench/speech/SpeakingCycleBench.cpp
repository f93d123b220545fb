// The gaps of the lesson window's speaking cycle on SDL's disk driver, at real speed: from the end of the model
// sound to the start of the recording, and from the end of the recording to the start of the replay. Prints the
// medians over the cycles run (at least ten).
#include "audio/SoundSystem.h"
#include "lesson/LessonForm.h"
#include "lesson/SpeechControl.h"
#include "platform/desktop/DesktopBasics.h"
#include "platform/desktop/SdlAudio.h"
#include "platform/desktop/SdlAudioServices.h"
#include "platform/fake/FakePlatform.h"
#include "practice/LessonStages.h"
#include "support/Globals.h"
#include "support/WaveImage.h"
#include "text/Catalog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace vx;

// The watch lets the cycle run until this many replays have begun, then ends it at the next pause.
constexpr int kCycles = 12;
// The model sound is kRate × 0.3 samples long, and the printout reports it as 300 ms.
constexpr double kModelSeconds = 0.3;

// A single clock shared by both wrappers, so their stamps can be subtracted from one another. It
// is started just before the cycle begins.
QElapsedTimer since;

// Milliseconds since `since` was started, as a fractional value.
double Now()
{
    return static_cast<double>(since.nsecsElapsed()) / 1e6;
}

// The card sound's output, noting when each model sound has finished.
class TimedWaveOutput : public platform::WaveOutput {
public:
    // Forwards everything to the real output and records one stamp per model sound.
    explicit TimedWaveOutput(platform::WaveOutput& inner) : inner_(inner) { }
    // The stamp is taken after the synchronous play returns, so it marks the end of the sound, not
    // its start.
    bool PlaySync(const QByteArray& image) override
    {
        const bool played = inner_.PlaySync(image);
        modelEnds.push_back(Now());
        return played;
    }
    void Stop() override { inner_.Stop(); }
    int OutputDeviceCount() override { return inner_.OutputDeviceCount(); }
    // Entry i pairs with recordStarts[i] when the gaps are computed.
    std::vector<double> modelEnds;

private:
    platform::WaveOutput& inner_;
};

// The voice device, noting when recording has begun, when its stop was asked and when the replay has begun.
class TimedMci : public platform::MciDevice {
public:
    explicit TimedMci(platform::MciDevice& inner) : inner_(inner) { }
    // Classifies each command by its first word. Record and play are stamped after the device has
    // accepted them, meaning once they have started. Stop is stamped before it is sent, so the
    // stop's own handling counts toward the gap before the replay.
    std::uint32_t SendString(const QString& command, QString* reply) override
    {
        // The first space-separated word; for a command "A B C" this is "A".
        const QString word = command.section(QLatin1Char(' '), 0, 0);
        const double asked = Now();
        const std::uint32_t result = inner_.SendString(command, reply);
        if (word == ShortName(Short::RecordWord))
            recordStarts.push_back(Now());
        else if (word == ShortName(Short::StopWord))
            stopsAsked.push_back(asked);
        else if (word == ShortName(Short::PlayWord))
            replayStarts.push_back(Now());
        return result;
    }
    QString ErrorText(std::uint32_t error) override { return inner_.ErrorText(error); }
    std::uint32_t DeviceId(const QString& alias) override { return inner_.DeviceId(alias); }
    bool CanRecord(std::uint32_t id, std::uint32_t* error) override { return inner_.CanRecord(id, error); }
    std::vector<double> recordStarts;
    std::vector<double> stopsAsked;
    std::vector<double> replayStarts;

private:
    platform::MciDevice& inner_;
};

// Takes a copy so the caller's order is kept, and returns -1 when there are no values. An even
// count averages the two middle values: {1, 2, 3, 4} gives 2.5.
double Median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Pairs entries by index and stops at the shorter list: 3 model ends and 2 recording starts give 2
// gaps. Each to[i] is assumed to belong to from[i].
std::vector<double> Gaps(const std::vector<double>& from, const std::vector<double>& to)
{
    std::vector<double> gaps;
    for (std::size_t i = 0; i < std::min(from.size(), to.size()); ++i)
        gaps.push_back(to[i] - from[i]);
    return gaps;
}

} // namespace

// Points SDL's disk driver at a raw voice file and wraps the real SDL services with timing
// recorders. It then runs the lesson window's speaking cycle on card 0 until enough replays have
// happened, and prints the median of each gap.
int main(int argc, char** argv)
{
    // The window is shown offscreen unless the environment chooses another platform.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The folder and the raw files in it are removed when main returns.
    QTemporaryDir dir;
    const QString out = dir.path() + QStringLiteral("/out.raw");
    const QString in = dir.path() + QStringLiteral("/in.raw");
    {
        // A voice long enough for every cycle; the disk driver reads it at real speed.
        const std::vector<std::int16_t> voice(static_cast<std::size_t>(platform::SdlAudio::kRate * 120), 1234);
        QFile file(in);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        // The raw file has no header and holds two bytes per 16-bit sample. The enclosing block
        // closes the file before SDL reads it.
        file.write(reinterpret_cast<const char*>(voice.data()), static_cast<qint64>(voice.size() * 2));
    }
    // These are set before the SDL services below are made. SDL_DISKAUDIOFILE receives the output
    // and SDL_DISKAUDIOFILEIN feeds the recording. The delay is unset so no inherited value
    // changes the driver's pacing.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.toLocal8Bit().constData(), 1);
    setenv("SDL_DISKAUDIOFILEIN", in.toLocal8Bit().constData(), 1);
    unsetenv("SDL_DISKAUDIODELAY");

    // The fake platform supplies the remaining services, while the audio, clock and events are
    // real desktop ones.
    platform::FakePlatform fake;
    platform::SdlAudioServices audio;
    platform::DesktopTickClock clock;
    platform::DesktopEventPump events;
    // The lesson's sound and voice calls pass through these wrappers, which forward them to the
    // real SDL objects.
    TimedWaveOutput waveOut(audio.waveOut);
    TimedMci mci(audio.mci);
    fake.services.waveOut = &waveOut;
    fake.services.mci = &mci;
    fake.services.codecs = &audio.codecs;
    fake.services.clock = &clock;
    fake.services.events = &events;
    // Install is called only after every service pointer above has been set.
    fake.Install();
    SetProgramFolder(dir.path());
    // Without the recording element there is no cycle to time, so the run ends with exit code 1.
    if (!EnsureRecordingElement())
        return 1;

    // Card 0 is given a constant tone of amplitude 2000 lasting kModelSeconds, as the model sound
    // of the speaking stage.
    LessonForm form;
    form.show();
    form.Session.Stage = kSpeakingStage;
    form.Session.Card = 0;
    form.Session.Cards = {};
    form.Session.Cards[0].WordSound = PcmWaveImage(
        std::vector<std::int16_t>(static_cast<std::size_t>(platform::SdlAudio::kRate * kModelSeconds), 2000));

    // The clock starts just before Speak, so every stamp is measured from the start of the cycle.
    since.start();
    bool stepped = false;
    QEventLoop loop;
    // Polls the cycle's state every 10 ms from inside the event loop.
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
        const CycleState state = form.Parts().Speech().Cycle().State();
        // StepStarted is requested only once, while the cycle is pausing after the last wanted
        // replay. The loop quits later, once the cycle reports Idle.
        if (!stepped && mci.replayStarts.size() >= kCycles && state == CycleState::Pausing) {
            stepped = true;
            form.Parts().Speech().StepStarted(); // no further round after this pause
        } else if (stepped && state == CycleState::Idle) {
            loop.quit();
        }
    });
    watch.start();
    form.Parts().Speech().Speak();
    loop.exec();

    // Model end i is matched with recording start i, and stop i with replay i.
    const std::vector<double> toRecording = Gaps(waveOut.modelEnds, mci.recordStarts);
    const std::vector<double> toReplay = Gaps(mci.stopsAsked, mci.replayStarts);
    // Both gap lists must be non-empty, because the min and max below dereference their first
    // element.
    if (toRecording.empty() || toReplay.empty()) {
        std::fprintf(stderr, "no cycle ran\n");
        return 1;
    }
    // The cycle count printed is the number of stop-to-replay pairs.
    std::printf("speaking cycle on the disk driver, %zu cycles, model %.0f ms\n", toReplay.size(),
                kModelSeconds * 1000);
    std::printf("  end of model -> start of recording: median %.1f ms (target <= 150; min %.1f, max %.1f)\n",
                Median(toRecording), *std::min_element(toRecording.begin(), toRecording.end()),
                *std::max_element(toRecording.begin(), toRecording.end()));
    std::printf("  end of recording -> start of replay: median %.1f ms (target <= 100; min %.1f, max %.1f)\n",
                Median(toReplay), *std::min_element(toReplay.begin(), toReplay.end()),
                *std::max_element(toReplay.begin(), toReplay.end()));
    return 0;
}
