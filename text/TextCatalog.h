#pragma once
// The built-in message table, as the build generated it: each entry deciphered anew at every lookup.
#include <QString>

namespace vx {

class TextCatalog {
public:
    // The unformatted text of a message; the empty text for a code that is not in the table.
    static QString Text(int code);
    static bool Contains(int code);
};

} // namespace vx
