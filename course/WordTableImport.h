#pragma once
// Reads the learner's own word table into cards, row by row, and splits the accepted cards into units.
//
// The table is UTF-8 (a byte-order mark is skipped), its columns separated by tabs, commas or semicolons
// (the first row with text decides: a tab wins, then the more frequent of comma and semicolon), fields
// optionally in double quotes with "" for a quote. Columns: the English word or phrase, its Russian
// translation ("###" between alternatives, the first one is the label), optionally an English example
// phrase and its Russian translation with the word to hide in brackets: "Мы [деплоим] в прод.". A row
// whose fields are all blank is skipped. Each other row is accepted as a card or refused with one reason;
// nothing is loaded from disk here (the course's words come in from the caller).
#include "course/ImportRefusal.h"
#include "course/UnitFile.h"
#include "course/WordCard.h"

#include <QByteArrayView>
#include <QChar>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace vx {

class WordTableImport {
public:
    // Twenty units at once: voicing takes about 1.3 s a sound and a card has two (word and phrase), so 440
    // cards keep one import under about twenty minutes of waiting; a longer list is better imported in parts.
    static constexpr int kMaxRows = 20 * UnitFile::kCards;
    // Ten times what the largest accepted table needs (440 rows of four full fields are about 200 KB).
    static constexpr qsizetype kMaxFileBytes = 2 * 1024 * 1024;
    // The course's own sizes with some room: its longest word has 23 characters, its longest label 29
    // (and that fits), its phrases 4 to 10 words and at most 60 characters, its phrase translations
    // at most 73.
    static constexpr int kMaxWordChars = 32;
    static constexpr int kMaxTranslationChars = 30; // each alternative: any of them can be the label
    static constexpr int kMaxPhraseWords = 10;
    static constexpr int kMaxPhraseChars = 80;
    static constexpr int kMaxPhraseTranslationChars = 80;
    static constexpr int kColumns = 4;

    struct AcceptedRow {
        int line = 0; // of the file, from 1
        WordCard card; // texts only; Phrase2, Phrase2Translation, Extra and the sounds empty
    };
    struct RefusedRow {
        int line = 0;
        ImportRefusal reason = ImportRefusal::EmptyWord;
        bool operator==(const RefusedRow&) const = default;
    };
    using Unit = std::array<int, UnitFile::kCards>; // indices into accepted, in table order

    struct Result {
        // Set when no unit can be made: the file could not be read as a table (then no row is listed), or
        // fewer than 22 rows were accepted (then the rows are listed all the same).
        std::optional<ImportRefusal> fileRefusal;
        std::vector<AcceptedRow> accepted;
        std::vector<RefusedRow> refused;
        std::vector<Unit> units;
        int repeatedInLastUnit = 0; // the last unit's cards taken again from the unit before it
        int headerLine = 0; // the line taken as a header row, 0 for none
        QChar separator;
        int records = 0; // rows with text, the header included

        bool Importable() const { return !fileRefusal && !units.empty(); }
    };

    // `courseWords` and `courseLabels` (the course's first translations) must not come again; they are
    // compared as every duplicate is, ignoring case, the spaces around and doubled inside, and ё against е.
    WordTableImport(const QStringList& courseWords, const QStringList& courseLabels);

    Result Read(QByteArrayView bytes) const;

    // The units for `cards` accepted cards: full units in table order; when a last unit would be short,
    // it is the last 22 cards, so it repeats the end of the unit before it. A unit file holds exactly 22
    // cards and two cards of one unit must differ, so a short unit cannot be padded with blanks or copies
    // of its own cards; repeating the learner's previous words adds nothing foreign, needs no new sound
    // and is practice of words just learnt. Fewer than 22 cards make no unit.
    static std::vector<Unit> SplitIntoUnits(int cards);

    // The form in which two words or two labels count as the same.
    static QString DuplicateKey(const QString& text);

private:
    QSet<QString> courseWords_;
    QSet<QString> courseLabels_;
};

} // namespace vx
