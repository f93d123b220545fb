#pragma once
// The texts of the card in focus, as every lesson part reads them.
#include "course/CardKind.h"

#include <QByteArray>
#include <QString>

namespace vx {

// Kind 1 word, 2 first phrase, 3 second phrase, 5 gap target, 7 translation, 8 and 9 phrase
// translations, of LoadedUnit[CurrentCard], trimmed of spaces. Kinds 5, 7, 8 and 9 take the "###"
// alternative TranslationIndex. Any other kind, or no card in focus, gives the empty text.
QString CardText(int kind);
inline QString CardText(CardKind kind)
{
    return CardText(static_cast<int>(kind));
}

// Sound `which` (0 word, 1 first phrase, 2 second phrase) of the card in focus, as a wave file image; none
// when no card is in focus or `which` is out of range.
const QByteArray* CardSound(int which);

// The alternative `index` of a "###"-separated field: the first piece when there are fewer pieces, or
// when the piece taken for a non-zero index is empty.
QString PickAlternative(const QString& field, int index);

// The text without leading and trailing spaces (spaces only, not other white space).
QString TrimSpaces(const QString& text);

} // namespace vx
