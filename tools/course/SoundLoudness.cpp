/*
 * Measures EBU R128 loudness with libebur128. OfFile decodes a WAV through SDL2, converts it to
 * interleaved 32-bit floats at its own channel count and rate, and hands the samples to OfSamples.
 * OfSamples feeds them to one meter and reads the integrated loudness and the per-channel peaks.
 * Every failure comes back as a result with Ok false and a reason in Error.
 */
#include "SoundLoudness.h"

#include <SDL.h>
#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace vx {

namespace {

// Linear amplitude to decibels: 1.0 gives 0 dB and 0.5 about -6.02 dB; zero gives minus infinity
// instead of taking log10 of zero.
double Db(double amplitude)
{
    return amplitude > 0 ? 20 * std::log10(amplitude) : -std::numeric_limits<double>::infinity();
}

SoundLoudness Failed(std::string why)
{
    SoundLoudness r;
    r.Error = std::move(why);
    return r;
}

} // namespace

SoundLoudness SoundLoudness::OfSamples(const std::vector<float>& samples, unsigned channels, unsigned rate)
{
    if (channels == 0 || rate == 0)
        return Failed("no channels or no sample rate");
    // The deleter passes the address of the pointer because ebur128_destroy takes a pointer to the
    // state pointer.
    const std::unique_ptr<ebur128_state, void (*)(ebur128_state*)> state(
        ebur128_init(channels, rate, EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK | EBUR128_MODE_SAMPLE_PEAK),
        [](ebur128_state* s) { ebur128_destroy(&s); });
    if (!state)
        return Failed("libebur128 cannot measure this format");
    // Integer division drops a trailing partial frame: 7 stereo floats give 3 frames.
    const size_t frames = samples.size() / channels;
    if (ebur128_add_frames_float(state.get(), samples.data(), frames) != EBUR128_SUCCESS)
        return Failed("libebur128 refused the samples");
    SoundLoudness r;
    if (ebur128_loudness_global(state.get(), &r.IntegratedLufs) != EBUR128_SUCCESS)
        return Failed("no integrated loudness");
    // Both peaks keep the maximum over all channels, so the loudest channel sets each reported
    // figure.
    double truePeak = 0;
    double samplePeak = 0;
    for (unsigned c = 0; c < channels; ++c) {
        double t = 0;
        double s = 0;
        if (ebur128_true_peak(state.get(), c, &t) != EBUR128_SUCCESS ||
            ebur128_sample_peak(state.get(), c, &s) != EBUR128_SUCCESS)
            return Failed("no peak");
        truePeak = std::max(truePeak, t);
        samplePeak = std::max(samplePeak, s);
    }
    r.TruePeakDbtp = Db(truePeak);
    r.SamplePeakDbfs = Db(samplePeak);
    r.Seconds = static_cast<double>(frames) / rate;
    r.Ok = true;
    return r;
}

SoundLoudness SoundLoudness::OfFile(const std::string& path)
{
    // The exact length of an IMA ADPCM file is in its fact chunk; without this hint SDL pads the last block.
    SDL_SetHint(SDL_HINT_WAVE_FACT_CHUNK, "truncate");
    SDL_AudioSpec wave;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &wave, &buffer, &length))
        return Failed(SDL_GetError());
    const std::unique_ptr<Uint8, void (*)(Uint8*)> owned(buffer, [](Uint8* b) { SDL_FreeWAV(b); });
    // The copy is sized by len_mult because SDL converts in place and the converted data can be
    // larger than the input.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wave.format, wave.channels, wave.freq, AUDIO_F32SYS, wave.channels, wave.freq) < 0)
        return Failed(SDL_GetError());
    std::vector<Uint8> bytes(static_cast<size_t>(length) * std::max(cvt.len_mult, 1));
    std::memcpy(bytes.data(), buffer, length);
    cvt.buf = bytes.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0)
        return Failed(SDL_GetError());
    // When no conversion is needed the decoded bytes are already floats and are used as they are.
    const size_t converted = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
    // Dividing by the float size drops trailing bytes that do not fill a whole float.
    std::vector<float> samples(converted / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return OfSamples(samples, wave.channels, static_cast<unsigned>(wave.freq));
}

} // namespace vx
