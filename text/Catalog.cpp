#include "Catalog.h"

#include "CatalogTables.h"
#include "Cp1251.h"
#include "OverrideTexts.h"
#include "TextCatalog.h"
#include "TextCipher.h"

#include "platform/MessageBoxService.h"
#include "platform/Platform.h"
#include "support/FieldCodec.h"
#include "support/FileStore.h"
#include "support/Globals.h"
#include "support/StrKit.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace vx {
namespace {

// A real override file is tens of kilobytes; anything past this is not one, and reading it whole
// (with its UTF-16 copies for the check) could exhaust memory.
constexpr qint64 kMaxOverrideFileBytes = 64LL * 1024 * 1024;

} // namespace

QString MessageArg::ToText() const
{
    if (const auto* text = std::get_if<QString>(&value_))
        return *text;
    if (const auto* number = std::get_if<double>(&value_)) {
        const double d = *number;
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e18)
            return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', 15);
    }
    return {};
}

QString FormatMessage(const QString& text, const MessageArg& arg1, const MessageArg& arg2)
{
    QString result = ReplaceText(text, QStringLiteral("||"), QStringLiteral("\r"));
    result = ReplaceText(result, QStringLiteral("%1"), arg1.ToText());
    return ReplaceText(result, QStringLiteral("%2"), arg2.ToText());
}

QString MessageText(int code, const MessageArg& arg1, const MessageArg& arg2)
{
    // 10000 reports a bad override file, so the file never words it.
    QString text;
    if (code != 10000)
        text = OverrideTexts::Shared().Find(code).toString();
    if (text.isEmpty())
        text = TextCatalog::Text(code);
    return FormatMessage(text, arg1, arg2);
}

int ShowMessage(int code, int style, const MessageArg& arg1, const MessageArg& arg2)
{
    const QString text = MessageText(code, arg1, arg2);
    platform::MessageBoxService* box = platform::Platform().messageBox;
    if (!box)
        return platform::DefaultAnswer(style);
    return box->Show(text, kAppTitle, style);
}

QString ShortName(int code)
{
    const auto names = tables::ShortNames();
    const auto it = std::lower_bound(names.begin(), names.end(), code,
                                     [](const tables::ShortNameEntry& e, int c) { return e.code < c; });
    if (it == names.end() || it->code != code)
        return {};
    const QByteArrayView text(it->text.text, it->text.length);
    return it->plain ? AnsiToUnicode(text) : TextCipher::Decipher(text, QByteArrayView(it->key));
}

void ReportFatal(int placeCode, std::int32_t point, const QString& detail)
{
    QString number = QString::number(static_cast<qint64>(placeCode) * 1000000 + point);
    if (!detail.isEmpty())
        number += QStringLiteral("\r\r") + detail;
    ShowMessage(1940, 16, number);
}

void LoadOverrides(const QString& path, const QString& salt)
{
    const QFileInfo info(path);
    if (!info.exists() || info.size() > kMaxOverrideFileBytes)
        return;
    QString text;
    {
        FileStore localStore;
        FileStore& store = TheFileStore ? *TheFileStore : localStore;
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
        ShowMessage(10000, 16, path);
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
