#include "DiskSpace.h"

#include "Globals.h"
#include "platform/DiskSpaceProbe.h"
#include "platform/Platform.h"

namespace vx {

bool HasFreeSpace(std::uint32_t bytes)
{
    platform::DiskSpaceProbe* probe = platform::Platform().diskSpace;
    // A drive that cannot be asked counts as full.
    const std::uint64_t freeBytes = probe ? probe->FreeBytes(ProgramFolder()).value_or(0) : 0;
    return freeBytes > bytes;
}

} // namespace vx
