#pragma once
// One card of a unit: three sounds (complete wave file images) and eight texts, in file order.
#include <QByteArray>
#include <QString>

namespace vx {

struct WordCard {
    QByteArray WordSound;
    QByteArray PhraseSound;
    QByteArray Phrase2Sound;
    QString Word;
    QString Translation; // alternatives separated by "###", as are the three below
    QString Phrase;
    QString Phrase2;
    QString Extra; // kept, never shown
    QString PhraseTranslation;
    QString Phrase2Translation;
    QString ClozeTarget; // the word the gap exercise hides; a single space means none

    bool operator==(const WordCard&) const = default;
};

} // namespace vx
