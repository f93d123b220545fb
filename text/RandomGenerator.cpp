#include "RandomGenerator.h"

#include <bit>
#include <cmath>

namespace vx {
namespace {

constexpr float kResetSeed = -7919.25f;

// Spreads every input bit over the whole word (a 32-bit finaliser).
constexpr std::uint32_t Mix(std::uint32_t h)
{
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

} // namespace

RandomGenerator& RandomGenerator::Shared()
{
    static RandomGenerator generator;
    return generator;
}

float RandomGenerator::Next()
{
    // Full-period linear congruential step; the top 24 bits make an exact single-precision value.
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) * (1.0f / 16777216.0f);
}

float RandomGenerator::SeedFrom(float x)
{
    state_ = Mix(std::bit_cast<std::uint32_t>(x) ^ 0x9E3779B9u);
    return Next();
}

void RandomGenerator::Reseed(float y)
{
    state_ = Mix(state_ ^ Mix(std::bit_cast<std::uint32_t>(y) + 0x7F4A7C15u));
}

float RandomGenerator::Reset()
{
    return SeedFrom(kResetSeed);
}

void RandomGenerator::ReseedFromTime(double seconds)
{
    Reseed(static_cast<float>(seconds));
    Reseed(static_cast<float>(seconds - std::floor(seconds)));
}

} // namespace vx
