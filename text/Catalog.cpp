/*
 * Produces the texts the learner reads. MessageText takes a code's text from the override texts,
 * falling back to TextCatalog, and FormatMessage fills in line breaks and arguments. ShowMessage
 * hands the result to the platform message box, or returns the style's default answer when there
 * is no box. ShortName finds a name by binary search in the generated table, then decodes it as
 * Windows-1251 or deciphers it with its key. ReportFatal shows a number built from place and point
 * as FatalError.
 */
#include "Catalog.h"

#include "CatalogTables.h"
#include "Cp1251.h"
#include "OverrideTexts.h"
#include "TextCatalog.h"
#include "TextCipher.h"

#include "platform/MessageBoxService.h"
#include "platform/Platform.h"
#include "text/StrKit.h"

#include <algorithm>

namespace vx {

QString FormatMessage(const QString& text, const MessageArg& arg1, const MessageArg& arg2)
{
    // "||" is replaced before the arguments are inserted, so an argument's own "||" is kept.
    QString result = ReplaceText(text, QStringLiteral("||"), QStringLiteral("\r"));
    result = ReplaceText(result, QStringLiteral("%1"), arg1.ToText());
    return ReplaceText(result, QStringLiteral("%2"), arg2.ToText());
}

QString MessageText(int code, const MessageArg& arg1, const MessageArg& arg2)
{
    // OverrideRejected reports a bad override file, so the file never words it.
    QString text;
    if (code != static_cast<int>(Msg::OverrideRejected))
        text = OverrideTexts::Shared().Find(code).toString();
    // An empty override text falls back to the catalog, just like a missing one.
    if (text.isEmpty())
        text = TextCatalog::Text(code);
    return FormatMessage(text, arg1, arg2);
}

QString ShortName(Short code)
{
    return ShortName(static_cast<int>(code));
}

int ShowMessage(int code, int style, const MessageArg& arg1, const MessageArg& arg2)
{
    const QString text = MessageText(code, arg1, arg2);
    platform::MessageBoxService* box = platform::Platform().messageBox;
    if (!box)
        return platform::DefaultAnswer(style);
    // Every box: an override file may have reworded the buttons.
    box->UseButtonTexts(platform::BoxButtons{MessageText(static_cast<int>(Msg::ButtonYes)),
                                             MessageText(static_cast<int>(Msg::ButtonNo)),
                                             MessageText(static_cast<int>(Msg::ButtonLater))});
    return box->Show(text, kAppTitle, style);
}

QString ShortName(int code)
{
    const auto names = tables::ShortNames();
    // lower_bound relies on the table being sorted by code. It finds the first entry not below the
    // code, and the check below then demands an exact match.
    const auto it = std::lower_bound(names.begin(), names.end(), code,
                                     [](const tables::ShortNameEntry& e, int c) { return e.code < c; });
    if (it == names.end() || it->code != code)
        return {};
    const QByteArrayView text(it->text.text, it->text.length);
    return it->plain ? AnsiToUnicode(text) : TextCipher::Decipher(text, QByteArrayView(it->key));
}

void ReportFatal(int placeCode, std::int32_t point, const QString& detail)
{
    // Place 12 and point 345 give 12000345. The widening to qint64 keeps the product from
    // overflowing int for large place codes.
    QString number = QString::number(static_cast<qint64>(placeCode) * 1000000 + point);
    // The detail follows after a blank line, made of two carriage returns.
    if (!detail.isEmpty())
        number += QStringLiteral("\r\r") + detail;
    ShowMessage(texts::FatalError, box::Stop, number);
}

} // namespace vx
