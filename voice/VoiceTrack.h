#pragma once
// What the analysis hears in one sound, frame by frame every 10 ms: the pitch in semitones (voiced frames
// only), the loudness and the MFCC frame that the alignment compares. Pitch and MFCC come from aubio (its
// YIN pitch and its mel cepstrum); every frame is centred on its own time, index × FrameSeconds.
#include <array>
#include <cstddef>
#include <vector>

namespace vx {

class VoiceTrack {
public:
    static constexpr double kFrameSeconds = 0.01;
    static constexpr int kCoefficients = 13; // MFCC c0..c12; c0 is loudness and is left out of the distance
    using Cepstrum = std::array<float, kCoefficients>;

    // Semitones above 55 Hz of a frequency.
    static float SemitonesOf(float hertz);
    // The analysis of `count` samples at `rate`.
    static VoiceTrack Analyse(const float* samples, std::size_t count, int rate);

    std::size_t Frames() const { return loudness.size(); }
    bool Voiced(std::size_t frame) const { return pitch[frame] > 0; }
    double Seconds() const { return static_cast<double>(Frames()) * kFrameSeconds; }

    std::vector<float> pitch; // semitones above 55 Hz, 0 where unvoiced
    std::vector<float> loudness; // dB relative to full scale, at least kSilentDb
    std::vector<Cepstrum> mfcc;

    static constexpr float kSilentDb = -100.0f;
};

} // namespace vx
