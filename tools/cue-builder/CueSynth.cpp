#include "CueSynth.h"

#include "support/WaveImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>

namespace vx::cue {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Peak level of every cue: well below full scale, so nothing clips on any mixer.
constexpr double kPeak = 0.5;

// Renders `voice` (seconds -> signal) over the block's sample count, with a short rise at the start and a
// fall at the end so the cue starts and stops without a click, then scales it to kPeak.
Bytes Render(const CueBlock& block, double riseSeconds, double fallSeconds, const std::function<double(double)>& voice)
{
    const std::size_t count = (block.length - kWaveHeaderBytes) / 2;
    std::vector<double> signal(count);
    const double rate = block.sampleRate;
    const double rise = std::max(2.0, riseSeconds * rate);
    const double fall = std::max(2.0, fallSeconds * rate);
    double peak = 0;
    for (std::size_t i = 0; i < count; ++i) {
        double gain = 1;
        if (i < rise)
            gain = 0.5 - 0.5 * std::cos(std::numbers::pi * i / rise);
        const double left = static_cast<double>(count - 1 - i);
        if (left < fall)
            gain *= 0.5 - 0.5 * std::cos(std::numbers::pi * left / fall);
        signal[i] = gain * voice(i / rate);
        peak = std::max(peak, std::abs(signal[i]));
    }
    std::vector<std::int16_t> samples(count);
    const double scale = peak > 0 ? kPeak * 32767.0 / peak : 0;
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = static_cast<std::int16_t>(std::lround(signal[i] * scale));
    return WaveImage(block.sampleRate, samples);
}

double Tone(double t, double hz)
{
    return std::sin(kTwoPi * hz * t);
}

// A repeatable noise source for the click's edge.
double Noise(double t)
{
    const double x = std::sin(t * 12'345.678 + 0.5) * 43'758.5453;
    return 2 * (x - std::floor(x)) - 1;
}

} // namespace

Bytes WaveImage(int sampleRate, const std::vector<std::int16_t>& samples)
{
    const QByteArray image = vx::PcmWaveImage(samples, sampleRate);
    return Bytes(image.begin(), image.end());
}

// A soft key click: a breath of noise and a high, quickly damped knock; silent after 30 ms.
Bytes KeyClick()
{
    return Render(kKeyCue, 0.0005, 0.02, [](double t) {
        const double knock = Tone(t, 2'300) * std::exp(-t / 0.004) + 0.5 * Tone(t, 3'700) * std::exp(-t / 0.002);
        return knock + 0.35 * Noise(t) * std::exp(-t / 0.0015);
    });
}

// Accepted: two quick rising notes, A5 then E6.
Bytes AcceptTick()
{
    return Render(kStepCue, 0.002, 0.015, [](double t) {
        constexpr double kSecond = 0.045;
        constexpr double kOverlap = 0.008; // the first note fades while the second rises: no step between them
        const double first =
            t < kSecond ? Tone(t, 880) * std::exp(-t / 0.03) * std::min(1.0, (kSecond - t) / kOverlap) : 0.0;
        const double u = t - (kSecond - kOverlap);
        const double second = u > 0 ? (Tone(u, 1'318.5) + 0.25 * Tone(u, 2'637)) *
                                          (0.5 - 0.5 * std::cos(std::numbers::pi * std::min(1.0, u / kOverlap))) *
                                          std::exp(-u / 0.04)
                                    : 0.0;
        return first + second;
    });
}

// Wrong: two low falling notes with a gentle edge (a third harmonic), not a harsh buzz.
Bytes WrongBuzz()
{
    return Render(kWrongCue, 0.005, 0.03, [](double t) {
        auto note = [](double u, double hz) {
            return (Tone(u, hz) + 0.3 * Tone(u, 3 * hz) + 0.15 * Tone(u, 2 * hz)) * std::exp(-u / 0.25);
        };
        constexpr double kGap = 0.125;
        constexpr double kFade = 0.015;
        // Raised-cosine edges on both notes keep the pause between them free of clicks.
        auto edge = [](double x) { return x >= 1 ? 1.0 : 0.5 - 0.5 * std::cos(std::numbers::pi * std::max(0.0, x)); };
        if (t < kGap - 0.01)
            return note(t, 311.1) * edge((kGap - 0.01 - t) / kFade);
        if (t < kGap)
            return 0.0;
        const double u = t - kGap;
        return note(u, 233.1) * edge(u / kFade);
    });
}

// Sound switched on: a small bell, C6 with its fifth and octave, ringing out.
Bytes TestChime()
{
    return Render(kTestCue, 0.002, 0.04, [](double t) {
        return (Tone(t, 1'046.5) + 0.5 * Tone(t, 1'568) * std::exp(-t / 0.08) + 0.3 * Tone(t, 2'093)) *
               std::exp(-t / 0.09);
    });
}

Bytes CueFile()
{
    Bytes file(kFileBytes, 0);
    static const char kMagic[] = "Voxtera cue sounds, format 1\r\n";
    std::memcpy(file.data(), kMagic, std::min(sizeof kMagic - 1, kHeaderBytes));
    const Bytes images[4] = {KeyClick(), AcceptTick(), WrongBuzz(), TestChime()};
    for (int i = 0; i < 4; ++i) {
        const CueBlock& block = kBlocks[i];
        for (std::size_t j = 0; j < block.length; ++j)
            file[block.offset + j] = static_cast<std::uint8_t>(~images[i][j]);
    }
    return file;
}

} // namespace vx::cue
