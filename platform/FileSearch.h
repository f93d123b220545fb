#pragma once
#include <QString>

namespace vx::platform {

// The directory search for one plain file. Hidden files (names starting with a dot here) are found only
// when asked for.
class FileSearch {
public:
    virtual ~FileSearch() = default;
    virtual bool FindFile(const QString& path, bool includeHidden) = 0;
};

} // namespace vx::platform
