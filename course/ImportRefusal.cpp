/*
 * Turns each import refusal reason into the catalog text the learner reads. The import's limits
 * come from WordTableImport and the cards per unit from UnitFile. A row's reason can also be
 * wrapped with its line number.
 */
#include "ImportRefusal.h"

#include "course/UnitFile.h"
#include "course/WordTableImport.h"
#include "text/CatalogCodes.h"

namespace vx {

// `acceptedCards` is read only for TooFewCards; every other reason ignores it.
QString ImportRefusalText(ImportRefusal reason, int acceptedCards)
{
    using R = ImportRefusal;
    using W = WordTableImport;
    switch (reason) {
    case R::NotUtf8: return texts::ImportNotUtf8();
    case R::NotATable: return texts::ImportNotATable();
    // The byte limit is shown in whole mebibytes, and integer division truncates: 5,242,880 bytes
    // show as 5, while 1.5 MiB would show as 1.
    case R::FileTooLarge: return texts::ImportFileTooLarge(static_cast<int>(W::kMaxFileBytes / (1024 * 1024)));
    case R::NoRows: return texts::ImportNoRows();
    // Reports how many rows were accepted against the number of cards one unit holds.
    case R::TooFewCards: return texts::ImportTooFewCards(acceptedCards, UnitFile::kCards);
    case R::TooFewColumns: return texts::ImportTooFewColumns();
    case R::TooManyColumns: return texts::ImportTooManyColumns();
    case R::UnclosedQuote: return texts::ImportUnclosedQuote();
    case R::EmptyWord: return texts::ImportEmptyWord();
    case R::EmptyTranslation: return texts::ImportEmptyTranslation();
    case R::WordTooLong: return texts::ImportWordTooLong(W::kMaxWordChars);
    case R::TranslationTooLong: return texts::ImportTranslationTooLong(W::kMaxTranslationChars);
    // The phrase limit is given twice, once as a count of words and once as a count of characters.
    case R::PhraseTooLong: return texts::ImportPhraseTooLong(W::kMaxPhraseWords, W::kMaxPhraseChars);
    case R::PhraseTranslationTooLong: return texts::ImportPhraseTranslationTooLong(W::kMaxPhraseTranslationChars);
    case R::EnglishNotAscii: return texts::ImportEnglishNotAscii();
    case R::RussianNotWindows1251: return texts::ImportRussianNotWindows1251();
    case R::ControlCharacter: return texts::ImportControlCharacter();
    case R::SeparatorMisplaced: return texts::ImportSeparatorMisplaced();
    case R::PhraseWithoutTranslation: return texts::ImportPhraseWithoutTranslation();
    case R::TranslationWithoutPhrase: return texts::ImportTranslationWithoutPhrase();
    case R::GapNotMarked: return texts::ImportGapNotMarked();
    case R::GapMarkedTwice: return texts::ImportGapMarkedTwice();
    case R::GapMarkBroken: return texts::ImportGapMarkBroken();
    case R::GapNotFound: return texts::ImportGapNotFound();
    case R::GapPartOfWord: return texts::ImportGapPartOfWord();
    case R::DuplicateWord: return texts::ImportDuplicateWord();
    case R::DuplicateTranslation: return texts::ImportDuplicateTranslation();
    case R::CourseWord: return texts::ImportCourseWord();
    case R::CourseTranslation: return texts::ImportCourseTranslation();
    case R::OverRowLimit: return texts::ImportOverRowLimit(W::kMaxRows);
    }
    // Reached only for a value outside the listed enumerators, which gives the empty text.
    return {};
}

// Uses the default count of 0, since a row's reason carries no card count.
QString RefusedRowText(int line, ImportRefusal reason)
{
    return texts::ImportRefusedRow(line, ImportRefusalText(reason));
}

} // namespace vx
