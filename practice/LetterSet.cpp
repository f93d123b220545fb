/*
 * Decides which characters count as letters, digits or characters a gap leaves visible. Letters
 * are stored case-folded and each lookup folds too, so case never matters.
 */
#include "practice/LetterSet.h"

namespace vx {

namespace {

char16_t Fold(QChar c)
{
    return c.toCaseFolded().unicode();
}

} // namespace

LetterSet::LetterSet(const QString& letters)
{
    for (const QChar c : letters)
        folded_.insert(Fold(c));
}

bool LetterSet::IsLetter(QChar c) const
{
    return folded_.contains(Fold(c));
}

bool LetterSet::IsDigit(QChar c)
{
    // Unlike IsPlainChar, this leaves 0 out.
    return c >= u'1' && c <= u'9';
}

bool LetterSet::IsPlainChar(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z'))
        return true;
    switch (u) {
    case u' ':
    case u'.':
    case u':':
    case u';':
    case u',':
    case u'"':
    case u'-':
    case u'!':
    case u'?': return true;
    default: return false;
    }
}

} // namespace vx
