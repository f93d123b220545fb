/*
 * Reads and writes string settings in Windows-1251 through the platform's settings backend, which
 * only the current-user root reaches; the sound-test marker is one such value, "e" under the
 * program's own key.
 */
#include "RegistryStore.h"

#include "platform/Platform.h"
#include "platform/SettingsBackend.h"
#include "text/Catalog.h"
#include "text/Cp1251.h"

namespace vx {

namespace {

platform::SettingsBackend* StoreFor(RegistryRoot root)
{
    // Any other root has no backend, so reads give the default and writes do nothing.
    return root == RegistryRoot::CurrentUser ? platform::Platform().settings : nullptr;
}

const QString kMarkerValue = QStringLiteral("e");

} // namespace

QString SettingsKeyPath()
{
    return ShortName(Short::SettingsKeyPath) + kAppTitle +
           QStringLiteral("\\t"); // the key "t" under the program's own key
}

QString ReadSetting(RegistryRoot root, const QString& keyPath, const QString& valueName, const QString& defaultText)
{
    auto* store = StoreFor(root);
    if (!store)
        return defaultText;
    const std::optional<QByteArray> value = store->Read(keyPath, valueName);
    // A string value occupies its bytes and a terminating NUL in the buffer.
    if (!value || value->size() + 1 > kSettingBufferBytes)
        return defaultText;
    const qsizetype nul = value->indexOf('\0');
    // Only the bytes before the first NUL are converted; a value without a NUL is taken whole.
    return AnsiToUnicode(nul < 0 ? QByteArrayView(*value) : QByteArrayView(*value).first(nul));
}

void WriteSetting(RegistryRoot root, const QString& keyPath, const QString& valueName, const QString& text)
{
    if (auto* store = StoreFor(root))
        store->Write(keyPath, valueName, UnicodeToAnsi(text), false);
}

QString ReadTestMarker()
{
    return ReadSetting(RegistryRoot::CurrentUser, SettingsKeyPath(), kMarkerValue);
}

void WriteTestMarker(const QString& text)
{
    if (auto* store = StoreFor(RegistryRoot::CurrentUser))
        store->Write(SettingsKeyPath(), kMarkerValue, UnicodeToAnsi(text), true);
}

} // namespace vx
