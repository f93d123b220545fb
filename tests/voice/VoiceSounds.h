#pragma once
// The sounds of the voice tests: course sounds, the derived ones in data/, and made-up recordings.
#include "voice/WaveDecoder.h"

#include <QFile>
#include <QString>

#include <cmath>
#include <random>
#include <vector>

namespace vx::test {

inline QString SourcePath(const QString& relative)
{
    return QStringLiteral(VOXTERA_SOURCE_DIR "/") + relative;
}

inline DecodedWave ReadSound(const QString& relative)
{
    QFile file(SourcePath(relative));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return DecodeWave(file.readAll());
}

inline DecodedWave CourseSound(const QString& name)
{
    return ReadSound(QStringLiteral("content/course/sounds/") + name + QStringLiteral(".wav"));
}

inline DecodedWave Derived(const QString& name)
{
    return ReadSound(QStringLiteral("tests/voice/data/") + name + QStringLiteral(".wav"));
}

// White noise at `db` below full scale (RMS), from a fixed seed.
inline std::vector<float> Noise(double seconds, double db, int rate = 16000)
{
    std::mt19937 generator(7);
    std::normal_distribution<float> normal(0.0f, static_cast<float>(std::pow(10.0, db / 20.0)));
    std::vector<float> samples(static_cast<std::size_t>(seconds * rate));
    for (float& s : samples)
        s = normal(generator);
    return samples;
}

} // namespace vx::test
