/*
 * Adds up clock time between ticks while the gap line shows and, after each full period, flips the
 * caret between bar and dot at the gap's position.
 */
#include "practice/CaretBlink.h"

namespace vx {

std::optional<QString> CaretBlink::Tick(std::int64_t nowMs, bool lineVisible, const QString& text, int caretPos)
{
    const std::int64_t elapsed = lastTick_ && nowMs > *lastTick_ ? nowMs - *lastTick_ : 0;
    // Stored even while the line is hidden, so hidden time is never counted.
    lastTick_ = nowMs;
    if (!lineVisible)
        return std::nullopt;
    shownFor_ += elapsed;
    if (shownFor_ < kPeriodMs)
        return std::nullopt;
    shownFor_ = 0;
    phase_ = !phase_;
    if (caretPos < 1 || caretPos > text.size())
        return std::nullopt;
    QString line = text;
    line[caretPos - 1] = phase_ ? QLatin1Char('|') : QLatin1Char('.');
    return line;
}

} // namespace vx
