#pragma once
// The one unit in memory: record i is section i of its file and is shown by word label i.
#include "course/UnitFile.h"
#include "course/WordCard.h"

#include <array>

namespace vx {

inline std::array<WordCard, UnitFile::kCards> LoadedUnit;

} // namespace vx
