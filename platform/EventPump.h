#pragma once
#include <cstdint>

namespace vx::platform {

// Processes pending window events. `WaitForEvents` blocks until an event arrives or the time runs out,
// so that waiting loops never spin a processor core.
class EventPump {
public:
    virtual ~EventPump() = default;
    virtual void ProcessPending() = 0;
    virtual void WaitForEvents(std::uint32_t maxMilliseconds) = 0;
};

} // namespace vx::platform
