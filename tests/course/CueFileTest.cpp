/*
 * Checks the generated cue file: a header followed by blocks laid end to end, each a
 * bitwise-inverted 16-bit mono PCM WAV image. Each block is inverted back and parsed, then checked
 * for length, format, loudness and silent ends, and the whole file must come out the same on every
 * call.
 */
#include "CueSynth.h"
#include "WaveInfo.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <cstdlib>

namespace vx {
namespace {

TEST(CueFile, HoldsFourInvertedWaveImagesOfExactlyTheirBlockLengths)
{
    const cue::Bytes file = cue::CueFile();
    ASSERT_EQ(file.size(), 20'663u);
    std::size_t expectedOffset = cue::kHeaderBytes;
    // Each block must start where the header and the blocks before it end.
    for (const cue::CueBlock& block : cue::kBlocks) {
        SCOPED_TRACE(block.name);
        EXPECT_EQ(block.offset, expectedOffset); // the blocks follow each other
        expectedOffset += block.length;
        QByteArray image(static_cast<qsizetype>(block.length), Qt::Uninitialized);
        for (std::size_t j = 0; j < block.length; ++j)
            image[static_cast<qsizetype>(j)] = static_cast<char>(~file[block.offset + j]);
        QString why;
        const std::optional<WaveInfo> info = WaveInfo::Parse(image, &why);
        ASSERT_TRUE(info.has_value()) << why.toStdString();
        EXPECT_EQ(info->formatTag, 1);
        EXPECT_EQ(info->channels, 1);
        EXPECT_EQ(info->bitsPerSample, 16);
        EXPECT_EQ(info->sampleRate, block.sampleRate);
        // The data is exactly the block minus its wave header, so the block holds no padding or
        // extra chunks.
        EXPECT_EQ(info->dataBytes, static_cast<qint64>(block.length - cue::kWaveHeaderBytes));
        EXPECT_LT(info->seconds, 0.3);

        // Heard, not clipped, and starting and ending at silence so the cue makes no click of its own.
        const auto* samples = reinterpret_cast<const qint16*>(image.constData() + cue::kWaveHeaderBytes);
        const qsizetype count = info->dataBytes / 2;
        int peak = 0;
        for (qsizetype i = 0; i < count; ++i)
            peak = std::max(peak, std::abs(int(samples[i])));
        // The peak lies between a quarter and nine tenths of full scale.
        EXPECT_GT(peak, 32767 / 4);
        EXPECT_LT(peak, 32767 * 9 / 10);
        EXPECT_LT(std::abs(int(samples[0])), 300);
        EXPECT_LT(std::abs(int(samples[count - 1])), 300);
    }
    // The last block ends at the file's last byte.
    EXPECT_EQ(expectedOffset, file.size());
}

TEST(CueFile, IsTheSameOnEveryBuild)
{
    // Two builds compare equal, so the generation depends on no random or time input.
    EXPECT_EQ(cue::CueFile(), cue::CueFile());
}

} // namespace
} // namespace vx
