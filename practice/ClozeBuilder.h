#pragma once
// The gap exercise of stage 0: one word of the translated phrase is hidden except for its first letter,
// and the learner types its last letter.
#include "practice/LetterSet.h"

#include <QString>
#include <vector>

namespace vx {

struct Cloze {
    QString Line; // the text of the gap line
    int CaretPos = 0; // 1-based position in Line of the hidden part's last character; 0 without a gap
    QString Letter; // the character the learner must type; empty without a gap
    // False only when the phrase has no word of two or more letters: the line then shows the phrase as it
    // is and no letter is asked; the next step goes on as after a confirmed gap.
    bool HasGap = false;
};

class ClozeBuilder {
public:
    explicit ClozeBuilder(const LetterSet& letters) : letters_(letters) { }

    // s: the phrase translation without its parenthesised part, trimmed, with one space at each end.
    static QString PaddedPhrase(const QString& phraseTranslation);
    // 1-based positions in `s` where a run of two or more letters ends, left to right.
    std::vector<int> WordEnds(const QString& s) const;
    // `phraseTranslation`, `translation` and `target` are the card's texts of kinds 8, 7 and 5. A non-empty
    // target is hidden instead of the word most like the translation.
    Cloze Build(const QString& phraseTranslation, const QString& translation, const QString& target) const;

private:
    QString MaskWord(const QString& s, const std::vector<int>& ends, int word) const;

    LetterSet letters_;
};

} // namespace vx
