/*
 * Reads a card's texts and sounds by kind number. Plain kinds return a field trimmed of spaces;
 * the gap target and translation kinds first choose one "###"-separated alternative with
 * PickAlternative, then trim it. Sounds come back as pointers into the card itself.
 */
#include "CardText.h"

#include "text/StrKit.h"

namespace vx {

namespace {

const QString kSeparator = QStringLiteral("###");

} // namespace

// Only U+0020 is stripped, so tabs and line breaks stay: "  a b " gives "a b", and a text of only
// spaces gives the empty text.
QString TrimSpaces(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.mid(begin, end - begin);
}

// With "a###b", index 1 gives "b" and index 5 falls back to "a". With "a###", index 1 finds an
// empty piece and also gives "a".
QString PickAlternative(const QString& field, int index)
{
    const QStringList pieces = SplitText(field, kSeparator);
    if (pieces.isEmpty())
        return {};
    if (index < 0 || index >= pieces.size())
        return pieces.front();
    const QString& piece = pieces[index];
    return index != 0 && piece.isEmpty() ? pieces.front() : piece;
}

QString CardText(const WordCard& c, int kind, int translationIndex)
{
    switch (kind) {
    case 1: return TrimSpaces(c.Word);
    case 2: return TrimSpaces(c.Phrase);
    case 3: return TrimSpaces(c.Phrase2);
    case 5:
        // A gap target of exactly one space gives the empty text before any alternative is picked.
        if (c.ClozeTarget == QLatin1String(" "))
            return {};
        return TrimSpaces(PickAlternative(c.ClozeTarget, translationIndex));
    case 7: return TrimSpaces(PickAlternative(c.Translation, translationIndex));
    case 8: return TrimSpaces(PickAlternative(c.PhraseTranslation, translationIndex));
    case 9: return TrimSpaces(PickAlternative(c.Phrase2Translation, translationIndex));
    default: return {};
    }
}

// The pointer refers to the card's own member, so it is valid only while `card` lives.
const QByteArray* CardSound(const WordCard& card, int which)
{
    switch (which) {
    case 0: return &card.WordSound;
    case 1: return &card.PhraseSound;
    case 2: return &card.Phrase2Sound;
    default: return nullptr;
    }
}

} // namespace vx
