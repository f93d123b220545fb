/*
 * Gives the text and sounds of the lesson's card in focus, or empty text and no sound when
 * CurrentCard is out of range.
 */
#include "audio/FocusCard.h"

#include "support/Globals.h"

namespace vx {

namespace {

const WordCard* CardInFocus()
{
    // The negative test comes first, so the cast to size_t never turns -1 into a huge index.
    if (CurrentCard < 0 || static_cast<std::size_t>(CurrentCard) >= LoadedUnit.size())
        return nullptr;
    return &LoadedUnit[static_cast<std::size_t>(CurrentCard)];
}

} // namespace

QString CardText(int kind)
{
    const WordCard* card = CardInFocus();
    return card ? CardText(*card, kind, TranslationIndex) : QString();
}

const QByteArray* CardSound(int which)
{
    const WordCard* card = CardInFocus();
    return card ? CardSound(*card, which) : nullptr;
}

} // namespace vx
