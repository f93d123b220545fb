// The settings file a crashed or older run left: its parser, its writer on what was parsed (which
// must read back the same), and the readers of the values over it (the stage options, which repair what
// they find, and the sound-test marker).
#include "FuzzCheck.h"

#include "platform/Platform.h"
#include "platform/SettingsBackend.h"
#include "platform/desktop/DesktopSettings.h"
#include "support/RegistryStore.h"
#include "support/StageOptions.h"

#include <QByteArray>

#include <cstdint>

namespace {

using vx::platform::DesktopSettings;

// The parsed file, in memory.
class ParsedSettings : public vx::platform::SettingsBackend {
public:
    explicit ParsedSettings(DesktopSettings::Values values) : values_(std::move(values)) { }
    std::optional<QByteArray> Read(const QString& keyPath, const QString& valueName) override
    {
        const auto key = values_.constFind(keyPath.toUtf8());
        if (key == values_.cend() || !key->contains(valueName.toUtf8()))
            return std::nullopt;
        return key->value(valueName.toUtf8());
    }
    bool Write(const QString& keyPath, const QString& valueName, const QByteArray& value, bool) override
    {
        values_[keyPath.toUtf8()][valueName.toUtf8()] = value;
        return true;
    }

private:
    DesktopSettings::Values values_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<DesktopSettings::Values> values = DesktopSettings::Parse(text);
    if (!values)
        return 0;
    const std::optional<DesktopSettings::Values> again = DesktopSettings::Parse(DesktopSettings::Serialize(*values));
    VX_FUZZ_CHECK(again && *again == *values);

    ParsedSettings backend(*values);
    vx::platform::Services services;
    services.settings = &backend;
    const vx::platform::ScopedServices scoped(services);
    const vx::StageOptions options;
    VX_FUZZ_CHECK(options.Text().size() == 9);
    VX_FUZZ_CHECK(options.SavedUnit() >= 1 && options.SavedUnit() <= 300);
    vx::ReadTestMarker();
    return 0;
}
