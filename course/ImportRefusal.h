#pragma once
// Why the learner's word table, or one of its rows, is not imported. Every reason has its catalog text;
// the switch in ImportRefusalText has no default, so a reason added without a text does not compile.
#include <QString>

namespace vx {

enum class ImportRefusal {
    // The whole file.
    NotUtf8,
    NotATable, // binary, or no column separator on the first row
    FileTooLarge,
    NoRows,
    TooFewCards, // fewer accepted rows than one unit needs
    // One row.
    TooFewColumns,
    TooManyColumns,
    UnclosedQuote,
    EmptyWord,
    EmptyTranslation, // or its first alternative empty
    WordTooLong,
    TranslationTooLong, // an alternative would not fit a label
    PhraseTooLong,
    PhraseTranslationTooLong,
    EnglishNotAscii,
    RussianNotWindows1251,
    ControlCharacter, // a line break inside a quoted field, or another control character
    SeparatorMisplaced, // "###" outside the translation
    PhraseWithoutTranslation,
    TranslationWithoutPhrase,
    GapNotMarked,
    GapMarkedTwice,
    GapMarkBroken, // an unpaired or empty bracket
    GapNotFound, // the gap exercise would not find the marked word
    GapPartOfWord, // the gap exercise would hide it inside a longer word
    DuplicateWord,
    DuplicateTranslation,
    CourseWord,
    CourseTranslation,
    OverRowLimit,
};

// What the learner reads for the reason, with the import's limits filled in. `acceptedCards` is the count
// that TooFewCards reports.
QString ImportRefusalText(ImportRefusal reason, int acceptedCards = 0);

// "Line N: reason" for the list of refused rows.
QString RefusedRowText(int line, ImportRefusal reason);

} // namespace vx
