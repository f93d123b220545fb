#pragma once
// How well a word was recalled, the four grades of the memory model. The numbers are the model's grades.

namespace vx::review {

enum class Rating {
    Again = 1, // forgotten
    Hard = 2, // recalled with trouble
    Good = 3,
    Easy = 4,
};

} // namespace vx::review
