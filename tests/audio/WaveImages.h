#pragma once
// WAV images for the audio tests, built in memory.
#include "support/WaveImage.h"
#include <QByteArray>

#include <cstdint>
#include <vector>

namespace vx::test {

// 16-bit mono PCM.
inline QByteArray PcmWave(const std::vector<std::int16_t>& samples, int rate = 16000)
{
    return PcmWaveImage(samples, rate);
}

// A signal that is never zero and tells its own position: sample i is 1000 + i % 30000.
inline std::vector<std::int16_t> Ramp(std::size_t count, std::size_t from = 0)
{
    std::vector<std::int16_t> s(count);
    for (std::size_t i = 0; i < count; ++i)
        s[i] = static_cast<std::int16_t>(1000 + (from + i) % 30000);
    return s;
}

} // namespace vx::test
