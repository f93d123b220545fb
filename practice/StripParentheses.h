#pragma once
#include <QString>

namespace vx {

// The text without its first parenthesised part (from the first "(" to the first ")" after it, both
// included; nothing is removed without that ")"), then with double spaces collapsed 20 times over.
QString StripParentheses(const QString& text);

} // namespace vx
