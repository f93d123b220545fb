// The override file as the program reads it (with its check line), and the translators' signer on the
// same bytes. Signing gets the entries past the check, so both the check and the entry lines are reached.
// The promises between the two: a file the signer calls valid is taken by the program, and a file the
// signer signs is valid and taken.
#include "FuzzCheck.h"
#include "OverrideSigner.h"
#include "SignerSettings.h"

#include "platform/Platform.h"
#include "platform/desktop/DesktopBasics.h"
#include "support/CatalogFiles.h"
#include "text/Catalog.h"
#include "text/OverrideTexts.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

namespace {

const QString& FilePath()
{
    static QTemporaryDir folder;
    static const QString path = folder.filePath(QStringLiteral("texts.txt"));
    return path;
}

bool LoadsAsOverride(const QByteArray& bytes)
{
    QFile file(FilePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
    file.close();
    vx::LoadOverrides(FilePath(), QString::fromLatin1(vx::kSignerSalt));
    // Every message goes through the table.
    for (const int code : {0, 1, 140, 1940, 2090, 10000, 2147483647})
        vx::MessageText(code, QStringLiteral("a"), 2.5);
    const vx::OverrideTexts& table = vx::OverrideTexts::Shared();
    return table.IsLoaded();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static vx::platform::DesktopMd5Digest md5;
    vx::platform::Platform().md5 = &md5;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString salt = QString::fromLatin1(vx::kSignerSalt);

    const bool taken = LoadsAsOverride(bytes);
    if (vx::OverrideSigner::Verify(bytes, salt).ok)
        VX_FUZZ_CHECK(taken);

    QByteArray signedBytes;
    if (vx::OverrideSigner::Sign(bytes, salt, signedBytes).ok) {
        VX_FUZZ_CHECK(vx::OverrideSigner::Verify(signedBytes, salt).ok);
        VX_FUZZ_CHECK(LoadsAsOverride(signedBytes));
    }
    vx::OverrideTexts::Shared().Clear();
    return 0;
}
