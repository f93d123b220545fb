#pragma once
// The unit numbers the program knows, in one place.

namespace vx {

inline constexpr int kHighestListedUnit =
    100; // the unit chooser lists units 1 to this, and the last unit is sought up to it
inline constexpr int kHighestLoadedUnit =
    200; // a unit that does not load is replaced by the first of 1 to this that does
inline constexpr int kHighestSavedUnit = 300; // a saved unit above this is not taken at start

} // namespace vx
