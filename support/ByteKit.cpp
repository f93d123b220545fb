#include "ByteKit.h"

#include "platform/Platform.h"
#include "platform/TickClock.h"
#include "text/RandomGenerator.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vx {

namespace {
// The largest magnitude a 96-bit decimal holds; the scaled value must fit in it.
constexpr double kDecimalLimit = 79228162514264337593543950335.0;

// The double as the decimal number it prints as with 15 significant digits, back as the nearest double.
// Below 1e15 a non-whole decimal of 15 digits is never within rounding distance of a whole number, so
// taking the whole part afterwards gives the whole part of the decimal itself.
double AsDecimal(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.14e", value);
    return std::strtod(text, nullptr);
}

} // namespace

int RoundHalfEven(double value)
{
    const double below = std::floor(value);
    const double rest = value - below;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(below, 2.0) != 0.0))
        return static_cast<int>(below) + 1;
    return static_cast<int>(below);
}

double RoundHalfUp(double value, int digits)
{
    const double factor = std::pow(10.0, digits);
    if (!std::isfinite(factor) || factor == 0.0)
        return 0.0;
    const double shifted = value * factor + 0.5;
    if (!std::isfinite(shifted) || std::fabs(shifted) > kDecimalLimit)
        return 0.0;
    const double result = std::floor(AsDecimal(shifted)) / factor;
    return std::isfinite(result) ? result : 0.0;
}

void RandomOrder(std::vector<std::int16_t>& order)
{
    if (order.empty())
        return;
    const int highest = static_cast<int>(order.size()) - 1;
    RandomGenerator& generator = RandomGenerator::Shared();
    platform::TickClock* clock = platform::Platform().clock;
    std::vector<bool> placed(order.size(), false);
    for (std::size_t i = 0; i < order.size(); ++i) {
        int value;
        do {
            if (clock)
                generator.ReseedFromTime(clock->Ticks() / 1000.0);
            value = RoundHalfEven(generator.Next() * static_cast<float>(highest));
        } while (placed[static_cast<std::size_t>(value)]);
        placed[static_cast<std::size_t>(value)] = true;
        order[i] = static_cast<std::int16_t>(value);
    }
}

} // namespace vx
