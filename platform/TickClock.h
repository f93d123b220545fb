#pragma once
#include <cstdint>

namespace vx::platform {

// Milliseconds since an arbitrary start, like the system tick count.
class TickClock {
public:
    virtual ~TickClock() = default;
    virtual std::uint32_t Ticks() = 0;
};

} // namespace vx::platform
