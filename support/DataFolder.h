#pragma once
// Where the program's data lies and where what it writes for the learner goes.
#include <QString>

namespace vx {

// The data folder (units, cue file, documents) of an executable in executableFolder: `relative` joined
// to it and cleaned, so that a build keeps them beside the executable (".") and an installed copy finds
// them under share/ ("../../share/voxtera"). An absolute `relative` stands as it is. An unknown (empty)
// executable folder gives an empty data folder, which the start-up check refuses.
QString DataFolderOf(const QString& executableFolder, const QString& relative);

// The learner's own data folder (the word-list document, the catalog dump of an installed copy):
// $XDG_DATA_HOME/voxtera, by default ~/.local/share/voxtera.
QString LearnerDataFolder();

// The folder for a file the program writes on request: the data folder while it can be written there
// (a build, a copy in a home folder), else the learner's folder, since an installed data folder is
// read-only to the learner.
QString WritableFolderFor(const QString& dataFolder, const QString& learnerFolder);

} // namespace vx
