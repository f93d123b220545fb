#pragma once
// The audio services over SDL2 (waveform output, the voice device, the decoder list), sharing one SdlAudio.
#include "SdlAudio.h"
#include "SdlCodecList.h"
#include "SdlMciDevice.h"
#include "SdlWaveOutput.h"

namespace vx::platform {

struct Services;

class SdlAudioServices {
public:
    SdlAudioServices() : waveOut(audio), mci(audio) { }
    void Install(Services& services);

    SdlAudio audio;
    SdlWaveOutput waveOut;
    SdlMciDevice mci;
    SdlCodecList codecs;
};

} // namespace vx::platform
