#pragma once
// The caret at the hidden letter of the gap line: "|" and "." take turns every 600 ms while the line shows.
#include <QString>
#include <cstdint>
#include <optional>

namespace vx {

class CaretBlink {
public:
    static constexpr std::int64_t kPeriodMs = 600;

    // One hover tick at clock value `nowMs`. Returns the line's new text when the caret changed, with the
    // character at the 1-based `caretPos` replaced; a position outside the text changes nothing.
    std::optional<QString> Tick(std::int64_t nowMs, bool lineVisible, const QString& text, int caretPos);
    bool Phase() const { return phase_; }

private:
    std::optional<std::int64_t> lastTick_;
    std::int64_t shownFor_ = 0; // time the line has been visible since the last change
    bool phase_ = false;
};

} // namespace vx
