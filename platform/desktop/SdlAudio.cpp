/*
 * Plays and records 16-bit audio through the SDL library that Sdl() loads. Init starts SDL's audio
 * part once, and OpenOutput opens the default output device when first needed and again when it
 * has stopped. SDL runs Mix on its own thread to sum the two Track slots into each buffer, so
 * Start, Halt, Played and Playing touch tracks_ only under a DeviceLock. Record, captured_ and
 * capturing_ follow the same rule on the capture device. Decode needs no device.
 */
#include "SdlAudio.h"

#include "SdlLibrary.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace vx::platform {

namespace {

// Only where the library is known to be loaded: a device is open, or Init or Decode has checked.
const SdlLibrary& Lib()
{
    return *Sdl();
}

SDL_AudioSpec DeviceFormat(SDL_AudioCallback callback, void* user)
{
    SDL_AudioSpec wanted{};
    wanted.freq = SdlAudio::kRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = SdlAudio::kChannels;
    wanted.samples = SdlAudio::kBufferSamples;
    wanted.callback = callback;
    wanted.userdata = user;
    return wanted;
}

// Locks out the device's callback for the life of the object.
class DeviceLock {
public:
    // A zero device means none is open and no callback can run, so nothing is locked, as when Halt
    // comes before any output exists.
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device)
    {
        if (device_)
            Lib().LockAudioDevice(device_);
    }
    ~DeviceLock()
    {
        if (device_)
            Lib().UnlockAudioDevice(device_);
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

} // namespace

SdlAudio::SdlAudio() = default;

// Closing the devices here stops their callbacks before tracks_ and captured_ are destroyed, and
// before the audio part quits.
SdlAudio::~SdlAudio()
{
    CloseCapture();
    if (output_)
        Lib().CloseAudioDevice(output_);
    if (initOk_)
        Lib().QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::Init()
{
    if (!initTried_) {
        initTried_ = true;
        const SdlLibrary* sdl = Sdl();
        // Audio brings SDL's event part, which would otherwise take SIGINT and SIGTERM for a quit event that
        // this program never reads: the desktop could no longer end it.
        if (sdl)
            sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        initOk_ = sdl && sdl->InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    return initOk_;
}

int SdlAudio::OutputDevices()
{
    if (!Init())
        return 0;
    // A negative count means the driver cannot list its devices; the fallback keeps the output
    // device it opens, for later use.
    const int count = Lib().GetNumAudioDevices(0);
    if (count >= 0)
        return count;
    // Some drivers cannot list their devices: then the default device either opens or not.
    return OpenOutput() ? 1 : 0;
}

int SdlAudio::CaptureDevices()
{
    if (!Init())
        return 0;
    const int count = Lib().GetNumAudioDevices(1);
    if (count >= 0)
        return count;
    if (capture_)
        return 1;
    SDL_AudioSpec want = DeviceFormat(&SdlAudio::Record, this);
    SDL_AudioSpec have;
    // SDL opens devices paused, so this probe is closed again before Record could run for it.
    const SDL_AudioDeviceID probe = Lib().OpenAudioDevice(nullptr, 1, &want, &have, 0);
    if (!probe)
        return 0;
    Lib().CloseAudioDevice(probe);
    return 1;
}

std::optional<std::vector<std::int16_t>> SdlAudio::Decode(const QByteArray& wavImage)
{
    if (wavImage.isEmpty() || wavImage.size() > INT_MAX)
        return std::nullopt;
    if (!Sdl())
        return std::nullopt;
    // IMA ADPCM images carry their exact length in the fact chunk; without this SDL pads the last block.
    Lib().SetHint(SDL_HINT_WAVE_FACT_CHUNK, "truncate");
    SDL_RWops* source = Lib().RWFromConstMem(wavImage.constData(), static_cast<int>(wavImage.size()));
    if (!source)
        return std::nullopt;
    SDL_AudioSpec loaded;
    Uint8* data = nullptr;
    Uint32 length = 0;
    // Passing 1 has SDL close source itself.
    if (!Lib().LoadWAV_RW(source, 1, &loaded, &data, &length))
        return std::nullopt;

    std::optional<std::vector<std::int16_t>> result;
    // The stream converts to the device's format, channel count and rate. result stays empty if
    // creating the stream or any put, flush or get fails.
    SDL_AudioStream* stream =
        Lib().NewAudioStream(loaded.format, loaded.channels, loaded.freq, AUDIO_S16SYS, kChannels, kRate);
    if (stream && Lib().AudioStreamPut(stream, data, static_cast<int>(length)) == 0 &&
        Lib().AudioStreamFlush(stream) == 0) {
        const int available = Lib().AudioStreamAvailable(stream);
        // available counts bytes: 32000 bytes make 16000 samples, which is one second at kRate.
        std::vector<std::int16_t> samples(static_cast<std::size_t>(available) / sizeof(std::int16_t));
        const int got = Lib().AudioStreamGet(stream, samples.data(), available);
        if (got >= 0) {
            samples.resize(static_cast<std::size_t>(got) / sizeof(std::int16_t));
            result = std::move(samples);
        }
    }
    if (stream)
        Lib().FreeAudioStream(stream);
    Lib().FreeWAV(data);
    return result;
}

bool SdlAudio::OpenOutput()
{
    if (output_) {
        if (Lib().GetAudioDeviceStatus(output_) != SDL_AUDIO_STOPPED)
            return true;
        // The device went away (unplugged, server restarted): start again on the current default.
        Lib().CloseAudioDevice(output_);
        output_ = 0;
        // The tracks are cleared so that no voice resumes mid-sound on the new device.
        for (Track& t : tracks_)
            t = Track{};
    }
    if (!Init())
        return false;
    SDL_AudioSpec want = DeviceFormat(&SdlAudio::Mix, this);
    SDL_AudioSpec have;
    // With no allowed changes, SDL converts to the requested format itself, so Mix always gets
    // kRate mono 16-bit samples.
    output_ = Lib().OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!output_)
        return false;
    Lib().PauseAudioDevice(output_, 0);
    return true;
}

void SdlAudio::Mix(void* self, Uint8* stream, int length)
{
    auto* audio = static_cast<SdlAudio*>(self);
    auto* out = reinterpret_cast<std::int16_t*>(stream);
    const std::size_t count = static_cast<std::size_t>(length) / sizeof(std::int16_t);
    // Silence goes in first, so the tracks add onto zeros and a buffer with no active track stays
    // silent.
    std::memset(stream, 0, static_cast<std::size_t>(length));
    for (Track& t : audio->tracks_) {
        if (!t.active)
            continue;
        // Inactive tracks were skipped, so position lies within samples here; n stops at the
        // samples left.
        const std::size_t n = std::min(count, t.samples.size() - t.position);
        const std::int16_t* in = t.samples.data() + t.position;
        for (std::size_t i = 0; i < n; ++i)
            out[i] = static_cast<std::int16_t>(std::clamp(int(out[i]) + int(in[i]), -32768, 32767));
        t.position += n;
        // position stays at the end, so Played gives the full length after a voice ends.
        if (t.position >= t.samples.size())
            t.active = false;
    }
}

bool SdlAudio::Start(Voice voice, std::vector<std::int16_t> samples)
{
    if (!OpenOutput())
        return false;
    // The lock keeps Mix from reading the vector while it is replaced; the enum value is the slot
    // index.
    DeviceLock lock(output_);
    Track& t = tracks_[static_cast<int>(voice)];
    t.samples = std::move(samples);
    t.position = 0;
    t.active = !t.samples.empty();
    return true;
}

void SdlAudio::Halt(Voice voice)
{
    DeviceLock lock(output_);
    tracks_[static_cast<int>(voice)].active = false;
}

bool SdlAudio::Playing(Voice voice)
{
    if (!output_)
        return false;
    if (Lib().GetAudioDeviceStatus(output_) == SDL_AUDIO_STOPPED)
        return false;
    DeviceLock lock(output_);
    return tracks_[static_cast<int>(voice)].active;
}

std::size_t SdlAudio::Played(Voice voice)
{
    DeviceLock lock(output_);
    return tracks_[static_cast<int>(voice)].position;
}

std::uint32_t SdlAudio::LatencyMilliseconds() const
{
    // The result is rounded up: (512 * 1000 + 15999) / 16000 = 32 ms.
    return static_cast<std::uint32_t>((kBufferSamples * 1000 + kRate - 1) / kRate);
}

void SdlAudio::Record(void* self, Uint8* stream, int length)
{
    auto* audio = static_cast<SdlAudio*>(self);
    if (!audio->capturing_)
        return;
    const auto* in = reinterpret_cast<const std::int16_t*>(stream);
    std::size_t count = static_cast<std::size_t>(length) / sizeof(std::int16_t);
    // The room left is the limit minus what is held, never below zero, so a recording stops
    // growing at 9,600,000 samples.
    count = std::min(count, kMaxCaptureSamples - std::min(kMaxCaptureSamples, audio->captured_.size()));
    audio->captured_.insert(audio->captured_.end(), in, in + count);
}

bool SdlAudio::StartCapture()
{
    if (!capture_) {
        if (!Init())
            return false;
        SDL_AudioSpec want = DeviceFormat(&SdlAudio::Record, this);
        SDL_AudioSpec have;
        capture_ = Lib().OpenAudioDevice(nullptr, 1, &want, &have, 0);
        if (!capture_)
            return false;
    }
    {
        // The buffer is cleared and the flag set under the lock, before unpausing, so no stale
        // buffer is kept.
        DeviceLock lock(capture_);
        captured_.clear();
        capturing_ = true;
    }
    Lib().PauseAudioDevice(capture_, 0);
    return true;
}

std::vector<std::int16_t> SdlAudio::StopCapture()
{
    if (!capture_)
        return {};
    // Pausing is immediate; closing would block for a few buffer lengths.
    Lib().PauseAudioDevice(capture_, 1);
    // The lock waits out a callback that is still running; the swap leaves captured_ empty for the
    // next recording.
    DeviceLock lock(capture_);
    capturing_ = false;
    std::vector<std::int16_t> samples;
    samples.swap(captured_);
    return samples;
}

std::size_t SdlAudio::CapturedSamples()
{
    DeviceLock lock(capture_);
    return captured_.size();
}

void SdlAudio::CloseCapture()
{
    if (!capture_)
        return;
    Lib().CloseAudioDevice(capture_);
    capture_ = 0;
    capturing_ = false;
    captured_.clear();
}

} // namespace vx::platform
