/*
 * Implements the 1-based text routines on top of QString searches, turning 1-based positions into
 * Qt's 0-based indices and back. Compare::Text selects a case-insensitive search and
 * Compare::Binary a case-sensitive one.
 */
#include "StrKit.h"

#include <algorithm>

namespace vx {

namespace {
Qt::CaseSensitivity Sensitivity(Compare compare)
{
    return compare == Compare::Text ? Qt::CaseInsensitive : Qt::CaseSensitive;
}
} // namespace

QString ReplaceText(const QString& text, const QString& find, const QString& replacement, int start, int count,
                    Compare compare)
{
    if (find.isEmpty() || replacement == find || count == 0)
        return text;
    const Qt::CaseSensitivity cs = Sensitivity(compare);
    // A start of 0 or below counts as 1; start 3 begins the search at index 2, and the two
    // characters before it are copied unchanged.
    qsizetype from = std::max(start, 1) - 1;
    if (from > text.size())
        return text;

    // Resuming after the inserted replacement is the same as resuming after the occurrence in the
    // original, so one pass over the original builds the result.
    QString result;
    result.reserve(text.size());
    result.append(QStringView(text).left(from));
    int made = 0;
    for (;;) {
        const qsizetype at = text.indexOf(find, from, cs);
        if (at < 0)
            break;
        result.append(QStringView(text).mid(from, at - from));
        result.append(replacement);
        from = at + find.size();
        // A negative count never stops the loop, so -1 replaces every occurrence.
        if (count > 0 && ++made >= count)
            break;
    }
    result.append(QStringView(text).mid(from));
    return result;
}

QStringList SplitText(const QString& text, const QString& separator)
{
    if (separator.isEmpty())
        return {text};
    return text.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

int FindLast(const QString& text, const QString& find, int start, Compare compare)
{
    if (start < 1)
        start = 1;
    // Searching the reversed text forward for the reversed find gives the last occurrence first,
    // with start counting from the end.
    QString reversedText = text;
    std::reverse(reversedText.begin(), reversedText.end());
    QString reversedFind = find;
    std::reverse(reversedFind.begin(), reversedFind.end());
    if (start - 1 > reversedText.size())
        return 0;
    const qsizetype at = reversedText.indexOf(reversedFind, start - 1, Sensitivity(compare));
    if (at < 0)
        return 0;
    // Maps the reversed index back: for "abcab" and "ab", the reversed "bacba" holds "ba" at 0,
    // and 5 - 1 - 2 + 2 gives 4, the 1-based place of the last "ab".
    return static_cast<int>(text.size() - (at + 1) - find.size() + 2);
}

QString CutAtNul(const QString& text)
{
    const qsizetype at = text.indexOf(QChar(u'\0'));
    return at < 0 ? text : text.left(at);
}

QString ThreeDigits(int number)
{
    // Widening to long long before negating keeps INT_MIN representable; the sign goes before the
    // padded digits, so -7 gives "-007".
    const QString digits = QString::number(number < 0 ? -static_cast<long long>(number) : number);
    return (number < 0 ? QStringLiteral("-") : QString()) + digits.rightJustified(3, u'0');
}

} // namespace vx
