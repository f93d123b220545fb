#include "voice/ContourOption.h"

#include "support/RegistryStore.h"

namespace vx {

namespace {

const QString kValueName = QStringLiteral("v");

} // namespace

bool ContourOption::On()
{
    // Anything but "0" is on: a damaged value must not hide the picture for good.
    return ReadSetting(RegistryRoot::CurrentUser, SettingsKeyPath(), kValueName) != QStringLiteral("0");
}

void ContourOption::Set(bool on)
{
    WriteSetting(RegistryRoot::CurrentUser, SettingsKeyPath(), kValueName,
                 on ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace vx
