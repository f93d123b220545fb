#pragma once
// What the unit writer accepts as a card sound: a RIFF/WAVE image of 8- or 16-bit PCM or IMA ADPCM,
// with sane sizes. The header is read here, without any decoder, so a bad file is named before the
// learner meets it.
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace vx {

struct WaveInfo {
    int formatTag = 0; // 1 PCM, 0x11 IMA ADPCM
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    int blockAlign = 0;
    qint64 dataBytes = 0;
    double seconds = 0;

    // Nothing when the image is not such a wave file; `why` then says what is wrong.
    static std::optional<WaveInfo> Parse(QByteArrayView image, QString* why);
};

} // namespace vx
