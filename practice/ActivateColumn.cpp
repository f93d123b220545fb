/*
 * Sets LabelActive to -1 for every card in the same column as `card` and to 0 for the other
 * column's cards.
 */
#include "practice/ActivateColumn.h"

namespace vx {

void ActivateColumn(LessonState& state, int card)
{
    // Cards with an index above kLeftColumnLast make up the right column.
    const bool rightColumn = card > kLeftColumnLast;
    for (int i = 0; i < kCardCount; ++i) {
        const bool inRightColumn = i > kLeftColumnLast;
        state.LabelActive[static_cast<std::size_t>(i)] = inRightColumn == rightColumn ? -1 : 0;
    }
}

} // namespace vx
