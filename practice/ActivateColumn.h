#pragma once
#include "practice/LessonState.h"

namespace vx {

// Stage 1: only the column of `card`'s label answers to the mouse. Sets LabelActive (-1 active, 0 not) of
// the 22 labels: labels 0..10 are the left column, 11..21 the right.
void ActivateColumn(LessonState& state, int card);

} // namespace vx
