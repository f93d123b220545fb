#pragma once
// The texts of a card by name. The values are the numbers that the card line's tag keeps and that
// stored settings and documents may name, so they stay fixed.

namespace vx {

enum class CardKind : int {
    None = 0,
    Word = 1,
    Phrase = 2,
    Phrase2 = 3,
    GapTarget = 5,
    Translation = 7,
    PhraseTranslation = 8,
    Phrase2Translation = 9,
};

} // namespace vx
