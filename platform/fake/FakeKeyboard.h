#pragma once
#include "platform/KeyboardLayouts.h"

#include <vector>

namespace vx::platform {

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
    std::uint32_t current = 0x04090409;
    bool switchable = true;
    std::vector<std::uint32_t> activations;
};

} // namespace vx::platform
