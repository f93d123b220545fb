#pragma once
// The one unit in memory: record i is section i of its file and is shown by word label i.
#include "course/UnitFile.h"
#include "course/WordCard.h"

#include <array>

namespace vx {

// The 22 cards of a unit, in file order.
using UnitCards = std::array<WordCard, UnitFile::kCards>;

inline UnitCards LoadedUnit;

} // namespace vx
