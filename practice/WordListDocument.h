#pragma once
// The word-list document: the template's placeholders replaced by the unit's words, translations and example
// phrases, escaped for HTML, and the document written whole or not at all in the learner's data folder.
#include "course/UnitCards.h"

#include <QString>
#include <optional>
#include <vector>

namespace vx {

class WordListDocument {
public:
    struct CardTexts {
        QString word; // card text 1
        QString phrase; // card text 2
        QString translation; // card text 7, in the variant the translation index chooses
    };

    // The texts of the 22 cards of the loaded unit, read as the card in focus one after the other;
    // CurrentCard is the same afterwards.
    static std::vector<CardTexts> CollectCards(const UnitCards& cards, int translationIndex);

    // Replaces "%n<i>%", "%e<i>%" and "%r<i>%" (i = 0..21 without leading zeros) by card i's word, phrase and
    // translation, and "%l%" by the unit number. Inserted texts are escaped and never read again as
    // placeholders; anything else in the template stays as it is. With fewer than 22 cards (a review's), a
    // line whose placeholders all name cards past them (its row of the list) is left out whole, and such a
    // card's placeholder on another line is left empty.
    static QString Fill(const QString& templateText, const std::vector<CardTexts>& cards, int unit);
    // The same with the unit named by a text (a review's units).
    static QString Fill(const QString& templateText, const std::vector<CardTexts>& cards, const QString& unit);

    // "&", "<", ">", '"' and "'" as character references.
    static QString EscapeHtml(const QString& text);

    // The folder the document goes to: the learner's data folder for the program (never the program folder,
    // which is read-only once installed).
    static QString DataFolder();

    // Reads the template as UTF-8; nothing when it is missing, unreadable or not UTF-8.
    static std::optional<QString> ReadTemplate(const QString& path);
    // Writes the text as UTF-8 ending in CR LF through a temporary file that replaces `path` only when
    // complete, creating the folder when needed. False, with nothing left behind, when it cannot be written.
    static bool Write(const QString& path, const QString& text);
};

} // namespace vx
