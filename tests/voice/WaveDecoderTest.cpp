/*
 * Checks DecodeWave on byte images of WAV files: PCM images built by PcmWaveImage and WaveImage, a
 * course sound, and images broken on purpose. A good decode is Ok(), with its rate and float
 * samples scaled so that 16-bit full scale is 1. A refused image carries the WaveProblem that
 * names its reason, and no samples. A data chunk cut mid-sample keeps only the whole samples.
 */
#include "voice/WaveDecoder.h"
#include "support/WaveImage.h"
#include "tests/voice/VoiceSounds.h"

#include <gtest/gtest.h>

namespace vx::test {
namespace {

// Builds a mono 16-bit image at 16000 Hz from the given samples.
QByteArray Pcm(std::vector<std::int16_t> samples)
{
    return PcmWaveImage(samples, 16000);
}

TEST(WaveDecoderTest, PcmSamplesComeBackAtFullScaleOne)
{
    const DecodedWave wave = DecodeWave(Pcm({0, 16384, -32768, 32767}));
    ASSERT_TRUE(wave.Ok());
    EXPECT_EQ(wave.rate, 16000);
    ASSERT_EQ(wave.samples.size(), 4u);
    // 16384 / 32768 = 0.5 and -32768 / 32768 = -1, so 32767 comes out just under 1.
    EXPECT_FLOAT_EQ(wave.samples[1], 0.5f);
    EXPECT_FLOAT_EQ(wave.samples[2], -1.0f);
}

TEST(WaveDecoderTest, ACourseSoundDecodesToTheLengthItsFactChunkGives)
{
    const DecodedWave wave = CourseSound(QStringLiteral("001/01-phrase"));
    ASSERT_TRUE(wave.Ok());
    EXPECT_EQ(wave.rate, 16000);
    EXPECT_EQ(wave.samples.size(), 35855u); // soxi's count for this file
}

TEST(WaveDecoderTest, BrokenImagesAreRefusedWithTheirReason)
{
    const QByteArray good = Pcm({1, 2, 3});
    WaveFormat stereo;
    QByteArray stereoImage = WaveImage(stereo, QByteArray(8, '\0'));
    // Byte 22 is the channel count of a standard fmt chunk: 12 bytes of RIFF header, 8 of chunk
    // header, then 2 of format tag.
    stereoImage[22] = 2; // the channel count
    WaveFormat adpcm;
    // Tag 0x11 is IMA ADPCM; a block of 4 bytes must be refused as a bad block size.
    adpcm.tag = 0x11;
    adpcm.bits = 4;
    adpcm.blockAlign = 4;
    WaveFormat eightBit;
    eightBit.bits = 8;
    WaveFormat mp3;
    mp3.tag = 0x55;
    QByteArray noData = good.first(36);
    // The first 36 bytes are the RIFF header and a 16-byte fmt chunk. The RIFF size is rewritten
    // to 28 (36 - 8) so that the header agrees with the cut.
    noData.replace(4, 4, QByteArray("\x1c\0\0\0", 4));
    QByteArray lowRate = good;
    // Bytes 24 and 25 are the low half of the sample rate; the upper half of 16000 is already
    // zero, so the rate becomes 10.
    lowRate[24] = 10;
    lowRate[25] = 0;
    struct Case {
        const char* what;
        QByteArray image;
        WaveProblem problem;
    };
    const Case cases[] = {
        {"empty", QByteArray(), WaveProblem::NotRiff},
        {"not RIFF", QByteArray("RIFX") + good.mid(4), WaveProblem::NotRiff},
        {"not WAVE", good.first(8) + QByteArray("AVI ") + good.mid(12), WaveProblem::NotRiff},
        {"header only", good.first(12), WaveProblem::NoFormat},
        {"format cut short", good.first(30), WaveProblem::NoFormat},
        {"no data chunk", noData, WaveProblem::NoData},
        {"stereo", stereoImage, WaveProblem::NotMono},
        {"rate of 10 Hz", lowRate, WaveProblem::UnsupportedFormat},
        {"8-bit PCM", WaveImage(eightBit, QByteArray(4, '\0')), WaveProblem::UnsupportedFormat},
        {"MP3", WaveImage(mp3, QByteArray(4, '\0')), WaveProblem::UnsupportedFormat},
        {"IMA blocks of 4 bytes", WaveImage(adpcm, QByteArray(8, '\0')), WaveProblem::BadBlockSize},
    };
    for (const Case& c : cases) {
        const DecodedWave wave = DecodeWave(c.image);
        EXPECT_EQ(wave.problem, c.problem) << c.what;
        EXPECT_TRUE(wave.samples.empty()) << c.what;
    }
}

TEST(WaveDecoderTest, ACutDataChunkKeepsTheWholeSamplesThatAreThere)
{
    const QByteArray image = Pcm({100, 200, 300, 400});
    // Four samples make 8 bytes of data. Dropping 3 leaves 5 bytes, which hold 2 whole samples.
    const DecodedWave wave = DecodeWave(image.first(image.size() - 3));
    ASSERT_TRUE(wave.Ok());
    EXPECT_EQ(wave.samples.size(), 2u);
}

} // namespace
} // namespace vx::test
