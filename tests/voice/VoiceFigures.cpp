// voice_figures MODEL.wav LEARNER.wav...: the figures, band and hint of each learner sound against the model,
// and with --track the pitch contour of one sound (time and Hz of voiced frames), as the Praat check reads it.
#include "voice/VoiceJudge.h"
#include "voice/WaveDecoder.h"

#include <QFile>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Returns a default DecodedWave when the file cannot be opened, otherwise whatever DecodeWave
// makes of its bytes.
vx::DecodedWave Read(const char* path)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return vx::DecodeWave(file.readAll());
}

// Any band not named here, NoVoice included, prints as no-voice.
const char* BandName(vx::VoiceBand band)
{
    switch (band) {
    case vx::VoiceBand::Close: return "close";
    case vx::VoiceBand::Fair: return "fair";
    case vx::VoiceBand::Far: return "far";
    default: return "no-voice";
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Only the exact form "--track SOUND.wav" enters this mode; with more arguments, "--track"
    // would be read as the model file.
    if (argc == 3 && std::strcmp(argv[1], "--track") == 0) {
        const vx::DecodedWave wave = Read(argv[2]);
        if (!wave.Ok())
            return 1;
        const vx::VoiceTrack track = vx::VoiceTrack::Analyse(wave.samples.data(), wave.samples.size(), wave.rate);
        for (std::size_t f = 0; f < track.Frames(); ++f) {
            // Pitch is counted in semitones above 55 Hz: pitch 12 gives 110 Hz and pitch 24 gives
            // 220 Hz. Unvoiced frames print 0 Hz.
            const double hz = track.Voiced(f) ? 55.0 * std::pow(2.0, track.pitch[f] / 12.0) : 0.0;
            std::printf("%.3f %.2f\n", double(f) * vx::VoiceTrack::kFrameSeconds, hz);
        }
        return 0;
    }
    // Exit codes are 2 for bad usage and 1 for an unreadable model. An unreadable learner is
    // reported and skipped without ending the run.
    if (argc < 3) {
        std::fprintf(stderr, "usage: voice_figures MODEL.wav LEARNER.wav... | --track SOUND.wav\n");
        return 2;
    }
    const vx::DecodedWave model = Read(argv[1]);
    if (!model.Ok())
        return 1;
    // The model is analysed once and then judged against each learner in turn.
    const vx::VoiceTrack modelTrack = vx::VoiceTrack::Analyse(model.samples.data(), model.samples.size(), model.rate);
    for (int i = 2; i < argc; ++i) {
        const vx::DecodedWave learner = Read(argv[i]);
        if (!learner.Ok()) {
            std::printf("%s: unreadable\n", argv[i]);
            continue;
        }
        const vx::VoiceVerdict v = vx::VoiceJudge::Judge(
            modelTrack, vx::VoiceTrack::Analyse(learner.samples.data(), learner.samples.size(), learner.rate));
        const vx::VoiceFigures& f = v.figures;
        std::printf("%-40s %-8s hint %d  melody %.2f (%.2f st)  rhythm %.2f (ratio %.2f dev %.3f)  coverage %.2f  "
                    "spread %.2f/%.2f  sound %.2f\n",
                    argv[i], BandName(v.band), int(v.hint), f.melody, f.pitchDifference, f.rhythm, f.lengthRatio,
                    f.pathDeviation, f.coverage, f.modelSpread, f.learnerSpread, f.soundDistance);
    }
    return 0;
}
