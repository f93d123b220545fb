/*
 * Builds RIFF WAVE images in memory. Little-endian helpers append 16- and 32-bit fields, and
 * WaveImage nests the fmt chunk, an optional fact chunk and the data chunk inside a RIFF chunk.
 * PcmWaveImage packs 16-bit samples into a data block and relies on the default format.
 */
#include "WaveImage.h"

#include <QtEndian>

namespace vx {

void AppendLe16(QByteArray& bytes, int value)
{
    // Keeps the low 16 bits, so a negative sample such as -1 is stored as FF FF.
    const quint16 le = qToLittleEndian(static_cast<quint16>(value));
    bytes.append(reinterpret_cast<const char*>(&le), 2);
}

void AppendLe32(QByteArray& bytes, std::uint32_t value)
{
    const quint32 le = qToLittleEndian(static_cast<quint32>(value));
    bytes.append(reinterpret_cast<const char*>(&le), 4);
}

QByteArray WaveImage(const WaveFormat& format, const QByteArray& data)
{
    QByteArray fmt;
    AppendLe16(fmt, format.tag);
    AppendLe16(fmt, 1); // mono
    AppendLe32(fmt, static_cast<std::uint32_t>(format.rate));
    // Byte rate from rate and bits, e.g. 16000 x 16 / 8 = 32000.
    AppendLe32(fmt, static_cast<std::uint32_t>(format.rate * format.bits / 8)); // decoders do not rely on it
    AppendLe16(fmt, format.blockAlign);
    AppendLe16(fmt, format.bits);
    if (!format.extra.isEmpty()) {
        // The size word goes in only with extra bytes, so a plain PCM fmt chunk stays 16 bytes
        // long.
        AppendLe16(fmt, static_cast<int>(format.extra.size()));
        fmt += format.extra;
    }
    QByteArray body("WAVEfmt ");
    AppendLe32(body, static_cast<std::uint32_t>(fmt.size()));
    body += fmt;
    if (format.factSamples) {
        body += "fact";
        AppendLe32(body, 4);
        AppendLe32(body, format.factSamples);
    }
    body += "data";
    AppendLe32(body, static_cast<std::uint32_t>(data.size()));
    body += data;
    QByteArray image("RIFF");
    // The RIFF size counts everything after its own field, including "WAVE".
    AppendLe32(image, static_cast<std::uint32_t>(body.size()));
    return image + body;
}

QByteArray PcmWaveImage(const std::vector<std::int16_t>& samples, int rate)
{
    QByteArray data;
    data.reserve(static_cast<qsizetype>(samples.size() * 2));
    for (const std::int16_t s : samples)
        AppendLe16(data, s);
    // The defaults supply tag 1, block align 2 and 16 bits to match the packed samples.
    WaveFormat format;
    format.rate = rate;
    return WaveImage(format, data);
}

} // namespace vx
