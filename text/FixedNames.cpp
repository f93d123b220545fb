/*
 * Finds a fixed name by a linear scan of the generated table and deciphers its text with that
 * entry's own key. A name without an entry gives the empty string, and the override salt is the
 * table's bytes read as Latin-1.
 */
#include "FixedNames.h"

#include "CatalogTables.h"
#include "TextCipher.h"

namespace vx {

QString FixedName(Fixed name)
{
    for (const tables::FixedNameEntry& entry : tables::FixedNames())
        if (entry.name == name)
            return TextCipher::Decipher(QByteArrayView(entry.text.text, entry.text.length), QByteArrayView(entry.key));
    return {};
}

QString OverrideSalt()
{
    return QString::fromLatin1(tables::OverrideSalt());
}

} // namespace vx
