#pragma once
// The machine's audio through SDL2's audio subsystem: one output device kept open for the run, on which two
// voices are mixed (sounds played from memory, and the replay of the voice device), and the capture device.
// Everything is in one sample format, 16-bit signed native-endian at kRate with kChannels: the course's
// sounds and the recordings are in it, so they pass unconverted and SDL converts once, to the hardware.
#include <QByteArray>

#include <SDL2/SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace vx::platform {

class SdlAudio {
public:
    static constexpr int kRate = 16000;
    static constexpr int kChannels = 1;
    // Small buffers: a sound ends soon after its last sample, and closing a device blocks for about three
    // buffer lengths.
    static constexpr int kBufferSamples = 512;
    // A recording stops growing after ten minutes.
    static constexpr std::size_t kMaxCaptureSamples = std::size_t(kRate) * kChannels * 600;

    enum class Voice { Memory = 0, Device = 1 };

    SdlAudio();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Output and capture devices that the driver reports; 0 when SDL's audio cannot start.
    int OutputDevices();
    int CaptureDevices();

    // A complete WAV image in the device format; nothing when it cannot be decoded.
    static std::optional<std::vector<std::int16_t>> Decode(const QByteArray& wavImage);

    // Starts a voice from the start of `samples`, replacing what it played. False when no output device opens.
    bool Start(Voice voice, std::vector<std::int16_t> samples);
    void Halt(Voice voice);
    bool Playing(Voice voice);
    // Samples of the voice's data that have gone to the device.
    std::size_t Played(Voice voice);
    // How long the device takes to sound a buffer after it was handed over.
    std::uint32_t LatencyMilliseconds() const;

    // Recording into memory from the default capture device, from an empty buffer.
    bool StartCapture();
    // Stops recording and returns what was captured; the capture device stays open until CloseCapture.
    std::vector<std::int16_t> StopCapture();
    std::size_t CapturedSamples();
    void CloseCapture();

private:
    struct Track {
        std::vector<std::int16_t> samples;
        std::size_t position = 0;
        bool active = false;
    };

    bool Init();
    bool OpenOutput();
    static void Mix(void* self, Uint8* stream, int length);
    static void Record(void* self, Uint8* stream, int length);

    bool initTried_ = false;
    bool initOk_ = false;
    SDL_AudioDeviceID output_ = 0;
    SDL_AudioDeviceID capture_ = 0;
    bool capturing_ = false;
    Track tracks_[2];
    std::vector<std::int16_t> captured_;
};

} // namespace vx::platform
