/*
 * Checks that CardText and CardSound read the card at CurrentCard in LoadedUnit: the word trimmed,
 * the translation part chosen by TranslationIndex among those split at "###", and the sound
 * present. For card 23 or -1, the texts are empty and the sound is null. The globals are saved and
 * restored around the test.
 */
#include "audio/FocusCard.h"
#include "support/Globals.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(FocusCard, ReadsTheCardInFocusWithTheRunsTranslationAndNothingWithoutOne)
{
    const UnitCards kept = LoadedUnit;
    LoadedUnit[3].Word = QStringLiteral(" word ");
    LoadedUnit[3].Translation = QStringLiteral("один###два");
    LoadedUnit[3].PhraseSound = QByteArray("RIFF");
    TranslationIndex = 1;
    // Card 3 is in the unit, while 23 and -1 stand for no card in focus.
    for (const std::int16_t card : {std::int16_t{3}, std::int16_t{23}, std::int16_t{-1}}) {
        CurrentCard = card;
        const bool inFocus = card == 3;
        EXPECT_EQ(CardText(CardKind::Word), inFocus ? QStringLiteral("word") : QString()) << card;
        EXPECT_EQ(CardText(CardKind::Translation), inFocus ? QStringLiteral("два") : QString()) << card;
        EXPECT_EQ(CardSound(1) != nullptr, inFocus) << card;
    }
    CurrentCard = 0;
    TranslationIndex = 0;
    LoadedUnit = kept;
}

} // namespace
} // namespace vx
