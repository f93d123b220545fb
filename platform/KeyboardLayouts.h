#pragma once
#include <cstdint>

namespace vx::platform {

// Keyboard layouts by Windows layout handle: 0x04190419 Russian, 0x04090409 English (US).
// Where the desktop cannot switch layouts (no X display, Wayland, the layout not configured), an
// implementation reports the asked-for layout as active at once, so that no caller waits for nothing.
class KeyboardLayouts {
public:
    virtual ~KeyboardLayouts() = default;
    virtual std::uint32_t Current() = 0;
    // Asks for the layout; returns the previous layout handle, or 0 on failure.
    virtual std::uint32_t Activate(std::uint32_t layout) = 0;
    // Whether Activate can really make the layout current here; false where it only reports it as current.
    virtual bool CanActivate(std::uint32_t layout) = 0;
    // Gives an activation time to take effect: blocks for up to `milliseconds` without spinning.
    virtual void Pause(std::uint32_t milliseconds) = 0;
};

inline constexpr std::uint32_t kRussianLayout = 0x04190419;
inline constexpr std::uint32_t kEnglishLayout = 0x04090409;

} // namespace vx::platform
