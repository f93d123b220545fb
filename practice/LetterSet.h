#pragma once
// Which characters make up the words of a Russian phrase. The letters come from the catalog's letter set
// (the LetterSet message), so the rule itself holds no alphabet.
#include <QSet>
#include <QString>

namespace vx {

class LetterSet {
public:
    // `letters`: the text of the LetterSet message.
    explicit LetterSet(const QString& letters);

    // True when `c` occurs in the letter set, case ignored (so Ё and ё match either).
    bool IsLetter(QChar c) const;
    // The digits 1 to 9; 0 is not counted.
    static bool IsDigit(QChar c);
    // Characters a gap leaves visible: space, 0-9, . : ; , " - ! ? and the Latin letters.
    static bool IsPlainChar(QChar c);

private:
    QSet<char16_t> folded_;
};

} // namespace vx
