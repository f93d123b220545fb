#pragma once
// The SDL audio services on SDL's disk driver in place of the fake sound devices: output written to a raw
// file, capture read from one, in real time.
#include "platform/desktop/SdlAudioServices.h"
#include "platform/fake/FakePlatform.h"

#include <QString>

#include <cstdlib>

namespace vx::test {

// SDL reads these when its audio starts and when a device opens: set them before making the services.
inline void UseSdlDiskDriver(const QString& outFile, const QString& captureFile)
{
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", outFile.toLocal8Bit().constData(), 1);
    setenv("SDL_DISKAUDIOFILEIN", captureFile.toLocal8Bit().constData(), 1);
    unsetenv("SDL_DISKAUDIODELAY");
}

// The fake platform's sound services, pointed at `audio`.
inline void InstallSdlAudio(platform::FakePlatform& fake, platform::SdlAudioServices& audio)
{
    fake.services.waveOut = &audio.waveOut;
    fake.services.mci = &audio.mci;
    fake.services.codecs = &audio.codecs;
}

} // namespace vx::test
