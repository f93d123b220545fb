#pragma once
// What the memory model knows of one word after its last graded answer.
#include <QtGlobal>

namespace vx::review {

struct MemoryState {
    double stability = 0; // days until the chance of recall falls to 90 %
    double difficulty = 0; // 1 (easy) to 10 (hard)
    qint64 lastReview = 0; // seconds since 1970-01-01 UTC
    qint64 due = 0; // seconds since 1970-01-01 UTC: when the word is to be asked again

    bool operator==(const MemoryState&) const = default;
};

} // namespace vx::review
