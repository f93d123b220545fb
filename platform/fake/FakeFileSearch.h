#pragma once
#include "platform/FileSearch.h"

#include <QFileInfo>

namespace vx::platform {

// Looks at the real file system: tests work in temporary folders.
class FakeFileSearch : public FileSearch {
public:
    bool FindFile(const QString& path, bool includeHidden) override
    {
        const QFileInfo info(path);
        if (!info.exists() || !info.isFile())
            return false;
        return includeHidden || !info.fileName().startsWith('.');
    }
};

} // namespace vx::platform
