/*
 * Ends the process: runs the registered shutdown steps in a fixed order, then exits through the
 * replaceable handler, or else flushes every C stream and calls std::_Exit.
 */
#include "support/Shutdown.h"

#include <cstdio>
#include <cstdlib>

namespace vx {

namespace {
EndProgramHandler& Handler()
{
    static EndProgramHandler handler;
    return handler;
}

void IgnoringErrors(const std::function<void()>& step)
{
    if (!step)
        return;
    try {
        step();
    } catch (...) {
        // Ending anyway: nothing left to report to.
    }
}
} // namespace

ShutdownSteps& TheShutdownSteps()
{
    static ShutdownSteps steps;
    return steps;
}

void ShutDownProgram()
{
    const ShutdownSteps& steps = TheShutdownSteps();
    // Only the cue stop runs unguarded; each later step is wrapped, so one that throws does not
    // keep the rest from running.
    if (steps.stopCue)
        steps.stopCue();
    IgnoringErrors(steps.hideStageInfo);
    IgnoringErrors(steps.closeSoundDevice);
    IgnoringErrors(steps.keepHistory);
    EndProgramNow(0);
}

void EndProgramNow(int exitCode)
{
    if (Handler()) {
        Handler()(exitCode);
        return;
    }
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

void SetEndProgramHandler(EndProgramHandler handler)
{
    Handler() = std::move(handler);
}

} // namespace vx
