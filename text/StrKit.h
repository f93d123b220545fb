#pragma once
// Text routines with exact, 1-based results: replacement, splitting, searching from the end,
// cutting at NUL and three-digit numbers.
#include <QString>
#include <QStringList>

namespace vx {

enum class Compare { Binary = 0, Text = 1 };

// Replaces occurrences of `find` from position `start` (1-based) on; `count` -1 replaces all, 0 none.
// The search resumes after each inserted replacement, so a replacement that contains `find` is never
// replaced again. The part before `start` is kept.
QString ReplaceText(const QString& text, const QString& find, const QString& replacement, int start = 1, int count = -1,
                    Compare compare = Compare::Binary);

// n separators give n + 1 pieces (empty pieces kept); an empty separator gives the text as one piece.
QStringList SplitText(const QString& text, const QString& separator);

// 1-based position of the last occurrence of `find`, or 0. `start` counts from the end of the text:
// 1 searches the whole text.
int FindLast(const QString& text, const QString& find, int start = 1, Compare compare = Compare::Binary);

// The text before its first NUL character, or the whole text.
QString CutAtNul(const QString& text);

// Decimal with at least three digits: 7 gives "007", 1234 gives "1234".
QString ThreeDigits(int number);

} // namespace vx
