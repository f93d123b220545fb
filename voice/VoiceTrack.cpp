#include "voice/VoiceTrack.h"

#include <aubio/aubio.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace vx {

namespace {

// YIN compares a window's halves, so 32 ms (512 samples at 16 kHz) reaches down to 62.5 Hz, below any
// speaking voice; it agrees with Praat better than 64 ms did (97.6 % against 94.6 % of frames within a
// semitone, tests/voice/praat-check.py) and costs half. The MFCC window is the usual 32 ms.
constexpr double kPitchWindowSeconds = 0.032;
constexpr double kMfccWindowSeconds = 0.032;
constexpr float kLowestHz = 65.0f;
constexpr float kHighestHz = 600.0f;
// YIN's confidence (1 minus the dip of its difference function): below this a frame is unvoiced. aubio's
// "yinfast" is YIN computed with FFTs; its "yinfft" variant reports no confidence in this version (0.4.9).
// Calibrated against Praat's voicing on the course's sounds.
constexpr float kVoicedConfidence = 0.70f;
// Quieter than this below the loudest frame, a frame is breath or room, not voice.
constexpr float kVoicedBelowPeakDb = 35.0f;
constexpr float kSilenceGateDb = -60.0f;
constexpr int kMelBands = 26; // as in HTK's speech front end; the bank is the analysis's largest cost
constexpr float kHighestMelHz = 7600.0f;

unsigned PowerOfTwoAtLeast(double samples)
{
    unsigned n = 64;
    while (n < samples)
        n *= 2;
    return n;
}

struct FvecFree {
    void operator()(fvec_t* v) const { del_fvec(v); }
};
struct CvecFree {
    void operator()(cvec_t* v) const { del_cvec(v); }
};
struct PitchFree {
    void operator()(aubio_pitch_t* p) const { del_aubio_pitch(p); }
};
struct FftFree {
    void operator()(aubio_fft_t* p) const { del_aubio_fft(p); }
};
struct MfccFree {
    void operator()(aubio_mfcc_t* p) const { del_aubio_mfcc(p); }
};

// aubio's objects see the signal one hop at a time and look back over their window. Fed with `lead` zeros
// first, output `skip` onwards is centred on frame 0's time, so every feature lines up on the same frames.
struct Streaming {
    unsigned window;
    unsigned hop;
    std::size_t skip;
    std::size_t lead;
    Streaming(unsigned w, unsigned h) : window(w), hop(h)
    {
        skip = (window / 2 + hop - 1) / hop; // enough hops that the first useful window reaches its centre
        lead = (skip + 1) * hop - window / 2;
    }
    // The hop of input number `call` of the padded stream, into `in`.
    void Fill(const float* samples, std::size_t count, std::size_t call, fvec_t* in) const
    {
        for (unsigned k = 0; k < hop; ++k) {
            const std::size_t padded = call * hop + k;
            const bool inside = padded >= lead && padded - lead < count;
            in->data[k] = inside ? samples[padded - lead] : 0.0f;
        }
    }
};

// A median over five frames (voiced ones only) removes the tracker's single-frame octave jumps, which would
// otherwise count as melody differences of twelve semitones.
void SmoothPitch(std::vector<float>& pitch)
{
    constexpr std::size_t kReach = 2;
    const std::vector<float> raw = pitch;
    std::vector<float> near;
    for (std::size_t f = 0; f < raw.size(); ++f) {
        if (raw[f] <= 0)
            continue;
        near.clear();
        for (std::size_t g = f >= kReach ? f - kReach : 0; g <= std::min(raw.size() - 1, f + kReach); ++g)
            if (raw[g] > 0)
                near.push_back(raw[g]);
        std::nth_element(near.begin(), near.begin() + std::ptrdiff_t(near.size() / 2), near.end());
        pitch[f] = near[near.size() / 2];
    }
}

} // namespace

float VoiceTrack::SemitonesOf(float hertz)
{
    return 12.0f * std::log2(hertz / 55.0f);
}

VoiceTrack VoiceTrack::Analyse(const float* samples, std::size_t count, int rate)
{
    VoiceTrack track;
    if (rate <= 0 || count == 0)
        return track;
    const auto hop = static_cast<unsigned>(std::lround(rate * kFrameSeconds));
    const std::size_t frames = (count + hop - 1) / hop;
    track.pitch.assign(frames, 0.0f);
    track.loudness.assign(frames, kSilentDb);
    track.mfcc.assign(frames, Cepstrum{});

    // Loudness: RMS over the two hops around each frame's centre.
    for (std::size_t f = 0; f < frames; ++f) {
        const std::size_t centre = f * hop;
        const std::size_t from = centre >= hop ? centre - hop : 0;
        const std::size_t to = std::min(count, centre + hop);
        double sum = 0;
        for (std::size_t i = from; i < to; ++i)
            sum += double(samples[i]) * double(samples[i]);
        const double mean = to > from ? sum / double(to - from) : 0.0;
        if (mean > 0)
            track.loudness[f] = std::max(kSilentDb, static_cast<float>(10.0 * std::log10(mean)));
    }
    const float peak = *std::max_element(track.loudness.begin(), track.loudness.end());

    const auto uRate = static_cast<unsigned>(rate);
    const Streaming pitchStream(PowerOfTwoAtLeast(rate * kPitchWindowSeconds), hop);
    const unsigned mfccWindow = PowerOfTwoAtLeast(rate * kMfccWindowSeconds);
    std::unique_ptr<fvec_t, FvecFree> in(new_fvec(hop));
    std::unique_ptr<fvec_t, FvecFree> out(new_fvec(1));
    std::unique_ptr<aubio_pitch_t, PitchFree> pitch(new_aubio_pitch("yinfast", pitchStream.window, hop, uRate));
    std::unique_ptr<fvec_t, FvecFree> frame(new_fvec(mfccWindow));
    std::unique_ptr<fvec_t, FvecFree> window(new_aubio_window(const_cast<char*>("hanningz"), mfccWindow));
    std::unique_ptr<aubio_fft_t, FftFree> fft(new_aubio_fft(mfccWindow));
    std::unique_ptr<fvec_t, FvecFree> complex(new_fvec(mfccWindow));
    std::unique_ptr<cvec_t, CvecFree> spectrum(new_cvec(mfccWindow));
    std::unique_ptr<aubio_mfcc_t, MfccFree> mfcc(new_aubio_mfcc(mfccWindow, kMelBands, kCoefficients, uRate));
    std::unique_ptr<fvec_t, FvecFree> coefficients(new_fvec(kCoefficients));
    if (!in || !out || !pitch || !frame || !window || !fft || !complex || !spectrum || !mfcc || !coefficients)
        return track;
    // aubio's default bank is laid out for 44.1 kHz up to 6.9 kHz; speech at any rate gets one up to its own
    // band edge.
    aubio_mfcc_set_mel_coeffs(mfcc.get(), kLowestHz, std::min(kHighestMelHz, 0.475f * static_cast<float>(rate)));
    aubio_pitch_set_unit(pitch.get(), "Hz");
    aubio_pitch_set_silence(pitch.get(), kSilenceGateDb);

    for (std::size_t call = 0; call < frames + pitchStream.skip; ++call) {
        pitchStream.Fill(samples, count, call, in.get());
        aubio_pitch_do(pitch.get(), in.get(), out.get());
        if (call < pitchStream.skip)
            continue;
        const std::size_t f = call - pitchStream.skip;
        const float hz = out->data[0];
        const float confidence = aubio_pitch_get_confidence(pitch.get());
        const bool voiced = hz >= kLowestHz && hz <= kHighestHz && confidence >= kVoicedConfidence &&
                            track.loudness[f] >= peak - kVoicedBelowPeakDb;
        if (voiced)
            track.pitch[f] = SemitonesOf(hz);
    }
    SmoothPitch(track.pitch);
    // The MFCC frames straight from the samples, each window around its frame's centre: the spectrum's
    // magnitudes only, since the phase a phase vocoder would work out is never used.
    for (std::size_t f = 0; f < frames; ++f) {
        const std::size_t centre = f * hop;
        for (unsigned k = 0; k < mfccWindow; ++k) {
            const std::size_t at = centre + k;
            const bool inside = at >= mfccWindow / 2 && at - mfccWindow / 2 < count;
            frame->data[k] = inside ? samples[at - mfccWindow / 2] * window->data[k] : 0.0f;
        }
        aubio_fft_do_complex(fft.get(), frame.get(), complex.get());
        aubio_fft_get_norm(complex.get(), spectrum.get());
        aubio_mfcc_do(mfcc.get(), spectrum.get(), coefficients.get());
        std::copy_n(coefficients->data, kCoefficients, track.mfcc[f].begin());
    }
    return track;
}

} // namespace vx
