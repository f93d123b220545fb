// The voice analysis: a 4-second recording against a 4-second model (goal: under 30 ms), its parts, and in the
// lesson window the time from the replay's end to the picture on screen, with the analysis done during the
// replay (as it always is: the replay lasts as long as the recording) and, for the worst case, still running.
#include "lesson/ContourPanel.h"
#include "lesson/LessonForm.h"
#include "lesson/SpeechControl.h"
#include "lesson/ToolBarControl.h"
#include "lesson/VoiceFeedback.h"
#include "platform/fake/FakePlatform.h"
#include "voice/TimeWarp.h"
#include "voice/VoiceJudge.h"
#include "voice/WaveDecoder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

namespace {

using namespace vx;

// At 16,000 Hz, kFourSeconds is 64,000 samples.
constexpr int kRate = 16000;
constexpr std::size_t kFourSeconds = 4 * kRate;

// The path is relative to the source tree. A file that cannot be opened gives no samples, so
// FourSeconds then pads with silence.
std::vector<float> Read(const char* relative)
{
    QFile file(QStringLiteral(VOXTERA_SOURCE_DIR "/") + QString::fromLatin1(relative));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return DecodeWave(file.readAll()).samples;
}

// Four seconds of speech: course phrases one after another, cut at four seconds.
std::vector<float> FourSeconds(std::initializer_list<const char*> sounds)
{
    std::vector<float> samples;
    for (const char* sound : sounds) {
        const std::vector<float> part = Read(sound);
        samples.insert(samples.end(), part.begin(), part.end());
    }
    // Pads with zeros or cuts to 64,000: parts of 30,000 and 40,000 samples give 70,000, cut to
    // 64,000.
    samples.resize(kFourSeconds, 0.0f);
    return samples;
}

// Built on the first call and reused by every later benchmark iteration.
const std::vector<float>& Model()
{
    static const std::vector<float> model =
        FourSeconds({"content/course/sounds/001/01-phrase.wav", "content/course/sounds/001/01-phrase2.wav"});
    return model;
}

const std::vector<float>& Learner()
{
    static const std::vector<float> learner =
        FourSeconds({"tests/voice/data/phrase-slow.wav", "content/course/sounds/001/01-phrase2.wav"});
    return learner;
}

// Scales by 32768, clamps to the 16-bit range and rounds. 0.5 gives 16384, 1.0 gives 32768 clamped
// to 32767, and -1.0 gives -32768.
std::vector<std::int16_t> ToInt16(const std::vector<float>& samples)
{
    std::vector<std::int16_t> out;
    out.reserve(samples.size());
    for (const float s : samples)
        out.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s * 32768.0f, -32768.0f, 32767.0f))));
    return out;
}

// Both sides are analysed in every iteration, so this times the whole job.
void BM_JudgeFourSecondsAgainstFourSeconds(benchmark::State& state)
{
    for (auto _ : state) {
        VoiceVerdict v = VoiceJudge::Judge(Model(), kRate, Learner(), kRate);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_JudgeFourSecondsAgainstFourSeconds)->Unit(benchmark::kMillisecond);

// Times the analysis of one four-second side on its own.
void BM_AnalyseFourSeconds(benchmark::State& state)
{
    for (auto _ : state) {
        VoiceTrack t = VoiceTrack::Analyse(Learner().data(), Learner().size(), kRate);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_AnalyseFourSeconds)->Unit(benchmark::kMillisecond);

void BM_CompareTracksOfFourSeconds(benchmark::State& state)
{
    // Both tracks are made before the loop, so only the comparison is timed.
    const VoiceTrack model = VoiceTrack::Analyse(Model().data(), Model().size(), kRate);
    const VoiceTrack learner = VoiceTrack::Analyse(Learner().data(), Learner().size(), kRate);
    for (auto _ : state) {
        VoiceVerdict v = VoiceJudge::Judge(model, learner);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_CompareTracksOfFourSeconds)->Unit(benchmark::kMillisecond);

// The lesson window with its voice feedback, shown offscreen.
struct Window {
    // Members are built in declaration order, so the fake platform exists before the form is
    // constructed.
    platform::FakePlatform fake;
    LessonForm form;
    QByteArray model;
    Window()
    {
        form.show();
        QFile file(QStringLiteral(VOXTERA_SOURCE_DIR "/content/course/sounds/001/01-phrase.wav"));
        // `model` stays empty when the file cannot be opened.
        if (file.open(QIODevice::ReadOnly))
            model = file.readAll();
    }
};

// One window, made on first use, serves both replay benchmarks.
Window& TheWindow()
{
    static Window window;
    return window;
}

// From ReplayEnded to the end of the panel's paint, in manual time.
void ReplayEndToPicture(benchmark::State& state, bool analysedDuringReplay)
{
    Window& w = TheWindow();
    VoiceFeedback& voice = w.form.Parts().Voice();
    const std::vector<std::int16_t> recording = ToInt16(Learner());
    QElapsedTimer clock;
    double paintedAt = -1;
    // The lambda captures `paintedAt` and `clock` by reference. The window outlives this function,
    // so the connection is removed at the end.
    const QMetaObject::Connection painted =
        QObject::connect(&voice.Panel(), &ContourPanel::Painted, [&] { paintedAt = double(clock.nsecsElapsed()); });
    for (auto _ : state) {
        // When `analysedDuringReplay` is true, the analysis is finished before the clock starts.
        // Otherwise it may still be running when ReplayEnded is called, which is the worst case
        // measured.
        voice.Clear();
        voice.Analyse(w.model, recording, kRate);
        if (analysedDuringReplay)
            voice.FinishAnalysis();
        // Reset just before timing, so a paint caused by Analyse does not count.
        paintedAt = -1;
        clock.start();
        voice.ReplayEnded();
        // Processes events, waiting up to 5 ms each time, until the panel signals Painted.
        while (paintedAt < 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        // Nanoseconds from ReplayEnded to the paint, given to the library in seconds.
        state.SetIterationTime(paintedAt / 1e9);
    }
    QObject::disconnect(painted);
}

void BM_ReplayEndToPicture(benchmark::State& state)
{
    ReplayEndToPicture(state, true);
}
BENCHMARK(BM_ReplayEndToPicture)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ReplayEndToPictureWithTheAnalysisStillRunning(benchmark::State& state)
{
    ReplayEndToPicture(state, false);
}
BENCHMARK(BM_ReplayEndToPictureWithTheAnalysisStillRunning)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
