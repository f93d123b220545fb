#pragma once
#include "platform/WaveOutput.h"

namespace vx::platform {

class SdlAudio;

// Plays WAV images from memory on the run's output device, one at a time, blocking until each has sounded.
class SdlWaveOutput : public WaveOutput {
public:
    explicit SdlWaveOutput(SdlAudio& audio) : audio_(audio) { }
    bool PlaySync(const QByteArray& wavImage) override;
    void Stop() override;
    int OutputDeviceCount() override;

private:
    SdlAudio& audio_;
};

} // namespace vx::platform
