#pragma once
// The unit on the lesson screen and where the learner is in it: the unit's number and cards, the stage, the
// card in focus and the translation variant the run reads. The lesson window owns the one of the run and
// hands it to the dialogs that show its cards; plain data, so the lesson's rules read it without a window.
#include "course/CardKind.h"
#include "course/UnitCards.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace vx {

struct LessonSession {
    std::int16_t Unit = 1; // the unit on screen, 1-based
    std::int16_t Stage = 0; // kIntroStage .. kSpeakingStage, shown as 1 .. 5
    std::int16_t Card = 0; // the card in focus, 0 .. 21; kNoCard when none is left in this pass
    int TranslationIndex = 0; // which "###" variant of the Russian texts the run reads
    UnitCards Cards; // the unit in memory: card i is shown by word label i

    // The card in focus; none when no card is.
    const WordCard* FocusCard() const;
    // A text of the card in focus, as CardText reads it; empty when no card is in focus.
    QString Text(CardKind kind) const;
    // Sound `which` (0 word, 1 first phrase, 2 second phrase) of the card in focus; none when no card is.
    const QByteArray* Sound(int which) const;
};

} // namespace vx
