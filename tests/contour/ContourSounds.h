#pragma once
// Course sounds for the panel's tests: the WAV image a card holds, and the samples a recorder would give.
#include "voice/WaveDecoder.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cmath>
#include <cstdint>
#include <vector>

namespace vx::test {

inline QByteArray SoundImage(const QString& relative)
{
    QFile file(QStringLiteral(VOXTERA_SOURCE_DIR "/") + relative);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QByteArray CourseSoundImage(const char* name)
{
    return SoundImage(QStringLiteral("content/course/sounds/%1.wav").arg(QString::fromLatin1(name)));
}

inline QByteArray DerivedSoundImage(const char* name)
{
    return SoundImage(QStringLiteral("tests/voice/data/%1.wav").arg(QString::fromLatin1(name)));
}

// 16-bit samples as the recorder keeps them, with `leadSeconds` of silence before (the learner's breath).
inline std::vector<std::int16_t> Recorded(const QByteArray& image, double leadSeconds = 0.5)
{
    const DecodedWave wave = DecodeWave(image);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(leadSeconds * wave.rate), 0);
    for (const float s : wave.samples)
        samples.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s * 32768.0f, -32768.0f, 32767.0f))));
    return samples;
}

} // namespace vx::test
