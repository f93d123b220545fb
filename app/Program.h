#pragma once

namespace vx {

// Starts Voxtera: the platform, the start-up checks, the windows; returns the exit code.
int RunProgram(int argc, char** argv);

} // namespace vx
