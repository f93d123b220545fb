#include "SdlWaveOutput.h"

#include "SdlAudio.h"

#include <chrono>
#include <thread>

namespace vx::platform {

bool SdlWaveOutput::PlaySync(const QByteArray& wavImage)
{
    // An image that does not decode is a failure: no default sound stands in for it.
    std::optional<std::vector<std::int16_t>> samples = SdlAudio::Decode(wavImage);
    if (!samples)
        return false;
    const std::size_t count = samples->size();
    const std::uint64_t length = count * 1000ULL / (SdlAudio::kRate * SdlAudio::kChannels);
    if (!audio_.Start(SdlAudio::Voice::Memory, std::move(*samples)))
        return false;

    // A device that stops taking data (a driver fault) must not hang the program: give up well after the end.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(length + 2000);
    while (audio_.Playing(SdlAudio::Voice::Memory)) {
        if (std::chrono::steady_clock::now() > deadline) {
            audio_.Halt(SdlAudio::Voice::Memory);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (audio_.Played(SdlAudio::Voice::Memory) < count)
        return false; // stopped, or the device went away
    // The last buffer was handed over; it sounds for one more buffer length.
    std::this_thread::sleep_for(std::chrono::milliseconds(audio_.LatencyMilliseconds()));
    return true;
}

void SdlWaveOutput::Stop()
{
    audio_.Halt(SdlAudio::Voice::Memory);
}

int SdlWaveOutput::OutputDeviceCount()
{
    return audio_.OutputDevices();
}

} // namespace vx::platform
