#pragma once
// State shared across the program, as one run of it has it. Set at start; tests set what they need.
#include <QString>
#include <cstdint>

namespace vx {

class FileStore;
class StageOptions;
class ZCodec;

// The folder that holds the program's data files (units, cue file, documents), without a trailing
// separator: the executable's own folder in a build, /usr/share/voxtera once packaged (see DataFolder.h).
// Fixed names (which begin with the separator) are joined to it as they stand.
QString ProgramFolder();
void SetProgramFolder(const QString& folder);

// The one instance of each, created during start-up and kept for the run.
inline FileStore* TheFileStore = nullptr;
inline StageOptions* TheStageOptions = nullptr;
inline ZCodec* TheCodec = nullptr;

} // namespace vx
