#pragma once
// How the program ends: at once, without closing windows one by one.
#include <functional>

namespace vx {

// What the lesson window's close runs before the process ends, in this order. Each is optional; the
// modules that own the cue sound, the stage information dialog and the sound device fill them in.
struct ShutdownSteps {
    std::function<void()> stopCue;
    std::function<void()> hideStageInfo;
    std::function<void()> closeSoundDevice;
    // The learner's history: answers the file never took offered as CSV, the day's backup renewed.
    std::function<void()> keepHistory;
};
ShutdownSteps& TheShutdownSteps();

// The close path of the main window: stops the cue sound, then (ignoring every error from here on) hides the
// stage information, closes the sound device and keeps the history, and ends the process at once with exit
// code 0.
void ShutDownProgram();

// Ends the process at once with the exit code: no close handlers run; open files are closed by the system.
void EndProgramNow(int exitCode);
// Tests replace the ending with a handler that records it and returns; an empty handler restores the default.
using EndProgramHandler = std::function<void(int exitCode)>;
void SetEndProgramHandler(EndProgramHandler handler);

} // namespace vx
