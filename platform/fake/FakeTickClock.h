#pragma once
#include "platform/TickClock.h"

namespace vx::platform {

// A clock that moves only when told to.
class FakeTickClock : public TickClock {
public:
    std::uint32_t Ticks() override { return now; }
    void Advance(std::uint32_t ms) { now += ms; }
    std::uint32_t now = 1000;
};

} // namespace vx::platform
