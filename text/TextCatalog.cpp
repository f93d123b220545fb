/*
 * Looks up a built-in message by binary search over the generated table and assembles its text
 * from the entry's run of pieces. Plain entries are converted from Windows-1251 piece by piece;
 * the others are deciphered with the catalog key straight into one preallocated string.
 */
#include "TextCatalog.h"

#include "CatalogTables.h"
#include "Cp1251.h"
#include "TextCipher.h"

#include <algorithm>

namespace vx {
namespace {

const tables::MessageEntry* FindEntry(int code)
{
    const auto entries = tables::Messages();
    // lower_bound needs the table sorted by code; a code that is absent gives null, and Text then
    // returns the empty text.
    const auto it = std::lower_bound(entries.begin(), entries.end(), code,
                                     [](const tables::MessageEntry& e, int c) { return e.code < c; });
    return it != entries.end() && it->code == code ? &*it : nullptr;
}

} // namespace

QString TextCatalog::Text(int code)
{
    const tables::MessageEntry* entry = FindEntry(code);
    if (!entry)
        return {};
    const auto pieces = tables::Pieces().subspan(entry->first, entry->count);
    if (entry->plain) {
        QString text;
        for (const tables::Piece& piece : pieces)
            text += AnsiToUnicode(QByteArrayView(piece.text, piece.length));
        return text;
    }
    // Every piece starts its own keystream; the pieces are deciphered straight into one string.
    qsizetype length = 0;
    // The total is summed first so the string is allocated once; each DecipherInto writes exactly
    // PlainLength characters, which is why out advances by that much.
    for (const tables::Piece& piece : pieces)
        length += TextCipher::PlainLength(piece.length);
    QString text(length, Qt::Uninitialized);
    QChar* out = text.data();
    const QByteArrayView key(tables::CatalogKey());
    for (const tables::Piece& piece : pieces) {
        TextCipher::DecipherInto(QByteArrayView(piece.text, piece.length), key, out);
        out += TextCipher::PlainLength(piece.length);
    }
    return text;
}

bool TextCatalog::Contains(int code)
{
    return FindEntry(code) != nullptr;
}

} // namespace vx
