#pragma once
// The blink timer: the start picture shows for 2 s and its flash for 0.2 s while the lesson window is in
// front, the blink waits while the pointer rests on the start picture, and a unit that did not load is
// reported once.
#include "platform/BoxStyle.h"
#include "text/CatalogCodes.h"

#include <optional>

namespace vx {

struct BlinkInput {
    bool pointerOnStart = false; // the right-end frame is lit
    bool active = false; // the lesson window is the active form
    bool startFlashVisible = false;
};

struct BlinkAction {
    bool disableStepButton = true;
    bool flip = false; // swap the visibility of the start picture and its flash
    int nextIntervalMs = 0; // the timer's next interval; 0 leaves it
    std::optional<Message<1>> message; // a message to show with `style` and %1 = the unit now loaded
    BoxStyle style = box::OkOnly;
};

class BlinkRules {
public:
    static constexpr int kStartShowsMs = 2000;
    static constexpr int kFlashShowsMs = 200;

    // One tick; clears `loadFailed` once it has been reported.
    static BlinkAction Tick(const BlinkInput& in, bool& loadFailed);
};

} // namespace vx
