#pragma once
// The course's unit files as the run reaches them: the program folder, the run's file store and codec, the
// platform's file search, and the splash's status line while a unit loads. What the start and the lesson
// window read units through.
#include "course/UnitLibrary.h"
#include "platform/FileSearch.h"
#include "platform/Platform.h"
#include "support/Globals.h"
#include "support/RunServices.h"
#include "support/SplashStatus.h"

namespace vx {

inline UnitLibrary SharedUnits(const RunServices& services)
{
    return UnitLibrary(UnitLibrary::Services{ProgramFolder(), services.store, services.codec,
                                             platform::Platform().fileSearch,
                                             [](const QString& text) { SplashStatus(text); }, services.prefetch});
}

} // namespace vx
