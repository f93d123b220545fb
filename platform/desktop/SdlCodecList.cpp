/*
 * Lists the WAV formats SDL decodes, marking each enabled only when SdlAudio::Decode accepts a
 * small image in that format. Each kDecoders entry pairs display names and a format tag with a
 * function that builds its probe image. Drivers runs every probe on each call and names the loaded
 * SDL version.
 */
#include "SdlCodecList.h"

#include "SdlAudio.h"
#include "SdlLibrary.h"

#include "support/WaveImage.h"

namespace vx::platform {

namespace {

QByteArray ImaAdpcmProbe()
{
    // 256-byte blocks of 505 samples: a 4-byte header, then 252 bytes of 4-bit codes.
    QByteArray extra;
    // One header sample plus 252 bytes of two codes each make 1 + 504 = 505 samples per block.
    AppendLe16(extra, 505);
    return WaveImage({0x0011, 8000, 256, 4, extra, 505}, QByteArray(256, '\0'));
}

QByteArray MsAdpcmProbe()
{
    // 256-byte blocks of 500 samples, with the seven standard coefficient pairs.
    QByteArray extra;
    AppendLe16(extra, 500);
    AppendLe16(extra, 7);
    const int coefficients[7][2] = {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}};
    for (const auto& pair : coefficients) {
        AppendLe16(extra, pair[0]);
        AppendLe16(extra, pair[1]);
    }
    QByteArray block;
    block.append('\0'); // predictor
    AppendLe16(block, 16); // initial delta
    AppendLe16(block, 0);
    AppendLe16(block, 0);
    // The header takes 7 bytes, so 249 bytes of codes follow: two header samples plus 498 codes
    // make 500.
    block.append(QByteArray(256 - block.size(), '\0'));
    return WaveImage({0x0002, 8000, 256, 4, extra, 500}, block);
}

struct Decoder {
    const char* name;
    const char* longName;
    int tag;
    QByteArray (*probe)();
};

const Decoder kDecoders[] = {
    {"PCM", "PCM, 8 to 32 bits", 0x0001,
     [] {
         return WaveImage({0x0001, 8000, 2, 16, {}, 0}, QByteArray(4, '\0'));
     }},
    {"IEEE float", "IEEE floating point, 32 bits", 0x0003,
     [] {
         return WaveImage({0x0003, 8000, 4, 32, {}, 0}, QByteArray(8, '\0'));
     }},
    {"A-law", "CCITT A-law", 0x0006,
     [] {
         return WaveImage({0x0006, 8000, 1, 8, {}, 0}, QByteArray(2, '\x55'));
     }},
    {"\xC2\xB5-law", "CCITT \xC2\xB5-law", 0x0007,
     [] {
         return WaveImage({0x0007, 8000, 1, 8, {}, 0}, QByteArray(2, '\xFF'));
     }},
    {"MS ADPCM", "Microsoft ADPCM", 0x0002, &MsAdpcmProbe},
    {"IMA ADPCM", "IMA ADPCM (DVI ADPCM)", 0x0011, &ImaAdpcmProbe},
};

} // namespace

std::vector<CodecDriver> SdlCodecList::Drivers()
{
    SDL_version version{};
    if (const SdlLibrary* sdl = Sdl())
        sdl->GetVersion(&version);
    // With no library the version stays 0.0.0 and every probe fails, so each driver is listed as
    // disabled.
    const QString library = QStringLiteral("SDL %1.%2.%3").arg(version.major).arg(version.minor).arg(version.patch);
    std::vector<CodecDriver> drivers;
    for (const Decoder& d : kDecoders) {
        CodecDriver driver;
        driver.shortName = QString::fromUtf8(d.name);
        driver.longName = QString::fromUtf8(d.longName);
        // The tag is written as four hex digits, so 0x11 appears as "format tag 0x0011".
        driver.details =
            QStringLiteral("%1 WAVE decoder, format tag 0x%2").arg(library).arg(d.tag, 4, 16, QLatin1Char('0'));
        driver.enabled = SdlAudio::Decode(d.probe()).has_value();
        drivers.push_back(driver);
    }
    return drivers;
}

} // namespace vx::platform
