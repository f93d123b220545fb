#pragma once
// Dynamic time warping: the cheapest monotone path through the distances of two sequences of frames, from
// their first frames to their last, in steps of one frame on either or both.
#include <cstddef>
#include <functional>
#include <vector>

namespace vx {

struct WarpStep {
    std::size_t model;
    std::size_t learner;
};

struct WarpPath {
    std::vector<WarpStep> steps; // from (0, 0) to (modelFrames - 1, learnerFrames - 1)
    double meanDistance = 0; // of the frames the path pairs
};

// `distance(i, j)` between model frame i and learner frame j; empty when either has no frames.
WarpPath TimeWarp(std::size_t modelFrames, std::size_t learnerFrames,
                  const std::function<float(std::size_t, std::size_t)>& distance);

} // namespace vx
