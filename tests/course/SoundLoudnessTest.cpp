// The course's loudness meter: EBU R128 figures for known signals, gating of pauses, and WAV files read the
// way the synthesis script hands them over.
#include "SoundLoudness.h"

#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace vx {
namespace {

// The rate of every generated signal and of the WAV header that Wave writes.
constexpr unsigned kRate = 16000;

std::vector<float> Sine(double dbfs, double seconds, double hz = 997)
{
    // Converts dBFS to a linear peak: -20 gives 10^(-1) = 0.1. Five seconds at 16,000 Hz make
    // 80,000 samples.
    const double amplitude = std::pow(10.0, dbfs / 20);
    std::vector<float> s(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / kRate));
    return s;
}

// A mono 16-bit PCM WAV file.
QByteArray Wave(const std::vector<float>& samples)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const auto bytes = static_cast<quint32>(samples.size() * 2);
    out.writeRawData("RIFF", 4);
    // The RIFF size counts what follows it: "WAVE" (4), the fmt chunk header and body (8 + 16) and
    // the data chunk header (8). That makes 36, plus the sample bytes.
    out << quint32(36 + bytes);
    out.writeRawData("WAVEfmt ", 8);
    // PCM format 1, one channel, a byte rate and block align for two bytes per sample, and 16
    // bits.
    out << quint32(16) << quint16(1) << quint16(1) << quint32(kRate) << quint32(kRate * 2) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << bytes;
    for (float v : samples)
        out << static_cast<qint16>(std::lround(v * 32767));
    return data;
}

struct SineCase {
    double dbfs;
    double lufs; // a full-scale 997 Hz sine in one channel reads -3.01 LUFS
};

class SoundLoudnessOfASine : public ::testing::TestWithParam<SineCase> { };

TEST_P(SoundLoudnessOfASine, ReadsTheStandardsFiguresForLoudnessAndTruePeak)
{
    const SoundLoudness l = SoundLoudness::OfSamples(Sine(GetParam().dbfs, 5), 1, kRate);
    ASSERT_TRUE(l.Ok) << l.Error;
    EXPECT_NEAR(l.IntegratedLufs, GetParam().lufs, 0.1);
    EXPECT_NEAR(l.TruePeakDbtp, GetParam().dbfs, 0.1);
    // The true peak, found between samples, can only equal or exceed the sample peak; 1e-6 absorbs
    // rounding.
    EXPECT_LE(l.SamplePeakDbfs, l.TruePeakDbtp + 1e-6);
    EXPECT_DOUBLE_EQ(l.Seconds, 5.0);
}

// Each expected figure is the level minus 3.01, the offset for a sine in one channel: -20 dBFS
// reads -23.01 LUFS.
INSTANTIATE_TEST_SUITE_P(Levels, SoundLoudnessOfASine,
                         ::testing::Values(SineCase{-20, -23.01}, SineCase{-10, -13.01}, SineCase{-1, -4.01}));

TEST(SoundLoudness, PausesDoNotLowerTheLoudnessButSilenceHasNone)
{
    std::vector<float> speech = Sine(-20, 2);
    const double alone = SoundLoudness::OfSamples(speech, 1, kRate).IntegratedLufs;
    // 6 × 16,000 = 96,000 zero samples, so the signal runs 2 s of tone, 6 s of silence and 2 s of
    // tone.
    speech.insert(speech.end(), 6 * kRate, 0.0f);
    const std::vector<float> tail = Sine(-20, 2);
    speech.insert(speech.end(), tail.begin(), tail.end());
    // Ungated, the six silent seconds of ten would take 4 LU off; the gate leaves only the blocks that straddle
    // the edges of the pause, a few tenths.
    EXPECT_NEAR(SoundLoudness::OfSamples(speech, 1, kRate).IntegratedLufs, alone, 0.5);

    // One second of zeros still measures without error. No block passes the gate, so the loudness
    // is negative infinity rather than a finite number.
    const SoundLoudness silent = SoundLoudness::OfSamples(std::vector<float>(kRate, 0.0f), 1, kRate);
    ASSERT_TRUE(silent.Ok);
    EXPECT_TRUE(std::isinf(silent.IntegratedLufs) && silent.IntegratedLufs < 0);
}

TEST(SoundLoudness, AFileMeasuresAsItsSamplesAndABrokenOneSaysWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::vector<float> samples = Sine(-18, 3, 440);
    QFile good(dir.filePath("good.wav"));
    ASSERT_TRUE(good.open(QIODevice::WriteOnly));
    good.write(Wave(samples));
    good.close();
    const SoundLoudness fromFile = SoundLoudness::OfFile(good.fileName().toStdString());
    ASSERT_TRUE(fromFile.Ok) << fromFile.Error;
    const SoundLoudness fromSamples = SoundLoudness::OfSamples(samples, 1, kRate);
    // The file route adds 16-bit quantization, which the 0.01 tolerance absorbs.
    EXPECT_NEAR(fromFile.IntegratedLufs, fromSamples.IntegratedLufs, 0.01);
    EXPECT_NEAR(fromFile.TruePeakDbtp, fromSamples.TruePeakDbtp, 0.01);
    EXPECT_NEAR(fromFile.Seconds, 3.0, 1e-3);

    QFile bad(dir.filePath("bad.wav"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // Thirty bytes keep the 12-byte RIFF header and the fmt chunk header, but only 10 of the fmt
    // chunk's 16 bytes.
    bad.write(Wave(samples).left(30));
    bad.close();
    // A truncated file and a file that does not exist must both fail with a reason that can be
    // shown.
    for (const QString& name : {bad.fileName(), dir.filePath("missing.wav")}) {
        const SoundLoudness l = SoundLoudness::OfFile(name.toStdString());
        EXPECT_FALSE(l.Ok) << name.toStdString();
        EXPECT_FALSE(l.Error.empty()) << name.toStdString();
    }
}

} // namespace
} // namespace vx
