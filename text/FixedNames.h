#pragma once
// Fixed names the program holds enciphered (file names, the dump switch) and the override salt.
#include <QString>

namespace vx {

enum class Fixed {
    UnitFilePrefix,
    UnitFileExtension,
    SoundHelpDocument,
    StageHelpDocument,
    DumpSwitch,
    DumpFileName,
    OverrideFileName,
};

QString FixedName(Fixed name);
QString OverrideSalt();

} // namespace vx
