#pragma once
// EBU R128 loudness of one course sound: integrated loudness (gated, K-weighted) and true peak, measured by
// libebur128, the meter that ffmpeg's ebur128 filter also uses.
#include <string>
#include <vector>

namespace vx {

struct SoundLoudness {
    bool Ok = false;
    std::string Error; // why the file could not be measured
    double IntegratedLufs = 0; // -inf for silence
    double TruePeakDbtp = 0; // 4x oversampled peak, dB relative to full scale
    double SamplePeakDbfs = 0;
    double Seconds = 0;

    // Mono or stereo samples in [-1, 1], interleaved.
    static SoundLoudness OfSamples(const std::vector<float>& samples, unsigned channels, unsigned rate);
    // A WAV file in any encoding SDL2 decodes (the course's IMA ADPCM included).
    static SoundLoudness OfFile(const std::string& path);
};

} // namespace vx
