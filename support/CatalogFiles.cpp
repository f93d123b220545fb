#include "CatalogFiles.h"

#include "FieldCodec.h"
#include "FileStore.h"
#include "Globals.h"

#include "text/Catalog.h"
#include "text/Cp1251.h"
#include "text/OverrideTexts.h"
#include "text/StrKit.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace vx {
namespace {

// A real override file is tens of kilobytes; anything past this is not one, and reading it whole
// (with its UTF-16 copies for the check) could exhaust memory.
constexpr qint64 kMaxOverrideFileBytes = 64LL * 1024 * 1024;

} // namespace

void LoadOverrides(const QString& path, const QString& salt)
{
    const QFileInfo info(path);
    if (!info.exists() || info.size() > kMaxOverrideFileBytes)
        return;
    QString text;
    {
        FileStore store;
        QByteArray bytes;
        if (store.ReadAllBytes(path, bytes) != 0)
            return;
        text = AnsiToUnicode(bytes);
    }
    QStringView body;
    QStringView check;
    if (!OverrideTexts::SplitCheck(text, body, check))
        return;
    const QString digest = Md5Hex(OverrideTexts::CheckInput(body, salt));
    // A file that fails its check (or cannot be checked) changes nothing: only the report remains.
    if (digest.isEmpty() || digest != check.toString().toUpper()) {
        OverrideTexts::Shared().Clear();
        ShowMessage(texts::OverrideRejected, box::Stop, path);
        return;
    }
    const qsizetype bodyLength = body.size();
    OverrideTexts::Shared().Take(std::move(text), bodyLength);
}

void DumpCatalog(const QString& path)
{
    // Placeholders go in as markers that no text holds, and come out as "%1" and "%2" again.
    const QString marker1 = QStringLiteral("\x01\x02\x01");
    const QString marker2 = QStringLiteral("\x01\x03\x01");
    QString out;
    for (int code = 0; code <= 3000; ++code) {
        QString text = MessageText(code, marker1, marker2);
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
        if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == u' '; }))
            continue;
        text.replace(u'\r', QStringLiteral("||"));
        text.replace(marker1, QStringLiteral("%1"));
        text.replace(marker2, QStringLiteral("%2"));
        out += u'[' + ThreeDigits(code) + QStringLiteral("]{") + text + QStringLiteral("}\r\n");
    }
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(UnicodeToAnsi(out));
}

} // namespace vx
