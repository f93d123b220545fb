/*
 * Returns whatever a test put in `drivers`, as a fresh copy on each call.
 */
#pragma once
#include "platform/CodecList.h"

namespace vx::platform {

class FakeCodecList : public CodecList {
public:
    std::vector<CodecDriver> Drivers() override { return drivers; }
    std::vector<CodecDriver> drivers;
};

} // namespace vx::platform
