#pragma once
// The texts and sounds of a card, as every lesson part reads them.
#include "course/CardKind.h"
#include "course/WordCard.h"

#include <QByteArray>
#include <QString>

namespace vx {

// Kind 1 word, 2 first phrase, 3 second phrase, 5 gap target, 7 translation, 8 and 9 phrase
// translations, of `card`, trimmed of spaces. Kinds 5, 7, 8 and 9 take the "###" alternative
// `translationIndex`. Any other kind gives the empty text.
QString CardText(const WordCard& card, int kind, int translationIndex);
inline QString CardText(const WordCard& card, CardKind kind, int translationIndex)
{
    return CardText(card, static_cast<int>(kind), translationIndex);
}

// Sound `which` (0 word, 1 first phrase, 2 second phrase) of `card`, as a wave file image; none when `which`
// is out of range.
const QByteArray* CardSound(const WordCard& card, int which);

// The alternative `index` of a "###"-separated field: the first piece when there are fewer pieces, or
// when the piece taken for a non-zero index is empty.
QString PickAlternative(const QString& field, int index);

// The text without leading and trailing spaces (spaces only, not other white space).
QString TrimSpaces(const QString& text);

} // namespace vx
