/*
 * Builds the stage-0 gap line from the card's phrase translation. A given target is masked where
 * it first occurs; otherwise WordEnds finds the words, BestMatchingWord picks the one nearest the
 * translation and MaskWord dots it out.
 */
#include "practice/ClozeBuilder.h"

#include "course/CardText.h"
#include "course/ClozeText.h"
#include "practice/BestMatchingWord.h"

namespace vx {

namespace {

const QChar kHidden = u'.';

// 1-based access, as the positions of the gap are counted.
QChar At(const QString& s, int p)
{
    return s[p - 1];
}

} // namespace

QString ClozeBuilder::PaddedPhrase(const QString& phraseTranslation)
{
    return ClozeSearchText(phraseTranslation);
}

std::vector<int> ClozeBuilder::WordEnds(const QString& s) const
{
    std::vector<int> ends;
    const int length = static_cast<int>(s.size());
    // Positions 2 to length - 1 skip the pad at each end and keep p - 1 and p + 1 in range; " a bc
    // " yields {5}, since the one-letter "a" has no letter before it.
    for (int p = 2; p <= length - 1; ++p) {
        if (letters_.IsLetter(At(s, p)) && !LetterSet::IsDigit(At(s, p)) && !letters_.IsLetter(At(s, p + 1)) &&
            letters_.IsLetter(At(s, p - 1)))
            ends.push_back(p);
    }
    return ends;
}

QString ClozeBuilder::MaskWord(const QString& s, const std::vector<int>& ends, int word) const
{
    const int length = static_cast<int>(s.size());
    const int end = ends[static_cast<std::size_t>(word)];
    // g is the previous word's end, or 1 before the first word; positions 2..g+1 are copied as
    // they stand, dropping the leading pad.
    const int g = word == 0 ? 1 : ends[static_cast<std::size_t>(word) - 1];
    QString m = s.mid(1, g); // s[2 .. g + 1]
    for (int p = g + 2; p <= end; ++p) {
        const QChar c = At(s, p);
        const bool firstLetter = letters_.IsLetter(c) && !letters_.IsLetter(At(s, p - 1));
        m += firstLetter || LetterSet::IsPlainChar(c) ? c : kHidden;
    }
    // The trailing pad is dropped too, and Build puts one space back at each end, so CaretPos =
    // end still points at the word's last character.
    m += s.mid(end, length - 1 - end); // s[end + 1 .. length - 1]
    return m;
}

Cloze ClozeBuilder::Build(const QString& phraseTranslation, const QString& translation, const QString& target) const
{
    const QString s = PaddedPhrase(phraseTranslation);
    Cloze cloze;
    if (!target.isEmpty()) {
        // The target is taken as written; absent from the phrase, the line stays unmasked and the caret
        // lands at the target's length.
        const qsizetype found = s.indexOf(target);
        QString line = s;
        if (found >= 0)
            line.replace(found, target.size(), target.front() + QString(target.size() - 1, kHidden));
        cloze.Line = u' ' + line + u' ';
        // With " my cat " and target "cat", found is 4, the line is "  my c..  " and CaretPos = 4
        // + 1 + 3 = 8, its last dot.
        cloze.CaretPos = static_cast<int>((found >= 0 ? found + 1 : 0) + target.size());
        cloze.Letter = target.back();
        cloze.HasGap = true;
        return cloze;
    }
    const std::vector<int> ends = WordEnds(s);
    if (ends.empty()) {
        cloze.Line = s;
        return cloze;
    }
    const int word = BestMatchingWord(s, translation, ends);
    const int end = ends[static_cast<std::size_t>(word)];
    cloze.Line = u' ' + MaskWord(s, ends, word) + u' ';
    cloze.CaretPos = end;
    cloze.Letter = At(s, end);
    cloze.HasGap = true;
    return cloze;
}

} // namespace vx
