/*
 * Answers every free-space query with `freeBytes` and keeps the last folder asked; setting it to
 * nullopt gives an answer with no value.
 */
#pragma once
#include "platform/DiskSpaceProbe.h"

namespace vx::platform {

class FakeDiskSpace : public DiskSpaceProbe {
public:
    std::optional<std::uint64_t> FreeBytes(const QString& folder) override
    {
        askedFolder = folder;
        return freeBytes;
    }
    std::optional<std::uint64_t> freeBytes = 10'000'000'000ULL;
    QString askedFolder;
};

} // namespace vx::platform
