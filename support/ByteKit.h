#pragma once
// Number and order routines: decimal rounding half up, and a random arrangement of indices.
#include <cstdint>
#include <vector>

namespace vx {

// Rounds to `digits` decimal places with halves going up (towards +infinity): 2.5 gives 3, -2.5 gives -2.
// The scaled value is taken as the decimal it prints as (15 significant digits), so 2.675 to 2 places
// gives 2.68. Anything that overflows gives 0.
double RoundHalfUp(double value, int digits = 0);

// Nearest whole number, halves to the even neighbour, whatever the floating-point rounding mode: the
// rounding with which random draws become card indices.
int RoundHalfEven(double value);

// Fills `order` (indices 0..n) with a random arrangement of the numbers 0..n, reseeding the shared
// generator from the tick clock before each draw.
void RandomOrder(std::vector<std::int16_t>& order);

} // namespace vx
