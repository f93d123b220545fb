#pragma once
// The program folder, as one run of it has it. Set at start; tests set their own.
#include <QString>
#include <cstdint>

namespace vx {

// The folder that holds the program's data files (units, cue file, documents), without a trailing
// separator: the executable's own folder in a build, /usr/share/voxtera once packaged (see DataFolder.h).
// Fixed names (which begin with the separator) are joined to it as they stand.
QString ProgramFolder();
void SetProgramFolder(const QString& folder);

} // namespace vx
