#pragma once
#include "platform/KeyboardLayouts.h"
#include "platform/Platform.h"
#include "platform/fake/FakeTickClock.h"

#include <vector>

namespace vx::platform {

// Switches at once when `switchable`, otherwise never. Pausing moves the fake clock in force (if any), so
// waiting loops end without real time passing.
class FakeKeyboard : public KeyboardLayouts {
public:
    std::uint32_t Current() override { return current; }
    std::uint32_t Activate(std::uint32_t layout) override
    {
        activations.push_back(layout);
        if (!switchable)
            return 0;
        const std::uint32_t previous = current;
        current = layout;
        return previous;
    }
    bool CanActivate(std::uint32_t) override { return switchable; }
    void Pause(std::uint32_t milliseconds) override
    {
        pausedMilliseconds += milliseconds;
        if (auto* clock = dynamic_cast<FakeTickClock*>(Platform().clock))
            clock->Advance(milliseconds == 0 ? 1 : milliseconds);
    }
    std::uint32_t current = kEnglishLayout;
    bool switchable = true;
    std::vector<std::uint32_t> activations;
    std::uint64_t pausedMilliseconds = 0;
};

} // namespace vx::platform
