/*
 * Looks up the session's card in focus in the unit's cards and reads its text or sound, giving an
 * empty result whenever the index falls outside them.
 */
#include "practice/LessonSession.h"

#include "course/CardText.h"

namespace vx {

const WordCard* LessonSession::FocusCard() const
{
    // Card 22 in a 22-card unit is rejected here, as is any negative index.
    if (Card < 0 || static_cast<std::size_t>(Card) >= Cards.size())
        return nullptr;
    return &Cards[static_cast<std::size_t>(Card)];
}

QString LessonSession::Text(CardKind kind) const
{
    const WordCard* card = FocusCard();
    return card ? CardText(*card, kind, TranslationIndex) : QString();
}

const QByteArray* LessonSession::Sound(int which) const
{
    const WordCard* card = FocusCard();
    return card ? CardSound(*card, which) : nullptr;
}

} // namespace vx
