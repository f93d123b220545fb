/*
 * Lets tests play sounds without an audio device. Stop calls are only counted, and `devices` is
 * reported as the output device count.
 */
#pragma once
#include "platform/WaveOutput.h"
#include "platform/fake/FakeTickClock.h"

#include <QList>

namespace vx::platform {

// Records what was played; playing moves the fake clock on by `playMilliseconds`.
class FakeWaveOutput : public WaveOutput {
public:
    explicit FakeWaveOutput(FakeTickClock& clock) : clock_(clock) { }
    bool PlaySync(const QByteArray& wavImage) override
    {
        played << wavImage;
        clock_.Advance(playMilliseconds);
        // An empty image is still recorded and still advances the clock, but reports failure; so
        // does every image while `works` is false.
        return works && !wavImage.isEmpty();
    }
    void Stop() override { ++stops; }
    int OutputDeviceCount() override { return devices; }

    bool works = true;
    std::uint32_t playMilliseconds = 0;
    int devices = 1;
    int stops = 0;
    QList<QByteArray> played;

private:
    FakeTickClock& clock_;
};

} // namespace vx::platform
