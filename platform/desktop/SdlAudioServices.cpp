/*
 * Fills the service table with pointers to this object's wave output, voice device and decoder
 * list.
 */
#include "SdlAudioServices.h"

#include "platform/Platform.h"

namespace vx::platform {

void SdlAudioServices::Install(Services& services)
{
    services.waveOut = &waveOut;
    services.mci = &mci;
    services.codecs = &codecs;
}

} // namespace vx::platform
