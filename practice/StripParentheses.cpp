/*
 * Removes the first bracketed span, then collapses spaces by replacing pairs.
 */
#include "practice/StripParentheses.h"

namespace vx {

namespace {
constexpr int kCollapsePasses = 20;
}

QString StripParentheses(const QString& text)
{
    QString result = text;
    const qsizetype open = result.indexOf(u'(');
    if (open >= 0) {
        const qsizetype close = result.indexOf(u')', open + 1);
        if (close >= 0)
            result.remove(open, close - open + 1);
    }
    // Each pass halves a run: "a  (x)  b" leaves four spaces, then two, then one.
    for (int pass = 0; pass < kCollapsePasses; ++pass)
        result.replace(QStringLiteral("  "), QStringLiteral(" "));
    return result;
}

} // namespace vx
