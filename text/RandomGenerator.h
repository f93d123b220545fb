#pragma once
// The program's deterministic pseudo-random generator. One instance is shared by the whole process:
// the string cipher keys it from its key, and random draws elsewhere reseed it from the clock first.
// Single-threaded, like the rest of the program.
#include <cstdint>

namespace vx {

class RandomGenerator {
public:
    // The process-wide generator.
    static RandomGenerator& Shared();

    RandomGenerator() { Reset(); }

    // The next value of the sequence, in [0, 1).
    float Next();
    // Sets the state from `x` alone (the cipher passes negative values) and returns the first value.
    float SeedFrom(float x);
    // Mixes `y` into the state.
    void Reseed(float y);
    // SeedFrom with the fixed seed; returns that first value.
    float Reset();
    // Reseeds from a clock reading in seconds (for example seconds since midnight), keeping its
    // fraction so that two reseeds a few milliseconds apart differ.
    void ReseedFromTime(double seconds);

    std::uint32_t State() const { return state_; }

private:
    std::uint32_t state_ = 0;
};

} // namespace vx
