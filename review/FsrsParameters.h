#pragma once
// The weights of the FSRS-6 memory model and the retention the schedule aims at.
#include <array>

namespace vx::review {

struct FsrsParameters {
    // w0..w3 first stability per grade; w4, w5 first difficulty; w6 difficulty step, w7 its mean reversion;
    // w8..w10 stability after recall, w15 the Hard penalty, w16 the Easy bonus; w11..w14 stability after
    // forgetting; w17..w19 same-day reviews; w20 the decay of the forgetting curve.
    std::array<double, 21> w{0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
                             1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};
    double desiredRetention = 0.9; // the chance of recall at which a word falls due
    int maximumIntervalDays = 36500;
};

} // namespace vx::review
