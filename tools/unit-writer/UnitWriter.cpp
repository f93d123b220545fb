/*
 * Checks a unit's cards and packs them into a unit file image. BuildUnitFromSources reads a
 * tab-separated UTF-8 table whose header must equal kTableColumns and which has one row per card.
 * It also loads three WAV sounds per card from the sound folder, then hands the cards to
 * BuildUnit. BuildUnit runs CheckCards, then BuildPlainData, which joins the encoded sections and
 * adds a directory of their sizes. It then checks the size limits and runs PackUnitFile, which
 * compresses with zlib and then scrambles the result. Problems collect in UnitBuild's errors and
 * warnings, and the image is set only when every stage passes.
 */
#include "UnitWriter.h"

#include "WaveInfo.h"

#include "course/CardText.h"
#include "course/ClozeText.h"
#include "text/Cp1251.h"

#include <QFile>
#include <QSet>
#include <QStringDecoder>

#include <zlib.h>

#include <algorithm>

namespace vx {

namespace {

const QString kSeparator = QStringLiteral("###");
// Used in sound file names; the order matches SoundField's: word, phrase, phrase2.
const char* const kSoundNames[UnitFile::kBlobFields] = {"word", "phrase", "phrase2"};
// Fields where "###" separates alternatives.
constexpr bool kHasAlternatives[UnitFile::kTextFields] = {false, true, false, false, false, true, true, true};
// Fields that must not be empty.
constexpr bool kRequired[UnitFile::kTextFields] = {true, true, true, true, false, true, true, false};
constexpr int kTranslationField = 1;
constexpr int kPhraseTranslationField = 5;
constexpr int kGapField = 7;

void AppendLength(QByteArray& out, qint64 length)
{
    // Written as four little-endian bytes of the low 32 bits: 300 becomes 2C 01 00 00.
    const auto v = static_cast<quint32>(static_cast<qint32>(length));
    const char bytes[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
    out.append(bytes, 4);
}

const QString* TextField(const WordCard& c, int field)
{
    // field must lie in 0 to kTextFields-1; there is no range check.
    return TextFields(c)[static_cast<std::size_t>(field)];
}

const QByteArray* SoundField(const WordCard& c, int field)
{
    const QByteArray* const sounds[UnitFile::kBlobFields] = {&c.WordSound, &c.PhraseSound, &c.Phrase2Sound};
    // No range check: field must be 0, 1 or 2.
    return sounds[field];
}

QString CardName(int index, const WordCard& c)
{
    const QString word = c.Word.trimmed();
    // Cards are numbered from 1 with two digits: index 4 with the word " cat " gives card 05
    // ("cat").
    return word.isEmpty() ? QStringLiteral("card %1").arg(index + 1, 2, 10, QChar('0'))
                          : QStringLiteral("card %1 (\"%2\")").arg(index + 1, 2, 10, QChar('0')).arg(word);
}

QString SoundFileName(int index, int field)
{
    // Index 0, field 2 gives "01-phrase2.wav".
    return QStringLiteral("%1-%2.wav").arg(index + 1, 2, 10, QChar('0')).arg(QLatin1String(kSoundNames[field]));
}

// Whether the first occurrence of `target` in `text`, the one the gap exercise hides, is a whole word.
bool FirstOccurrenceIsWholeWord(const QString& text, const QString& target)
{
    // Only the first match is judged: "cat" in "concat cat" is found at 3, after 'n', so the
    // result is false even though a whole "cat" follows.
    const qsizetype at = text.indexOf(target);
    if (at < 0)
        return false;
    const qsizetype end = at + target.size();
    // Only letters and digits join words, so punctuation or a space on either side counts as a
    // boundary.
    const bool openBefore = at == 0 || !text[at - 1].isLetterOrNumber();
    const bool openAfter = end == text.size() || !text[end].isLetterOrNumber();
    return openBefore && openAfter;
}

// The gap exercise hides the target's first occurrence in the phrase translation as it prepares it
// (first parenthesised part removed, double spaces collapsed, trimmed, a space each side). A target
// it cannot find would leave the phrase without a gap, so that is an error; a blank target makes the
// program guess the word, and one inside a longer word hides part of that word: warnings.
void CheckGapTarget(const QString& name, const WordCard& card, QStringList& errors, QStringList& warnings)
{
    const QString where = name + QStringLiteral(", field gap_target: ");
    if (TrimSpaces(card.ClozeTarget).isEmpty()) {
        // One space gets its own wording because the program reads it as empty.
        const QString what = card.ClozeTarget.isEmpty() ? QStringLiteral("empty")
                             : card.ClozeTarget == u" " ? QStringLiteral("one space, which the program reads as empty")
                                                        : QStringLiteral("only spaces");
        warnings << where + what + QStringLiteral(", so the program guesses the word to hide");
        return;
    }
    // Every "###" alternative the learner's language setting can pick.
    const int pieces =
        static_cast<int>(std::max(card.ClozeTarget.count(kSeparator), card.PhraseTranslation.count(kSeparator))) + 1;
    for (int k = 0; k < pieces; ++k) {
        const QString target = TrimSpaces(PickAlternative(card.ClozeTarget, k));
        const QString shown = ClozeSearchText(TrimSpaces(PickAlternative(card.PhraseTranslation, k)));
        if (target.isEmpty()) {
            warnings << where + QStringLiteral("alternative %1 is empty, so the program guesses the word to hide")
                                    .arg(k + 1);
        } else if (!shown.contains(target)) {
            errors << where + QStringLiteral("\"%1\" does not occur in \"%2\" (the phrase translation as the gap "
                                             "exercise shows it), so the phrase would have no gap")
                                  .arg(target, TrimSpaces(shown));
        } else if (!FirstOccurrenceIsWholeWord(shown, target)) {
            warnings << where +
                            QStringLiteral(
                                "the first \"%1\" in \"%2\", the one the gap exercise hides, is part of a longer word")
                                .arg(target, TrimSpaces(shown));
        }
    }
}

void CheckTexts(int index, const WordCard& card, QStringList& errors, QStringList& warnings)
{
    const QString name = CardName(index, card);
    // Each field gets at most one error per kind of check, because the character scans stop at
    // their first hit.
    for (int f = 0; f < UnitFile::kTextFields; ++f) {
        const QString& text = *TextField(card, f);
        const QString where = QStringLiteral("%1, field %2: ").arg(name, kTableColumns[f]);
        for (const QChar ch : text) {
            // Tab, CR and LF fall below 0x20, so they count as control characters too.
            if (ch.unicode() < 0x20 || ch.unicode() == 0x7F) {
                errors << where +
                              QStringLiteral("holds a control character (U+%1)").arg(ch.unicode(), 4, 16, QChar('0'));
                break;
            }
        }
        for (qsizetype k = 0; k < text.size(); ++k) {
            // A high surrogate followed by a low one is skipped as a pair; any other surrogate is
            // an error.
            const bool pair = text[k].isHighSurrogate() && k + 1 < text.size() && text[k + 1].isLowSurrogate();
            if (pair) {
                ++k;
            } else if (text[k].isSurrogate()) {
                errors << where + QStringLiteral("holds half a UTF-16 surrogate pair");
                break;
            }
        }
        bool fits = true;
        // The whole text is tried first; only when it does not fit is each character encoded alone
        // to list the ones that fail.
        UnicodeToAnsi(text, &fits);
        if (!fits) {
            QString bad;
            for (const QChar ch : text) {
                bool one = true;
                UnicodeToAnsi(QString(ch), &one);
                if (!one)
                    bad += ch;
            }
            errors << where + QStringLiteral("holds characters that Windows-1251 cannot carry: %1").arg(bad);
        }
        // A field of spaces only counts as empty here.
        if (kRequired[f] && text.trimmed().isEmpty())
            errors << where + QStringLiteral("is empty");
        if (!kHasAlternatives[f] && text.contains(kSeparator))
            errors << where +
                          QStringLiteral(
                              "holds \"###\", which only separates alternatives of translations and the gap target");
    }
    // The gap target is checked after the field checks, and it adds its own errors and warnings.
    CheckGapTarget(name, card, errors, warnings);
}

} // namespace

// Section layout: for each sound, a 4-byte length and then its bytes; for each text field, a
// 4-byte byte count (twice the UTF-16 units) and then UTF-16LE units. For example, "ab" becomes 04
// 00 00 00 61 00 62 00.
QByteArray EncodeSection(const WordCard& card)
{
    // The exact size is summed first so that the buffer is allocated once.
    qint64 size = 0;
    for (int f = 0; f < UnitFile::kBlobFields; ++f)
        size += 4 + SoundField(card, f)->size();
    for (int f = 0; f < UnitFile::kTextFields; ++f)
        size += 4 + 2 * TextField(card, f)->size();
    QByteArray out;
    out.reserve(static_cast<qsizetype>(size));
    for (int f = 0; f < UnitFile::kBlobFields; ++f) {
        AppendLength(out, SoundField(card, f)->size());
        out.append(*SoundField(card, f));
    }
    for (int f = 0; f < UnitFile::kTextFields; ++f) {
        const QString& text = *TextField(card, f);
        AppendLength(out, 2 * text.size());
        for (const QChar ch : text) {
            const char16_t u = ch.unicode();
            const char pair[2] = {char(u & 0xFF), char(u >> 8)};
            out.append(pair, 2);
        }
    }
    // UnscrambleSection is applied in place to the whole section after it is built.
    UnscrambleSection(out.data(), out.size());
    return out;
}

std::optional<QByteArray> BuildPlainData(const UnitCards& cards)
{
    QByteArray plain;
    QByteArray directory;
    for (const WordCard& card : cards) {
        const QByteArray section = EncodeSection(card);
        // One oversized card rejects the whole unit, and nothing partial is returned.
        if (section.size() > UnitFile::kMaxSectionBytes)
            return std::nullopt;
        plain.append(section);
        // Each section size is written in decimal, left-padded with '0' to kFieldWidth (a width of
        // 8 would turn 1234 into "00001234"). rightJustified does not cut a longer number.
        directory.append(QByteArray::number(section.size()).rightJustified(UnitFile::kFieldWidth, '0'));
    }
    // The directory follows all the sections, in card order.
    plain.append(directory);
    return plain;
}

QByteArray PackUnitFile(QByteArrayView plain, int level)
{
    // compressBound gives the worst-case output size, so compress2 cannot run out of room.
    uLongf length = compressBound(static_cast<uLong>(plain.size()));
    QByteArray image(static_cast<qsizetype>(length), Qt::Uninitialized);
    // compress2 writes the real compressed length back into length; any zlib failure, such as a
    // bad level, returns an empty array.
    if (compress2(reinterpret_cast<Bytef*>(image.data()), &length, reinterpret_cast<const Bytef*>(plain.data()),
                  static_cast<uLong>(plain.size()), level) != Z_OK)
        return {};
    image.resize(static_cast<qsizetype>(length));
    // The scramble runs only after the image is cut to its real size.
    ScrambleFileEnds(image.data(), image.size());
    return image;
}

namespace {

void CheckCards(const UnitCards& cards, bool checkSounds, UnitBuild& build)
{
    QSet<QString> words;
    QSet<QString> translations;
    // Exactly kCards cards are read, one per slot of cards.
    for (int i = 0; i < UnitFile::kCards; ++i) {
        const WordCard& card = cards[static_cast<std::size_t>(i)];
        CheckTexts(i, card, build.errors, build.warnings);
        // The learner picks a translation among all the unit's labels: two cards must not share one.
        const QString word = card.Word.trimmed();
        // Only the first alternative is compared, because it is the one the label shows.
        const QString label = PickAlternative(card.Translation, 0).trimmed();
        // Words are compared trimmed and case-sensitively. The later card of a pair gets the
        // error, and empty words are never reported.
        if (!word.isEmpty() && words.contains(word))
            build.errors << CardName(i, card) + QStringLiteral(", field word: another card has the same word");
        if (!label.isEmpty() && translations.contains(label))
            build.errors
                << CardName(i, card) +
                       QStringLiteral(", field translation: another card has the same translation \"%1\"").arg(label);
        words.insert(word);
        translations.insert(label);
        // When checkSounds is false the loop never runs, and only the texts and duplicates are
        // checked.
        for (int f = 0; checkSounds && f < UnitFile::kBlobFields; ++f) {
            QString why;
            if (!WaveInfo::Parse(*SoundField(card, f), &why))
                build.errors << CardName(i, card) + QStringLiteral(", sound %1: %2").arg(SoundFileName(i, f), why);
        }
    }
}

} // namespace

UnitBuild BuildUnit(const UnitCards& cards, int level)
{
    UnitBuild build;
    // Sounds are checked here because BuildUnit's callers always supply them.
    CheckCards(cards, true, build);
    // Any error ends the build before encoding, so an image is never built from faulty cards.
    if (!build.Ok())
        return build;

    const std::optional<QByteArray> plain = BuildPlainData(cards);
    if (!plain) {
        build.errors << QStringLiteral("a card holds more than %1 bytes").arg(UnitFile::kMaxSectionBytes);
        return build;
    }
    // plainBytes is set before the limit check, so a too-large unit still reports its size.
    build.plainBytes = plain->size();
    if (plain->size() > UnitFile::kMaxPlainBytes) {
        build.errors << QStringLiteral("the unit's data is %1 bytes, over the limit of %2 bytes: shorten the sounds")
                            .arg(plain->size())
                            .arg(UnitFile::kMaxPlainBytes);
        return build;
    }
    QByteArray image = PackUnitFile(*plain, level);
    if (image.isEmpty()) {
        build.errors << QStringLiteral("zlib could not compress the unit");
        return build;
    }
    // A too-small file is rejected after compression, since only the packed size is known then.
    if (image.size() < UnitFile::kMinFileBytes) {
        build.errors << QStringLiteral(
                            "the unit file would be %1 bytes, under the minimum of %2 bytes: the sounds are too short")
                            .arg(image.size())
                            .arg(UnitFile::kMinFileBytes);
        return build;
    }
    build.image = std::move(image);
    return build;
}

UnitBuild BuildUnitFromSources(const QString& tablePath, const QString& soundFolder, int level)
{
    UnitBuild build;
    QFile table(tablePath);
    if (!table.open(QIODevice::ReadOnly)) {
        build.errors << QStringLiteral("the table cannot be read: %1").arg(table.errorString());
        return build;
    }
    QByteArray bytes = table.readAll();
    // A UTF-8 byte-order mark is dropped so that the first header name still matches.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray& line : lines) {
        // Lines split on LF with a trailing CR removed, so both LF and CR LF tables work.
        if (line.endsWith('\r'))
            line.chop(1);
    }
    while (!lines.isEmpty() && lines.back().trimmed().isEmpty())
        lines.removeLast();
    if (lines.isEmpty()) {
        build.errors << QStringLiteral("the table is empty");
        return build;
    }
    const QList<QByteArray> header = lines.front().split('\t');
    QStringList headerNames;
    for (const QByteArray& h : header)
        headerNames << QString::fromUtf8(h).trimmed();
    // The names must equal kTableColumns in the same order after trimming; extra or missing
    // columns fail.
    if (headerNames != kTableColumns) {
        build.errors << QStringLiteral("header line: the columns must be, separated by tabs: %1")
                            .arg(kTableColumns.join(QLatin1Char(' ')));
        return build;
    }
    // Blank lines between rows count as cards; a blank row then fails the field count.
    const qsizetype cardCount = lines.size() - 1;
    if (cardCount != UnitFile::kCards) {
        build.errors << QStringLiteral("%1 cards; a unit has exactly %2").arg(cardCount).arg(UnitFile::kCards);
        return build;
    }

    UnitCards cards;
    bool rowsComplete = true;
    for (int i = 0; i < UnitFile::kCards; ++i) {
        WordCard& card = cards[static_cast<std::size_t>(i)];
        const QList<QByteArray> fields = lines[i + 1].split('\t');
        const QString cardName = QStringLiteral("card %1 (line %2)").arg(i + 1, 2, 10, QChar('0')).arg(i + 2);
        if (fields.size() != UnitFile::kTextFields) {
            build.errors << QStringLiteral("%1: %2 fields; a card has %3, separated by tabs")
                                .arg(cardName)
                                .arg(fields.size())
                                .arg(UnitFile::kTextFields);
            // A row with the wrong field count is skipped, and the later text checks are skipped
            // with it.
            rowsComplete = false;
            continue;
        }
        const auto texts = TextFields(card);
        for (int f = 0; f < UnitFile::kTextFields; ++f) {
            // A new stateless decoder for each field keeps one field's bad bytes from affecting
            // the next.
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            *texts[f] = utf8.decode(fields[f]);
            if (utf8.hasError())
                build.errors << QStringLiteral("%1, field %2: not valid UTF-8").arg(cardName, kTableColumns[f]);
        }
        QByteArray* const sounds[UnitFile::kBlobFields] = {&card.WordSound, &card.PhraseSound, &card.Phrase2Sound};
        for (int f = 0; f < UnitFile::kBlobFields; ++f) {
            const QString path = soundFolder + QLatin1Char('/') + SoundFileName(i, f);
            QFile sound(path);
            // A missing sound is reported and the card's other sounds are still loaded.
            if (!sound.open(QIODevice::ReadOnly)) {
                build.errors << CardName(i, card) + QStringLiteral(", sound %1: missing or unreadable (%2)")
                                                        .arg(SoundFileName(i, f), path);
                continue;
            }
            *sounds[f] = sound.readAll();
        }
    }
    if (!build.Ok()) {
        // Report the texts' problems too, so one run lists everything there is to fix.
        if (rowsComplete)
            CheckCards(cards, false, build);
        return build;
    }
    // Sounds are checked only here, through BuildUnit, once every row and file was read without
    // error.
    return BuildUnit(cards, level);
}

} // namespace vx
