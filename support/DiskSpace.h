#pragma once
// Whether the drive of the program folder has room for what the program writes.
#include <cstdint>

namespace vx {

// True only when strictly more than `bytes` are free to the user; false when the drive cannot be asked.
bool HasFreeSpace(std::uint32_t bytes);

} // namespace vx
