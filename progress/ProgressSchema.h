#pragma once
// The progress file's tables, version by version. Step n takes a file at version n to version n + 1; the
// version lives in SQLite's user_version, and each step runs in one transaction with its version change.
#include <QStringList>

#include <vector>

namespace vx {

class ProgressSchema {
public:
    // The version this program writes.
    static constexpr int kCurrentVersion = 3;
    // A pause longer than this between two answers starts a new sitting: the answer after it counts its own
    // response time as time at work, not the pause.
    static constexpr long long kLongestPauseMs = 5 * 60 * 1000;
    // The statements of each step; Steps()[0] makes the first schema in an empty file.
    static const std::vector<QStringList>& Steps();
};

} // namespace vx
