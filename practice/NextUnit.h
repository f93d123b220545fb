#pragma once
// Which unit follows when a unit is finished.
#include <functional>

namespace vx {

// `finishedStage`: the typing stage (when the speaking stage is skipped) or the speaking stage.
// After typing: the next number, even when its file is missing (the loader then falls back), or the same
// unit when it is the last one. After speaking: the next higher unit that exists, up to `lastUnit`; the same
// unit when it is the last one or none exists above it.
int NextUnit(int finishedStage, int currentUnit, int lastUnit, const std::function<bool(int)>& unitExists);

} // namespace vx
