#pragma once
#include "platform/CodecList.h"

namespace vx::platform {

// The WAV decoders of SDL2, each marked enabled when this SDL actually decodes a small image in its format.
class SdlCodecList : public CodecList {
public:
    std::vector<CodecDriver> Drivers() override;
};

} // namespace vx::platform
