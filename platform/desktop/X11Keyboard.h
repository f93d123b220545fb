#pragma once
#include "platform/KeyboardLayouts.h"

#include <QStringList>
#include <optional>

typedef struct _XDisplay Display;

namespace vx::platform {

// Keyboard layouts as XKB groups: the group whose layout is "ru" or "us" is locked and read back from the
// X server. Without an X display (offscreen, Wayland) or without the layout among the groups, the asked-for
// layout is reported as active at once.
class X11Keyboard : public KeyboardLayouts {
public:
    // The display of the running Qt application, when it has one.
    X11Keyboard();
    // A display of the caller's, not closed here (tests use their own server).
    explicit X11Keyboard(Display* display);

    std::uint32_t Current() override;
    std::uint32_t Activate(std::uint32_t layout) override;
    // True only with an XKB display whose groups include the layout.
    bool CanActivate(std::uint32_t layout) override;
    void Pause(std::uint32_t milliseconds) override;

    // The layout of each XKB group ("us", "ru", ...), in group order; empty without XKB.
    QStringList GroupLayouts();

private:
    std::optional<int> LockedGroup();
    // The XKB group that holds the layout, if any.
    std::optional<int> GroupOf(std::uint32_t layout);

    Display* display_ = nullptr;
    // What an activation that could not switch reports as current.
    std::optional<std::uint32_t> reported_;
};

} // namespace vx::platform
