/*
 * Checks a card sound's RIFF/WAVE header without decoding any audio. After the 12-byte RIFF header
 * it walks the chunks in order until the data chunk, taking the format fields from the "fmt "
 * chunk on the way. It then checks the channels and rate, the layout of the chosen format, the
 * data size and the length in seconds. Every refusal goes through Fail, so Parse returns either a
 * complete WaveInfo or nothing, with `why` set whenever the caller passed one.
 */
#include "WaveInfo.h"

namespace vx {

namespace {

constexpr int kPcm = 1;
constexpr int kImaAdpcm = 0x11;
constexpr qint64 kMaxImageBytes = 8 * 1024 * 1024;
constexpr double kMinSeconds = 0.05;
constexpr double kMaxSeconds = 60.0;

// Little-endian read of four bytes at `at`; the caller must already know that at + 4 lies inside
// the image.
quint32 U32(QByteArrayView b, qsizetype at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

int U16(QByteArrayView b, qsizetype at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
    return int(p[0]) | int(p[1]) << 8;
}

std::nullopt_t Fail(QString* why, const QString& text)
{
    if (why)
        *why = text;
    return std::nullopt;
}

} // namespace

std::optional<WaveInfo> WaveInfo::Parse(QByteArrayView image, QString* why)
{
    if (image.size() > kMaxImageBytes)
        return Fail(why, QStringLiteral("larger than %1 bytes").arg(kMaxImageBytes));
    if (image.size() < 12 || image.first(4) != "RIFF" || image.sliced(8, 4) != "WAVE")
        return Fail(why, QStringLiteral("not a RIFF/WAVE file"));
    // The RIFF size field counts the bytes after its own first 8, so a field of 36 gives riffEnd
    // 44; bytes past riffEnd are allowed and never read.
    const qint64 riffEnd = qint64(U32(image, 4)) + 8;
    if (riffEnd > image.size() || riffEnd < 12)
        return Fail(why, QStringLiteral("RIFF size %1 does not match the file size %2").arg(riffEnd).arg(image.size()));

    WaveInfo info;
    bool haveFormat = false;
    bool haveData = false;
    int samplesPerBlock = 0;
    qint64 at = 12;
    // The walk stops at the first data chunk, so chunks after it are never looked at.
    while (at + 8 <= riffEnd && !haveData) {
        const QByteArrayView id = image.sliced(at, 4);
        const qint64 size = U32(image, at + 4);
        const qint64 body = at + 8;
        // Each chunk body must end within riffEnd, which keeps every later U16/U32 read inside the
        // image.
        if (size > riffEnd - body)
            return Fail(why, QStringLiteral("chunk '%1' runs past the end of the file").arg(QString::fromLatin1(id)));
        if (id == "fmt ") {
            if (haveFormat)
                return Fail(why, QStringLiteral("two format chunks"));
            // Sixteen bytes hold tag, channels, rate, byte rate, block align and bits per sample;
            // the byte rate at body + 8 is not read.
            if (size < 16)
                return Fail(why, QStringLiteral("format chunk too short"));
            haveFormat = true;
            info.formatTag = U16(image, body);
            info.channels = U16(image, body + 2);
            info.sampleRate = static_cast<int>(U32(image, body + 4));
            info.blockAlign = U16(image, body + 12);
            info.bitsPerSample = U16(image, body + 14);
            if (info.formatTag == kImaAdpcm) {
                // IMA ADPCM needs the extension: a size field at body + 16 of at least 2, followed
                // by samples per block at body + 18.
                if (size < 20 || U16(image, body + 16) < 2)
                    return Fail(why, QStringLiteral("IMA ADPCM format chunk without samples per block"));
                samplesPerBlock = U16(image, body + 18);
            }
        } else if (id == "data") {
            if (!haveFormat)
                return Fail(why, QStringLiteral("data chunk before the format chunk"));
            haveData = true;
            info.dataBytes = size;
        }
        // A chunk of odd size is followed by one pad byte that its size does not count; a 5-byte
        // chunk at 12 moves `at` to 26.
        at = body + size + (size & 1);
    }
    if (!haveFormat)
        return Fail(why, QStringLiteral("no format chunk"));
    if (!haveData)
        return Fail(why, QStringLiteral("no data chunk"));
    if (info.channels < 1 || info.channels > 2)
        return Fail(why, QStringLiteral("%1 channels (1 or 2 expected)").arg(info.channels));
    if (info.sampleRate < 8000 || info.sampleRate > 48000)
        return Fail(why, QStringLiteral("sample rate %1 Hz (8000 to 48000 expected)").arg(info.sampleRate));

    if (info.formatTag == kPcm) {
        if (info.bitsPerSample != 8 && info.bitsPerSample != 16)
            return Fail(why, QStringLiteral("%1-bit PCM (8 or 16 expected)").arg(info.bitsPerSample));
        // For example 16-bit stereo must have a block align of 2 * 16 / 8 = 4.
        if (info.blockAlign != info.channels * info.bitsPerSample / 8)
            return Fail(why, QStringLiteral("block align %1 does not fit the format").arg(info.blockAlign));
        // Frames divided by rate: 88200 bytes of 16-bit mono (align 2) at 22050 Hz give 2 seconds.
        info.seconds = double(info.dataBytes) / info.blockAlign / info.sampleRate;
    } else if (info.formatTag == kImaAdpcm) {
        // Each block opens with a 4-byte header per channel holding one sample; the rest packs
        // 4-bit samples. A 256-byte mono block gives (256 - 4) * 8 / 4 + 1 = 505 samples.
        const int header = 4 * info.channels;
        if (info.bitsPerSample != 4 || info.blockAlign <= header ||
            samplesPerBlock != (info.blockAlign - header) * 8 / (4 * info.channels) + 1)
            return Fail(why, QStringLiteral("inconsistent IMA ADPCM block layout"));
        // A partial last block is counted in proportion to its bytes, as if its samples were
        // spread evenly.
        info.seconds = double(info.dataBytes) / info.blockAlign * samplesPerBlock / info.sampleRate;
    } else {
        return Fail(why, QStringLiteral("format %1 (PCM or IMA ADPCM expected)").arg(info.formatTag));
    }
    // At least one whole block of data is required, whatever the length works out to.
    if (info.dataBytes < info.blockAlign)
        return Fail(why, QStringLiteral("no sound data"));
    if (info.seconds < kMinSeconds || info.seconds > kMaxSeconds)
        return Fail(why, QStringLiteral("%1 s long (%2 to %3 s expected)")
                             .arg(info.seconds, 0, 'f', 2)
                             .arg(kMinSeconds)
                             .arg(kMaxSeconds));
    return info;
}

} // namespace vx
