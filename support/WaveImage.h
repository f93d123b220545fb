#pragma once
// Complete WAV file images built in memory: the form in which the program plays and records sound.
#include <QByteArray>

#include <cstdint>
#include <vector>

namespace vx {

struct WaveFormat {
    int tag = 1; // 1 PCM, 2 MS ADPCM, 0x11 IMA ADPCM, ...
    int rate = 16000;
    int blockAlign = 2;
    int bits = 16;
    QByteArray extra; // format bytes after the 16 common ones (with their size word in front)
    std::uint32_t factSamples = 0; // a fact chunk with this sample count when non-zero
};

void AppendLe16(QByteArray& bytes, int value);
void AppendLe32(QByteArray& bytes, std::uint32_t value);

// A mono image: RIFF header, fmt chunk, optional fact chunk, then `data`.
QByteArray WaveImage(const WaveFormat& format, const QByteArray& data);
// 16-bit mono PCM.
QByteArray PcmWaveImage(const std::vector<std::int16_t>& samples, int rate = 16000);

} // namespace vx
