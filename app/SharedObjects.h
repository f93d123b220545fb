#pragma once
// The one FileStore, StageOptions, ZCodec and SoundSystem of the run, created by the splash (the first three in
// two steps) and kept until the process ends; the start hands them to the lesson window.
#include "support/RunServices.h"

#include <cstdint>

namespace vx {

// Creates the FileStore and the StageOptions (the latter reads the settings).
void CreateFileStoreAndOptions();
void CreateCodec();
// The objects made so far (null where not yet made).
RunServices SharedServices();
// The unit the learner last worked on, as the StageOptions keep it.
std::int16_t SavedUnitNumber();
// Major version of the desktop's document opener (0 when there is none).
int ShellLibraryVersion();
// Deletes the objects (tests run start-up more than once).
void ReleaseSharedObjects();

} // namespace vx
