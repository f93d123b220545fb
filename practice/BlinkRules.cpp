#include "practice/BlinkRules.h"

namespace vx {

BlinkAction BlinkRules::Tick(const BlinkInput& in, bool& loadFailed)
{
    BlinkAction a;
    // While the pointer rests on the start picture nothing moves, and the pending report waits too.
    if (in.pointerOnStart)
        return a;
    if (in.active) {
        // The flash is about to go: the start picture that replaces it stays for the long interval.
        a.nextIntervalMs = in.startFlashVisible ? kStartShowsMs : kFlashShowsMs;
        a.flip = true;
    }
    if (loadFailed) {
        a.message = texts::UnitReplaced;
        a.style = box::Stop;
        loadFailed = false;
    }
    return a;
}

} // namespace vx
