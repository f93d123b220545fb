#pragma once
#include "platform/EventPump.h"
#include "platform/fake/FakeTickClock.h"

#include <functional>

namespace vx::platform {

// Waiting for events moves the fake clock on, so waiting loops end without real time passing.
class FakeEventPump : public EventPump {
public:
    explicit FakeEventPump(FakeTickClock& clock) : clock_(clock) { }
    void ProcessPending() override
    {
        ++pumped;
        if (onPump)
            onPump();
    }
    void WaitForEvents(std::uint32_t maxMilliseconds) override
    {
        ++waits;
        clock_.Advance(maxMilliseconds == 0 ? 1 : maxMilliseconds);
        if (onPump)
            onPump();
    }
    int pumped = 0;
    int waits = 0;
    std::function<void()> onPump;

private:
    FakeTickClock& clock_;
};

} // namespace vx::platform
