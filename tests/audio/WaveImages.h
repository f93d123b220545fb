#pragma once
// WAV images for the audio tests, built in memory.
#include <QByteArray>
#include <QtEndian>

#include <cstdint>
#include <vector>

namespace vx::test {

inline void Put16(QByteArray& b, quint16 v)
{
    v = qToLittleEndian(v);
    b.append(reinterpret_cast<const char*>(&v), 2);
}

inline void Put32(QByteArray& b, quint32 v)
{
    v = qToLittleEndian(v);
    b.append(reinterpret_cast<const char*>(&v), 4);
}

// 16-bit mono PCM.
inline QByteArray PcmWave(const std::vector<std::int16_t>& samples, int rate = 16000)
{
    const auto dataBytes = static_cast<quint32>(samples.size() * 2);
    QByteArray w("RIFF");
    Put32(w, 36 + dataBytes);
    w += "WAVEfmt ";
    Put32(w, 16);
    Put16(w, 1);
    Put16(w, 1);
    Put32(w, static_cast<quint32>(rate));
    Put32(w, static_cast<quint32>(rate * 2));
    Put16(w, 2);
    Put16(w, 16);
    w += "data";
    Put32(w, dataBytes);
    for (std::int16_t s : samples)
        Put16(w, static_cast<quint16>(s));
    return w;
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
