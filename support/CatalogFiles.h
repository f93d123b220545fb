#pragma once
// The catalog's files: the override file read at start and the dump written on request.
#include <QString>

namespace vx {

// Reads the override file at `path`; a file whose check line fails is reported (OverrideRejected) and
// ignored. A missing, unreadable or very short file is ignored silently.
void LoadOverrides(const QString& path, const QString& salt);
// Writes codes 0 to 3000 in the override file's line format, without a check line.
void DumpCatalog(const QString& path);

} // namespace vx
