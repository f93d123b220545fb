#pragma once
// Reads a mono WAV image into float samples for analysis: 16-bit PCM (recordings) and IMA ADPCM (the course's
// sounds). The core cannot reach SDL, so this is the analysis's own reader; it follows the fact chunk for the
// exact length, as the player does.
#include <QByteArrayView>

#include <vector>

namespace vx {

enum class WaveProblem { None, NotRiff, NoFormat, NoData, NotMono, UnsupportedFormat, BadBlockSize };

struct DecodedWave {
    std::vector<float> samples; // full scale is 1.0
    int rate = 0;
    WaveProblem problem = WaveProblem::None;
    bool Ok() const { return problem == WaveProblem::None; }
};

DecodedWave DecodeWave(QByteArrayView image);
// Full-scale 16-bit samples to floats.
std::vector<float> SamplesToFloat(const std::vector<std::int16_t>& samples);

} // namespace vx
