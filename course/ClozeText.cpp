#include "ClozeText.h"

#include "course/CardText.h"

namespace vx {

QString StripParentheses(const QString& text)
{
    QString result = text;
    const qsizetype open = result.indexOf(u'(');
    if (open >= 0) {
        const qsizetype close = result.indexOf(u')', open + 1);
        if (close >= 0)
            result.remove(open, close - open + 1);
    }
    // Each pass halves a run of spaces, so runs of up to 2^20 spaces end as one.
    for (int pass = 0; pass < 20; ++pass)
        result.replace(QStringLiteral("  "), QStringLiteral(" "));
    return result;
}

QString ClozeSearchText(const QString& phraseTranslation)
{
    return QLatin1Char(' ') + TrimSpaces(StripParentheses(phraseTranslation)) + QLatin1Char(' ');
}

} // namespace vx
