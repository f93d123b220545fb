#pragma once
// The cards of a unit: record i is section i of its file and is shown by word label i.
#include "course/UnitFile.h"
#include "course/WordCard.h"

#include <array>

namespace vx {

// The 22 cards of a unit, in file order.
using UnitCards = std::array<WordCard, UnitFile::kCards>;

} // namespace vx
