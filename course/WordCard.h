#pragma once
// One card of a unit: three sounds (complete wave file images) and eight texts, in file order.
#include <QByteArray>
#include <QString>
#include <array>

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

// The eight texts in their order in a unit file's section, for the loader and the unit writer alike.
inline std::array<QString*, 8> TextFields(WordCard& c)
{
    return {&c.Word,       &c.Translation, &c.Phrase, &c.Phrase2, &c.Extra, &c.PhraseTranslation, &c.Phrase2Translation,
            &c.ClozeTarget};
}

inline std::array<const QString*, 8> TextFields(const WordCard& c)
{
    return {&c.Word,       &c.Translation, &c.Phrase, &c.Phrase2, &c.Extra, &c.PhraseTranslation, &c.Phrase2Translation,
            &c.ClozeTarget};
}

} // namespace vx
