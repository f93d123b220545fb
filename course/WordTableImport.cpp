/*
 * Checks a word table exported by a spreadsheet and turns it into cards grouped into units. Read
 * decodes the bytes as UTF-8, makes every line end a newline, picks the separator from the first
 * line with text, splits records with quoted fields, drops blank records and a header row, then
 * runs CheckRow on each row and checks the rest against earlier accepted rows and the course's own
 * words and labels. Each refused row keeps its line and reason, while a few faults refuse the
 * whole file. Accepted cards are then cut into units of 22.
 */
#include "WordTableImport.h"

#include "course/CardText.h"
#include "course/ClozeText.h"
#include "text/Cp1251.h"

#include <QStringDecoder>

#include <algorithm>

namespace vx {

namespace {

const QString kAlternatives = QStringLiteral("###");
constexpr QChar kQuote = u'"';

// line is the 1-based line where the record starts; unclosed marks a record cut back to its first
// line at an open quote.
struct Record {
    int line = 0;
    QStringList fields;
    bool unclosed = false;
};

// A record of empty or space-only fields, such as a line of separators only, is dropped before
// counting, so it is neither a row nor a refusal.
bool IsBlank(const Record& record)
{
    return std::all_of(record.fields.begin(), record.fields.end(),
                       [](const QString& field) { return field.trimmed().isEmpty(); });
}

// The records of `text` (line ends already "\n"), quoted fields taken whole. A quote left open runs to the
// end of the text; such a record is cut back to its first line and reading goes on after it, so a stray
// quote costs one row, not the rest of the file.
std::vector<Record> SplitRecords(const QString& text, QChar separator)
{
    std::vector<Record> records;
    const qsizetype n = text.size();
    qsizetype at = 0;
    int line = 1;
    while (at < n) {
        Record record;
        record.line = line;
        const qsizetype start = at;
        QString field;
        bool done = false;
        while (!done) {
            // A quote opens a quoted field only at the field's start; one later in unquoted text
            // is kept as a character.
            if (at < n && text[at] == kQuote && field.isEmpty()) {
                ++at;
                bool closed = false;
                while (at < n) {
                    if (text[at] == kQuote) {
                        // A doubled quote inside quotes stands for one: "a""b" gives a"b.
                        if (at + 1 < n && text[at + 1] == kQuote) {
                            field += kQuote;
                            at += 2;
                            continue;
                        }
                        ++at;
                        closed = true;
                        break;
                    }
                    // Line ends inside quotes stay in the field; the line count catches up once
                    // the record ends.
                    field += text[at++];
                }
                if (!closed) {
                    // Back to the record's first line, taken as it stands.
                    const qsizetype end = text.indexOf(u'\n', start);
                    const qsizetype stop = end < 0 ? n : end;
                    // The first line is split on the separator with no quote handling, so the
                    // stray quote stays in its field; CheckRow refuses the record by its flag.
                    record.fields = text.mid(start, stop - start).split(separator);
                    record.unclosed = true;
                    at = end < 0 ? n : end + 1;
                    ++line;
                    records.push_back(record);
                    // Resetting sets line to 0, which no real record has, so the check below skips
                    // a second push.
                    record = {};
                    break;
                }
            }
            // Unquoted text, or what follows a closing quote, up to the separator or the line end.
            while (at < n && text[at] != separator && text[at] != u'\n')
                field += text[at++];
            // Text after a closing quote joins the same field: "ab"c gives abc.
            record.fields << field;
            field.clear();
            if (at < n && text[at] == separator) {
                ++at;
                continue;
            }
            done = true;
        }
        if (record.line == 0) // an open quote's record, already taken
            continue;
        line += static_cast<int>(text.mid(start, at - start).count(u'\n'));
        if (at < n) { // the line end
            ++at;
            ++line;
        }
        records.push_back(record);
    }
    return records;
}

// A tab anywhere on the first line with text; otherwise the more frequent of comma and semicolon outside
// quotes (a comma on a tie). Nothing when that line has none.
std::optional<QChar> DetectSeparator(const QString& text)
{
    // Only the first line with text decides; every later line is split by that line's separator.
    for (const QString& line : text.split(u'\n')) {
        if (line.trimmed().isEmpty())
            continue;
        // A tab decides even when it stands inside quotes.
        if (line.contains(u'\t'))
            return QChar(u'\t');
        int commas = 0;
        int semicolons = 0;
        bool quoted = false;
        for (const QChar c : line) {
            // Each quote toggles, so a doubled quote inside a quoted field leaves it quoted.
            if (c == kQuote)
                quoted = !quoted;
            else if (!quoted && c == u',')
                ++commas;
            else if (!quoted && c == u';')
                ++semicolons;
        }
        if (commas == 0 && semicolons == 0)
            return std::nullopt;
        // Example: a;b,c has one of each, so the tie gives a comma.
        return QChar(semicolons > commas ? u';' : u',');
    }
    return std::nullopt;
}

bool HasCyrillic(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

QString Field(const Record& record, int column)
{
    return column < record.fields.size() ? record.fields[column] : QString();
}

// A header names columns: Russian names where a word stands, or no Russian where every translation is.
// A first row whose translation has no Cyrillic letter is a header only when most later rows have one.
bool IsHeader(const std::vector<const Record*>& rows)
{
    if (rows.empty())
        return false;
    const Record& first = *rows.front();
    // Cyrillic in the word column marks a header, as an accepted word must be plain ASCII.
    if (HasCyrillic(Field(first, 0)))
        return true;
    if (HasCyrillic(Field(first, 1)) || rows.size() < 2)
        return false;
    const auto russian =
        std::count_if(rows.begin() + 1, rows.end(), [](const Record* row) { return HasCyrillic(Field(*row, 1)); });
    // A strict majority: of four later rows, three need Cyrillic; two do not make the first row a
    // header.
    return 2 * russian > static_cast<qsizetype>(rows.size() - 1);
}

// Typographic quotes, dashes and spaces that spreadsheets put in for plain ones, made plain.
QString PlainEnglish(const QString& text)
{
    QString result = text;
    for (QChar& c : result) {
        switch (c.unicode()) {
        case 0x2018:
        case 0x2019: c = u'\''; break;
        case 0x201C:
        case 0x201D: c = kQuote; break;
        case 0x2013:
        case 0x2014: c = u'-'; break;
        case 0x00A0: c = u' '; break;
        default: break;
        }
    }
    // Trimming after the mapping also removes non-breaking spaces at the ends.
    return result.trimmed();
}

bool IsPlainAscii(const QString& text)
{
    // Printable ASCII only, so a tab or an accented letter fails.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
}

bool HasControl(const QString& text)
{
    // C0 and C1 control codes, tab and line end included; a line end reaches a field only from
    // inside quotes.
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0); });
}

bool FitsWindows1251(const QString& text)
{
    bool ok = true;
    // Only the flag is used; the converted text is discarded.
    UnicodeToAnsi(text, &ok);
    return ok;
}

// The gap mark of a Russian phrase: the phrase without its brackets and the word they held.
struct GapMark {
    QString phrase;
    QString target;
    // marks counts closed bracket pairs; target is taken from the first pair only.
    int marks = 0;
    bool broken = false;
};

GapMark ReadGapMark(const QString& text)
{
    GapMark mark;
    qsizetype open = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'[') {
            // A second opening bracket breaks the mark, and reading goes on from the later one.
            if (open >= 0)
                mark.broken = true;
            open = i;
            continue;
        }
        if (c == u']') {
            if (open < 0) {
                mark.broken = true;
                continue;
            }
            const QString inside = text.mid(open + 1, i - open - 1).trimmed();
            if (inside.isEmpty())
                mark.broken = true;
            if (mark.marks++ == 0)
                mark.target = inside;
            open = -1;
            continue;
        }
        mark.phrase += c;
    }
    // A bracket left open at the end breaks the mark.
    if (open >= 0)
        mark.broken = true;
    mark.phrase = mark.phrase.trimmed();
    return mark;
}

// Where the gap exercise finds `target` in the phrase as it prepares it, if anywhere, and whether that
// first occurrence is a whole word.
enum class GapFind { Whole, PartOfWord, Missing };

GapFind FindGap(const QString& phrase, const QString& target)
{
    const QString shown = ClozeSearchText(phrase);
    // Only the first occurrence is judged: in a prepared text "concat cat", "cat" is found at 3
    // after a letter, so the result is PartOfWord despite the later whole word.
    const qsizetype at = shown.indexOf(target);
    if (at < 0)
        return GapFind::Missing;
    const qsizetype end = at + target.size();
    // A neighbour that is neither letter nor digit, or either end of the text, counts as a word
    // boundary.
    const bool openBefore = at == 0 || !shown[at - 1].isLetterOrNumber();
    const bool openAfter = end == shown.size() || !shown[end].isLetterOrNumber();
    return openBefore && openAfter ? GapFind::Whole : GapFind::PartOfWord;
}

struct RowCheck {
    std::optional<ImportRefusal> refusal;
    WordCard card;
};

std::optional<ImportRefusal> CheckGap(const QString& phraseTranslation, WordCard& card)
{
    const GapMark mark = ReadGapMark(phraseTranslation);
    if (mark.broken)
        return ImportRefusal::GapMarkBroken;
    if (mark.marks > 1)
        return ImportRefusal::GapMarkedTwice;
    // The bracket-free phrase is stored before the target checks; a refused card is dropped by the
    // caller.
    card.PhraseTranslation = mark.phrase;
    if (mark.marks == 0) {
        // Unmarked, the label itself is hidden when the phrase holds it as a word.
        const QString label = PickAlternative(card.Translation, 0);
        if (FindGap(mark.phrase, label) != GapFind::Whole)
            return ImportRefusal::GapNotMarked;
        card.ClozeTarget = label;
        return std::nullopt;
    }
    switch (FindGap(mark.phrase, mark.target)) {
    case GapFind::Missing: return ImportRefusal::GapNotFound;
    case GapFind::PartOfWord: return ImportRefusal::GapPartOfWord;
    case GapFind::Whole: break;
    }
    card.ClozeTarget = mark.target;
    return std::nullopt;
}

// Every check of one row but the duplicates, which need the rows before it.
RowCheck CheckRow(const Record& record)
{
    RowCheck check;
    // The checks run in a fixed order and the first failure names the row's refusal.
    if (record.unclosed) {
        check.refusal = ImportRefusal::UnclosedQuote;
        return check;
    }
    if (record.fields.size() < 2) {
        check.refusal = ImportRefusal::TooFewColumns;
        return check;
    }
    // Columns past kColumns may be present but must be empty, so trailing separators pass.
    for (qsizetype k = WordTableImport::kColumns; k < record.fields.size(); ++k) {
        if (!record.fields[k].trimmed().isEmpty()) {
            check.refusal = ImportRefusal::TooManyColumns;
            return check;
        }
    }
    // The English columns get PlainEnglish, the Russian ones only trimming.
    const QString word = PlainEnglish(Field(record, 0));
    const QString phrase = PlainEnglish(Field(record, 2));
    const QString translation = Field(record, 1).trimmed();
    const QString phraseTranslation = Field(record, 3).trimmed();
    const auto refuse = [&check](ImportRefusal reason) {
        check.refusal = reason;
        return check;
    };

    for (const QString* text : {&word, &phrase, &translation, &phraseTranslation})
        if (HasControl(*text))
            return refuse(ImportRefusal::ControlCharacter);
    if (word.isEmpty())
        return refuse(ImportRefusal::EmptyWord);
    // Example: "a###  ###b" splits to a, an empty part and b; only an empty first part refuses the
    // row, the others are dropped and the join gives a###b.
    QStringList alternatives = translation.split(kAlternatives);
    for (QString& alternative : alternatives)
        alternative = alternative.trimmed();
    if (alternatives.front().isEmpty())
        return refuse(ImportRefusal::EmptyTranslation);
    alternatives.removeAll(QString());
    for (const QString* text : {&word, &phrase, &phraseTranslation})
        if (text->contains(kAlternatives))
            return refuse(ImportRefusal::SeparatorMisplaced);
    if (!IsPlainAscii(word) || !IsPlainAscii(phrase))
        return refuse(ImportRefusal::EnglishNotAscii);
    // Checked on the whole trimmed texts, alternative separators and brackets included.
    if (!FitsWindows1251(translation) || !FitsWindows1251(phraseTranslation))
        return refuse(ImportRefusal::RussianNotWindows1251);
    if (word.size() > WordTableImport::kMaxWordChars)
        return refuse(ImportRefusal::WordTooLong);
    for (const QString& alternative : alternatives)
        if (alternative.size() > WordTableImport::kMaxTranslationChars)
            return refuse(ImportRefusal::TranslationTooLong);
    // Words are counted between single spaces with empty parts skipped, so a run of spaces
    // separates only once.
    if (phrase.size() > WordTableImport::kMaxPhraseChars ||
        phrase.split(u' ', Qt::SkipEmptyParts).size() > WordTableImport::kMaxPhraseWords)
        return refuse(ImportRefusal::PhraseTooLong);
    // The brackets of the gap mark do not count: the learner never sees them.
    if (phraseTranslation.size() - phraseTranslation.count(u'[') - phraseTranslation.count(u']') >
        WordTableImport::kMaxPhraseTranslationChars)
        return refuse(ImportRefusal::PhraseTranslationTooLong);
    if (!phrase.isEmpty() && phraseTranslation.isEmpty())
        return refuse(ImportRefusal::PhraseWithoutTranslation);
    if (phrase.isEmpty() && !phraseTranslation.isEmpty())
        return refuse(ImportRefusal::TranslationWithoutPhrase);

    WordCard& card = check.card;
    card.Word = word;
    card.Translation = alternatives.join(kAlternatives);
    card.Phrase = phrase;
    card.ClozeTarget = QStringLiteral(" "); // no gap without a phrase
    // A gap refusal comes back with the card filled so far; Read drops such a card.
    if (!phrase.isEmpty())
        check.refusal = CheckGap(phraseTranslation, card);
    return check;
}

} // namespace

WordTableImport::WordTableImport(const QStringList& courseWords, const QStringList& courseLabels)
{
    // Course entries get the same keys as new rows, so the checks in Read compare like with like.
    for (const QString& word : courseWords)
        courseWords_.insert(DuplicateKey(word));
    for (const QString& label : courseLabels)
        courseLabels_.insert(DuplicateKey(label));
}

QString WordTableImport::DuplicateKey(const QString& text)
{
    // simplified collapses inner spaces and case folding ignores case: "Big  Cat" and "big cat"
    // give one key.
    QString key = PlainEnglish(text).simplified().toCaseFolded();
    key.replace(QChar(0x0451), QChar(0x0435)); // yo read as ye, as Russian writers often do
    return key;
}

std::vector<WordTableImport::Unit> WordTableImport::SplitIntoUnits(int cards)
{
    std::vector<Unit> units;
    const auto unitFrom = [](int first) {
        Unit unit{};
        for (int k = 0; k < UnitFile::kCards; ++k)
            unit[static_cast<std::size_t>(k)] = first + k;
        return unit;
    };
    for (int first = 0; first + UnitFile::kCards <= cards; first += UnitFile::kCards)
        units.push_back(unitFrom(first));
    // A remainder is covered by a last unit of the final 22 cards, overlapping the one before: 50
    // cards give units from 0, 22 and 28, so cards 28 to 43 appear twice. Fewer than 22 cards give
    // no unit at all.
    if (!units.empty() && cards % UnitFile::kCards != 0)
        units.push_back(unitFrom(cards - UnitFile::kCards));
    return units;
}

WordTableImport::Result WordTableImport::Read(QByteArrayView bytes) const
{
    Result result;
    // The size is checked before any decoding.
    if (bytes.size() > kMaxFileBytes) {
        result.fileRefusal = ImportRefusal::FileTooLarge;
        return result;
    }
    QByteArrayView body = bytes;
    // A UTF-8 byte order mark is dropped.
    if (body.startsWith("\xEF\xBB\xBF"))
        body = body.sliced(3);
    // Stateless decoding with an error check: any invalid sequence refuses the whole file.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(body);
    if (utf8.hasError()) {
        result.fileRefusal = ImportRefusal::NotUtf8;
        return result;
    }
    // A NUL is no part of any text a spreadsheet writes.
    if (text.contains(QChar(u'\0'))) {
        result.fileRefusal = ImportRefusal::NotATable;
        return result;
    }
    // CRLF first, then a lone CR, so each line end becomes one newline and none doubles.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    if (text.trimmed().isEmpty()) {
        result.fileRefusal = ImportRefusal::NoRows;
        return result;
    }
    const std::optional<QChar> separator = DetectSeparator(text);
    if (!separator) {
        result.fileRefusal = ImportRefusal::NotATable;
        return result;
    }
    result.separator = *separator;

    const std::vector<Record> records = SplitRecords(text, *separator);
    std::vector<const Record*> rows;
    for (const Record& record : records)
        if (!IsBlank(record))
            rows.push_back(&record);
    // records counts the non-blank records, the header included.
    result.records = static_cast<int>(rows.size());
    if (IsHeader(rows)) {
        result.headerLine = rows.front()->line;
        rows.erase(rows.begin());
    }
    if (rows.empty()) {
        result.fileRefusal = ImportRefusal::NoRows;
        return result;
    }

    QSet<QString> words;
    QSet<QString> labels;
    int taken = 0;
    for (const Record* row : rows) {
        const auto refuse = [&](ImportRefusal reason) { result.refused.push_back({row->line, reason}); };
        // Past kMaxRows each further row is refused on its own; taken counts every row reached,
        // refused ones too.
        if (++taken > kMaxRows) {
            refuse(ImportRefusal::OverRowLimit);
            continue;
        }
        RowCheck check = CheckRow(*row);
        if (check.refusal) {
            refuse(*check.refusal);
            continue;
        }
        // Duplicates are judged against accepted rows only, so of two equal rows the first is
        // kept; a repeated word is reported before a repeated label, and both before a clash with
        // the course.
        const QString word = DuplicateKey(check.card.Word);
        const QString label = DuplicateKey(PickAlternative(check.card.Translation, 0));
        if (words.contains(word)) {
            refuse(ImportRefusal::DuplicateWord);
        } else if (labels.contains(label)) {
            refuse(ImportRefusal::DuplicateTranslation);
        } else if (courseWords_.contains(word)) {
            refuse(ImportRefusal::CourseWord);
        } else if (courseLabels_.contains(label)) {
            refuse(ImportRefusal::CourseTranslation);
        } else {
            words.insert(word);
            labels.insert(label);
            result.accepted.push_back({row->line, std::move(check.card)});
        }
    }
    result.units = SplitIntoUnits(static_cast<int>(result.accepted.size()));
    // Too few cards refuse the file, yet the accepted and refused lists stay filled; otherwise the
    // overlap of the last unit is kept, 16 for 50 cards.
    if (result.units.empty())
        result.fileRefusal = ImportRefusal::TooFewCards;
    else if (result.accepted.size() % UnitFile::kCards != 0)
        result.repeatedInLastUnit = UnitFile::kCards - static_cast<int>(result.accepted.size() % UnitFile::kCards);
    return result;
}

} // namespace vx
