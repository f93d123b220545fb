#pragma once
#include <cstdint>

namespace vx::platform {

// Keyboard layouts by Windows layout handle: 0x04190419 Russian, 0x04090409 English (US).
class KeyboardLayouts {
public:
    virtual ~KeyboardLayouts() = default;
    virtual std::uint32_t Current() = 0;
    // Asks for the layout; returns the previous layout handle, or 0 on failure.
    virtual std::uint32_t Activate(std::uint32_t layout) = 0;
};

} // namespace vx::platform
