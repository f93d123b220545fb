#pragma once
// How the gap exercise prepares a phrase translation before it looks for the word to hide. The unit
// writer prepares it the same way, so it refuses a gap target the exercise would not find.
#include <QString>

namespace vx {

// The text with its first parenthesised part ("(" up to the next ")") removed, and double spaces
// collapsed 20 times over.
QString StripParentheses(const QString& text);

// " " + the stripped text trimmed of spaces + " ": the text the gap exercise searches for the target
// by exact comparison.
QString ClozeSearchText(const QString& phraseTranslation);

} // namespace vx
