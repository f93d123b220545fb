/*
 * Fills a table of the cheapest cost to reach every model/learner frame pair, then walks back from
 * the last pair to the first, each time taking the cheapest predecessor. The result is the path in
 * forward order and the mean unweighted distance of the pairs it visits.
 */
#include "voice/TimeWarp.h"

#include <algorithm>
#include <limits>

namespace vx {

WarpPath TimeWarp(std::size_t modelFrames, std::size_t learnerFrames,
                  const std::function<float(std::size_t, std::size_t)>& distance)
{
    WarpPath path;
    const std::size_t n = modelFrames;
    const std::size_t m = learnerFrames;
    if (n == 0 || m == 0)
        return path;
    // Symmetric weights: a diagonal step pays its distance twice, so a path is not cheaper for taking
    // two single steps around a diagonal one.
    constexpr float kFar = std::numeric_limits<float>::max();
    // Every distance is computed once, stored row by model frame, so memory and calls grow as n *
    // m.
    std::vector<float> local(n * m);
    std::vector<float> total(n * m, kFar);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < m; ++j)
            local[i * m + j] = distance(i, j);
    // The first pair is weighted like a diagonal step.
    total[0] = 2 * local[0];
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < m; ++j) {
            if (i == 0 && j == 0)
                continue;
            const float d = local[i * m + j];
            float best = kFar;
            // Cells in the first row or first column have only one predecessor.
            if (i > 0 && j > 0)
                best = std::min(best, total[(i - 1) * m + j - 1] + 2 * d);
            if (i > 0)
                best = std::min(best, total[(i - 1) * m + j] + d);
            if (j > 0)
                best = std::min(best, total[i * m + j - 1] + d);
            total[i * m + j] = best;
        }
    }
    // Back from the end along the cheapest predecessor.
    std::size_t i = n - 1;
    std::size_t j = m - 1;
    double sum = 0;
    for (;;) {
        path.steps.push_back({i, j});
        sum += local[i * m + j];
        if (i == 0 && j == 0)
            break;
        // Along the first row or column the walk can only move along that edge.
        if (i == 0) {
            --j;
        } else if (j == 0) {
            --i;
        } else {
            const float d = local[i * m + j];
            const float diagonal = total[(i - 1) * m + j - 1] + 2 * d;
            const float up = total[(i - 1) * m + j] + d;
            const float left = total[i * m + j - 1] + d;
            // The same three candidates as in the filling loop are recomputed; ties go to the
            // diagonal, then to the step back on the model.
            if (diagonal <= up && diagonal <= left) {
                --i;
                --j;
            } else if (up <= left) {
                --i;
            } else {
                --j;
            }
        }
    }
    std::reverse(path.steps.begin(), path.steps.end());
    // The path always holds at least (0, 0); with local distances 1, 2 and 3 the mean is 2.
    path.meanDistance = sum / static_cast<double>(path.steps.size());
    return path;
}

} // namespace vx
