#include "SdlCodecList.h"

#include "SdlAudio.h"

#include <QtEndian>

namespace vx::platform {

namespace {

void Put16(QByteArray& b, int v)
{
    const quint16 le = qToLittleEndian(static_cast<quint16>(v));
    b.append(reinterpret_cast<const char*>(&le), 2);
}

void Put32(QByteArray& b, quint32 v)
{
    const quint32 le = qToLittleEndian(v);
    b.append(reinterpret_cast<const char*>(&le), 4);
}

// A one-block mono WAV image: the fmt chunk (with `extra` after the 16 common bytes), a fact chunk when
// `factSamples` is non-zero, and `data`.
QByteArray WaveImage(int tag, int rate, int blockAlign, int bits, const QByteArray& extra, quint32 factSamples,
                     const QByteArray& data)
{
    QByteArray fmt;
    Put16(fmt, tag);
    Put16(fmt, 1);
    Put32(fmt, static_cast<quint32>(rate));
    Put32(fmt, static_cast<quint32>(rate * bits / 8)); // bytes per second; decoders do not rely on it
    Put16(fmt, blockAlign);
    Put16(fmt, bits);
    if (!extra.isEmpty()) {
        Put16(fmt, static_cast<int>(extra.size()));
        fmt += extra;
    }
    QByteArray body("WAVEfmt ");
    Put32(body, static_cast<quint32>(fmt.size()));
    body += fmt;
    if (factSamples) {
        body += "fact";
        Put32(body, 4);
        Put32(body, factSamples);
    }
    body += "data";
    Put32(body, static_cast<quint32>(data.size()));
    body += data;
    QByteArray image("RIFF");
    Put32(image, static_cast<quint32>(body.size()));
    return image + body;
}

QByteArray ImaAdpcmProbe()
{
    // 256-byte blocks of 505 samples: a 4-byte header, then 252 bytes of 4-bit codes.
    QByteArray extra;
    Put16(extra, 505);
    return WaveImage(0x0011, 8000, 256, 4, extra, 505, QByteArray(256, '\0'));
}

QByteArray MsAdpcmProbe()
{
    // 256-byte blocks of 500 samples, with the seven standard coefficient pairs.
    QByteArray extra;
    Put16(extra, 500);
    Put16(extra, 7);
    const int coefficients[7][2] = {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}};
    for (const auto& pair : coefficients) {
        Put16(extra, pair[0]);
        Put16(extra, pair[1]);
    }
    QByteArray block;
    block.append('\0'); // predictor
    Put16(block, 16);   // initial delta
    Put16(block, 0);
    Put16(block, 0);
    block.append(QByteArray(256 - block.size(), '\0'));
    return WaveImage(0x0002, 8000, 256, 4, extra, 500, block);
}

struct Decoder {
    const char* name;
    const char* longName;
    int tag;
    QByteArray (*probe)();
};

const Decoder kDecoders[] = {
    {"PCM", "PCM, 8 to 32 bits", 0x0001, [] { return WaveImage(0x0001, 8000, 2, 16, {}, 0, QByteArray(4, '\0')); }},
    {"IEEE float", "IEEE floating point, 32 bits", 0x0003,
     [] { return WaveImage(0x0003, 8000, 4, 32, QByteArray(), 0, QByteArray(8, '\0')); }},
    {"A-law", "CCITT A-law", 0x0006, [] { return WaveImage(0x0006, 8000, 1, 8, {}, 0, QByteArray(2, '\x55')); }},
    {"\xC2\xB5-law", "CCITT \xC2\xB5-law", 0x0007,
     [] { return WaveImage(0x0007, 8000, 1, 8, {}, 0, QByteArray(2, '\xFF')); }},
    {"MS ADPCM", "Microsoft ADPCM", 0x0002, &MsAdpcmProbe},
    {"IMA ADPCM", "IMA ADPCM (DVI ADPCM)", 0x0011, &ImaAdpcmProbe},
};

} // namespace

std::vector<CodecDriver> SdlCodecList::Drivers()
{
    SDL_version version;
    SDL_GetVersion(&version);
    const QString library = QStringLiteral("SDL %1.%2.%3").arg(version.major).arg(version.minor).arg(version.patch);
    std::vector<CodecDriver> drivers;
    for (const Decoder& d : kDecoders) {
        CodecDriver driver;
        driver.shortName = QString::fromUtf8(d.name);
        driver.longName = QString::fromUtf8(d.longName);
        driver.details = QStringLiteral("%1 WAVE decoder, format tag 0x%2")
                             .arg(library)
                             .arg(d.tag, 4, 16, QLatin1Char('0'));
        driver.enabled = SdlAudio::Decode(d.probe()).has_value();
        drivers.push_back(driver);
    }
    return drivers;
}

} // namespace vx::platform
