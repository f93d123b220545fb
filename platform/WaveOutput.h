#pragma once
#include <QByteArray>

namespace vx::platform {

// Playback of complete WAV images from memory.
class WaveOutput {
public:
    virtual ~WaveOutput() = default;
    // Plays the image and returns when it has played. False (and no sound) when it cannot be decoded or played.
    virtual bool PlaySync(const QByteArray& wavImage) = 0;
    // Stops whatever this service is playing.
    virtual void Stop() = 0;
    virtual int OutputDeviceCount() = 0;
};

} // namespace vx::platform
