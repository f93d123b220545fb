// The learner's word table: every broken row refused with its reason and the rest taken, whole files that
// are no table, the forms a spreadsheet writes (TSV, CSV, quotes, header or none, CRLF, BOM), the units.
#include "course/WordTableImport.h"
#include "course/ImportRefusal.h"

#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace vx {
namespace {

using R = ImportRefusal;

// Line and reason, for the failure messages.
} // namespace
// Defined in vx, outside the unnamed namespace, so googletest finds it by argument-dependent
// lookup for RefusedRow; when two refusal lists differ, each row then prints as its line and the
// reason's enumerator number rather than as raw bytes.
void PrintTo(const WordTableImport::RefusedRow& row, std::ostream* out)
{
    *out << "line " << row.line << " reason " << static_cast<int>(row.reason);
}
namespace {

// One importer shared by all tests, built from a list of words and a list of labels that rows may
// not reuse. Below, "Bug" is refused as CourseWord and "Ревью" as CourseTranslation, so the match
// ignores letter case. "to deploy" is accepted beside "to deploy later", so a row must equal a
// listed entry, not merely begin it.
const WordTableImport kImport({QStringLiteral("bug"), QStringLiteral("to deploy later")},
                              {QStringLiteral("баг"), QStringLiteral("ревью")});

// Turns QString literals that hold Cyrillic text into the UTF-8 bytes that Read takes.
QByteArray Utf8(const QString& text)
{
    return text.toUtf8();
}

// Row n of a table that is accepted: a distinct word and label, no phrase.
QString GoodRow(int n)
{
    // For n = 3 this gives "word3\tслово3\n". No other n repeats its word or label, so no row
    // built this way is refused as a duplicate.
    return QStringLiteral("word%1\tслово%1\n").arg(n);
}

// One row of the big table, paired with the refusal it must draw.
struct RowCase {
    const char* row; // UTF-8, tab-separated; one line
    std::optional<R> reason; // none: accepted
};

// Each row of one file; its line is its place in the table plus one (the header).
const RowCase kRows[] = {
    {"to deploy\tдеплоить###развёртывать\tWe deploy every Tuesday.\tМы [деплоим] в прод каждый вторник.", {}},
    {"standup\tстендап", {}},
    {"\tпустое слово", R::EmptyWord},
    {"rollback\t  ", R::EmptyTranslation},
    {"hotfix\t###хотфикс", R::EmptyTranslation},
    {"alone", R::TooFewColumns},
    {"flag\tфлаг\tSet the flag.\tПоставь [флаг].\textra", R::TooManyColumns},
    {"flag2\tфлаг2\t\t\t\t", {}}, // blank cells past the fourth column, as spreadsheets pad
    {"a very long word that goes on and on\tдлинное", R::WordTooLong},
    {"to refactor\tпереписывать###очень длинный вариант перевода слова", R::TranslationTooLong},
    {"queue\tочередь\tOne two three four five six seven eight nine ten eleven.\tРаз [очередь].", R::PhraseTooLong},
    {"cache\tкэш\tThe cache is warm.\tКэш прогрет, и [кэш] держит все ответы сервиса очень долго, дольше, чем нужно "
     "всем нашим клиентам.",
     R::PhraseTranslationTooLong},
    {"café\tкафе", R::EnglishNotAscii},
    {"ship it\tотгружай 🚀", R::RussianNotWindows1251},
    {"a###b\tаб", R::SeparatorMisplaced},
    {"branch\tветка\tCreate a branch.", R::PhraseWithoutTranslation},
    {"merge\tмерж\t\tСделай [мерж].", R::TranslationWithoutPhrase},
    {"to scale\tмасштабировать\tWe scale out.\tМы растём вширь.", R::GapNotMarked},
    {"linter\tлинтер\tRun the linter.\tЗапусти линтер.", {}}, // unmarked: the label itself is hidden
    {"to lint\tпроверять\tLint the code.\t[Проверь] [код].", R::GapMarkedTwice},
    {"log\tлог\tRead the log.\tПрочитай [лог.", R::GapMarkBroken},
    {"trace\tтрейс\tRead the trace.\tПрочитай [] трейс.", R::GapMarkBroken},
    {"patch\tпатч\tThe patch is small.\tПатч (этот [маленький]) готов.", R::GapNotFound},
    {"code\tкод\tRecode the code.\tПерекод и [код].", R::GapPartOfWord},
    {"To  Deploy\tвыкатывать", R::DuplicateWord},
    {"to roll out\tДеплоить", R::DuplicateTranslation},
    {"Bug\tжук", R::CourseWord},
    {"code review\tРевью", R::CourseTranslation},
    {"", {}}, // a blank line is no row
    {"to ship\tвыпускать\tDon’t ship on Friday.\tНе [выпускай] в пятницу.", {}},
    {"shipping\tотгрузка###отгрузка\t\t", {}},
    {"sprint\tспринт\tThe sprint ends today.\tСпринт заканчивается сегодня, [спринт] короткий.", {}},
    {"to estimate\tоценивать\tEstimate the task.\tОцени зада\x01чу.", R::ControlCharacter},
    {"release\tрелиз\tThe release is out.\tРелиз [вышел].", {}},
    {"to fix\tчинить\tFix it.\tПочини (потом) [это].", {}},
    {"epic\tэпик\tThe epic (a big [one]) waits.\tЭпик ждёт.", R::GapNotMarked},
    {"ticket\tтикет\tClose the ticket.\tЗакрой [тикет]]", R::GapMarkBroken},
};

TEST(WordTableImport, EachBrokenRowIsRefusedWithItsReasonAndTheRestAccepted)
{
    QByteArray file = "word\ttranslation\tphrase\tphrase_translation\n";
    std::vector<WordTableImport::RefusedRow> refusals;
    std::vector<int> acceptedLines;
    int line = 1;
    for (const RowCase& c : kRows) {
        file += c.row;
        file += '\n';
        ++line;
        if (QByteArray(c.row).isEmpty())
            continue;
        if (c.reason)
            refusals.push_back({line, *c.reason});
        else
            acceptedLines.push_back(line);
    }
    const WordTableImport::Result result = kImport.Read(file);
    EXPECT_EQ(result.headerLine, 1);
    EXPECT_EQ(result.separator, QChar(u'\t'));
    // The file as a whole is refused, yet both row lists below are still filled, unlike the
    // whole-file refusals tested further down.
    EXPECT_EQ(result.fileRefusal, R::TooFewCards); // fewer than 22 accepted
    EXPECT_EQ(result.refused, refusals);
    std::vector<int> lines;
    for (const auto& row : result.accepted)
        lines.push_back(row.line);
    EXPECT_EQ(lines, acceptedLines);
    // The header and every non-blank row count as records; the blank line is not one.
    EXPECT_EQ(result.records, static_cast<int>(1 + refusals.size() + acceptedLines.size()));

    // Guards the [0] and [1] indexing below.
    ASSERT_FALSE(result.accepted.empty());
    const WordCard& deploy = result.accepted[0].card;
    EXPECT_EQ(deploy.Word, "to deploy");
    EXPECT_EQ(deploy.Translation, "деплоить###развёртывать");
    EXPECT_EQ(deploy.Phrase, "We deploy every Tuesday.");
    // The brackets that mark the gap are removed from the phrase translation, and the text they
    // held becomes ClozeTarget.
    EXPECT_EQ(deploy.PhraseTranslation, "Мы деплоим в прод каждый вторник.");
    EXPECT_EQ(deploy.ClozeTarget, "деплоим");
    const WordCard& standup = result.accepted[1].card;
    EXPECT_EQ(standup.Phrase, QString());
    EXPECT_EQ(standup.PhraseTranslation, QString());
    EXPECT_EQ(standup.ClozeTarget, " "); // the card format's "no gap"
    // Finds an accepted card by its word. A missing word is reported as a failure that names it,
    // and a default card is returned, so the checks after it fail rather than read past the list.
    const auto card = [&](const char* word) {
        for (const auto& row : result.accepted)
            if (row.card.Word == QLatin1String(word))
                return row.card;
        ADD_FAILURE() << word;
        return WordCard{};
    };
    EXPECT_EQ(card("linter").ClozeTarget, "линтер");
    // The typographic apostrophe in the row comes back as a plain ASCII apostrophe.
    EXPECT_EQ(card("to ship").Phrase, "Don't ship on Friday.");
    // The same alternative written twice within one label is kept, not refused.
    EXPECT_EQ(card("shipping").Translation, "отгрузка###отгрузка");
    EXPECT_EQ(card("to fix").ClozeTarget, "это");
    // Parentheses outside the gap stay in the text; only the brackets are removed. In the patch
    // row the gap sits inside parentheses, and that row is refused as GapNotFound.
    EXPECT_EQ(card("to fix").PhraseTranslation, "Почини (потом) это.");
}

// One input that must be refused as a whole, and the reason it must give.
struct FileCase {
    const char* name;
    QByteArray bytes;
    R reason;
};

TEST(WordTableImport, AFileThatIsNoTableIsRefusedWhole)
{
    // Explicit lengths here and below keep the embedded zero bytes, which the constructor taking
    // only a pointer would stop at.
    const QByteArray cp1251 = QByteArray("bug\t\xE1\xE0\xE3\n", 8);
    const QByteArray png = QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
    const QByteArray elf = QByteArray("\x7F"
                                      "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x02\0>\0",
                                      20);
    const QByteArray utf16 = QByteArray("\xFF\xFE"
                                        "b\0u\0g\0\t\0",
                                        10);
    const FileCase cases[] = {
        {"Windows-1251", cp1251, R::NotUtf8},
        {"PNG picture", png, R::NotUtf8},
        {"UTF-16", utf16, R::NotUtf8},
        {"program (valid UTF-8, with NULs)", elf, R::NotATable},
        {"text without separators", "just some words\nand more\n", R::NotATable},
        {"empty", "", R::NoRows},
        {"only blank lines and cells", " \n\t\t\n\r\n", R::NoRows},
        {"a header and nothing else", Utf8("Слово\tПеревод\n"), R::NoRows},
        {"too large", QByteArray(WordTableImport::kMaxFileBytes + 1, 'a'), R::FileTooLarge},
        // Hostile forms: UTF-8 that a lax decoder would take ('/' in two bytes, a lone surrogate), a NUL
        // after a byte-order mark, one line of a hundred thousand empty cells.
        {"overlong UTF-8", QByteArray("bug\t\xC0\xAF\n"), R::NotUtf8},
        {"UTF-8 of a surrogate", QByteArray("bug\t\xED\xA0\x80\n"), R::NotUtf8},
        {"a NUL after the byte-order mark", QByteArray("\xEF\xBB\xBF\0bug\tбаг\n", 15), R::NotATable},
        {"a line of empty cells only", QByteArray(100000, '\t') + '\n', R::NoRows},
    };
    for (const FileCase& c : cases) {
        const WordTableImport::Result result = kImport.Read(c.bytes);
        EXPECT_EQ(result.fileRefusal, c.reason) << c.name;
        // A whole-file refusal lists no rows at all, unlike TooFewCards, which still returns the
        // rows it read.
        EXPECT_TRUE(result.accepted.empty() && result.refused.empty()) << c.name;
        EXPECT_FALSE(result.Importable()) << c.name;
    }
}

struct FormCase {
    const char* name;
    QByteArray bytes;
    int headerLine;
    QChar separator;
    std::vector<int> lines; // of the three cards
};

// The same three cards in the forms spreadsheets and editors write.
TEST(WordTableImport, TsvAndCsvWithOrWithoutHeaderCrlfAndBomGiveTheSameCards)
{
    const FormCase cases[] = {
        {"TSV, English header",
         Utf8("word\ttranslation\tphrase\tphrase translation\nto ship\tвыпускать\tWe ship it, \"as is\", today.\t"
              "Мы [выпускаем] это «как есть» сегодня.\nbuild\tсборка\nbacklog\tбэклог###очередь задач\n"),
         1,
         u'\t',
         {2, 3, 4}},
        {"TSV, no header",
         Utf8("to ship\tвыпускать\tWe ship it, \"as is\", today.\tМы [выпускаем] это «как есть» сегодня.\n\n"
              "build\tсборка\nbacklog\tбэклог###очередь задач"),
         0,
         u'\t',
         {1, 3, 4}},
        {"TSV, Russian header, CRLF",
         Utf8("Слово\tПеревод\tФраза\tПеревод фразы\r\nto ship\tвыпускать\tWe ship it, \"as is\", today.\t"
              "Мы [выпускаем] это «как есть» сегодня.\r\nbuild\tсборка\r\nbacklog\tбэклог###очередь задач\r\n"),
         1,
         u'\t',
         {2, 3, 4}},
        {"CSV, quoted commas and quotes, BOM, CRLF",
         "\xEF\xBB\xBF" + Utf8("English,Russian,Example,Пример\r\n\"to ship\",выпускать,\"We ship it, \"\"as is\"\", "
                               "today.\",\"Мы [выпускаем] это «как есть» сегодня.\"\r\nbuild,сборка,,\r\n"
                               "backlog,\"бэклог###очередь задач\"\r\n"),
         1,
         u',',
         {2, 3, 4}},
        {"CSV with semicolons, no header",
         Utf8("to ship;выпускать;\"We ship it, \"\"as is\"\", today.\";Мы [выпускаем] это «как есть» сегодня.\n"
              "build;сборка\nbacklog;бэклог###очередь задач\n"),
         0,
         u';',
         {1, 2, 3}},
    };
    for (const FormCase& c : cases) {
        const WordTableImport::Result result = kImport.Read(c.bytes);
        EXPECT_EQ(result.headerLine, c.headerLine) << c.name;
        EXPECT_EQ(result.separator, c.separator) << c.name;
        EXPECT_TRUE(result.refused.empty()) << c.name;
        // Stops this case before it indexes three cards that are not there.
        ASSERT_EQ(result.accepted.size(), 3u) << c.name;
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_EQ(result.accepted[k].line, c.lines[k]) << c.name << " card " << k;
        const WordCard& ship = result.accepted[0].card;
        EXPECT_EQ(ship.Word, "to ship") << c.name;
        EXPECT_EQ(ship.Phrase, "We ship it, \"as is\", today.") << c.name;
        EXPECT_EQ(ship.PhraseTranslation, "Мы выпускаем это «как есть» сегодня.") << c.name;
        EXPECT_EQ(ship.ClozeTarget, "выпускаем") << c.name;
        EXPECT_EQ(result.accepted[2].card.Translation, "бэклог###очередь задач") << c.name;
    }
}

TEST(WordTableImport, AQuotedLineBreakOrAnOpenQuoteCostsOneRowAndTheLinesAfterKeepTheirNumbers)
{
    const QByteArray file = Utf8("build,сборка\n\"two\nlines\",перенос\nmerge,мерж\n\"open,кавычка\nrebase,ребейз\n");
    const WordTableImport::Result result = kImport.Read(file);
    const std::vector<WordTableImport::RefusedRow> refused = {{2, R::ControlCharacter}, {5, R::UnclosedQuote}};
    EXPECT_EQ(result.refused, refused);
    ASSERT_EQ(result.accepted.size(), 3u);
    EXPECT_EQ(result.accepted[1].line, 4);
    EXPECT_EQ(result.accepted[2].line, 6);
    EXPECT_EQ(result.accepted[2].card.Word, "rebase");
}

TEST(WordTableImport, ALastShortUnitRepeatsTheEndOfTheUnitBeforeIt)
{
    // Units are 22 cards each: 21 cards make none, 22 make one that ends at index 21, and 44 make
    // two, the second starting at index 22 with no overlap.
    EXPECT_TRUE(WordTableImport::SplitIntoUnits(0).empty());
    EXPECT_TRUE(WordTableImport::SplitIntoUnits(21).empty());
    ASSERT_EQ(WordTableImport::SplitIntoUnits(22).size(), 1u);
    EXPECT_EQ(WordTableImport::SplitIntoUnits(22)[0].back(), 21);
    ASSERT_EQ(WordTableImport::SplitIntoUnits(44).size(), 2u);
    EXPECT_EQ(WordTableImport::SplitIntoUnits(44)[1].front(), 22);

    // Thirty rows: two units, the second the last 22 cards (8 new, 14 from the first).
    QByteArray file;
    for (int n = 1; n <= 30; ++n)
        file += Utf8(GoodRow(n));
    const WordTableImport::Result result = kImport.Read(file);
    EXPECT_TRUE(result.Importable());
    ASSERT_EQ(result.units.size(), 2u);
    EXPECT_EQ(result.units[0].front(), 0);
    EXPECT_EQ(result.units[0].back(), 21);
    // With 30 cards the last unit takes the final 22, indices 8 to 29. Indices 8 to 21 of the
    // first unit therefore come back: 22 − 8 = 14.
    EXPECT_EQ(result.units[1].front(), 8);
    EXPECT_EQ(result.units[1].back(), 29);
    EXPECT_EQ(result.repeatedInLastUnit, 14);
    // Every unit's words and labels differ, as a unit file needs.
    for (const WordTableImport::Unit& unit : result.units) {
        QSet<QString> words;
        QSet<QString> labels;
        for (const int k : unit) {
            words.insert(result.accepted[static_cast<std::size_t>(k)].card.Word);
            labels.insert(result.accepted[static_cast<std::size_t>(k)].card.Translation);
        }
        EXPECT_EQ(words.size(), 22);
        EXPECT_EQ(labels.size(), 22);
    }

    // Twenty-one rows make no unit: the file is refused for that, its rows still listed.
    QByteArray shortFile;
    for (int n = 1; n <= 21; ++n)
        shortFile += Utf8(GoodRow(n));
    const WordTableImport::Result few = kImport.Read(shortFile);
    EXPECT_EQ(few.fileRefusal, R::TooFewCards);
    EXPECT_EQ(few.accepted.size(), 21u);
    EXPECT_TRUE(few.units.empty());
}

TEST(WordTableImport, RowsPastTheLimitAreRefusedByLine)
{
    QByteArray file = "word\ttranslation\n";
    file += "\tempty\n"; // a refused row still counts toward the limit
    // The data rows are the empty-word row plus kMaxRows + 1 good rows, kMaxRows + 2 in all. Only
    // the first kMaxRows are read, so kMaxRows − 1 good rows are accepted, and the last two, on
    // lines kMaxRows + 2 and kMaxRows + 3, are refused.
    for (int n = 1; n <= WordTableImport::kMaxRows + 1; ++n)
        file += Utf8(GoodRow(n));
    const WordTableImport::Result result = kImport.Read(file);
    EXPECT_EQ(result.accepted.size(), static_cast<std::size_t>(WordTableImport::kMaxRows - 1));
    const std::vector<WordTableImport::RefusedRow> refused = {{2, R::EmptyWord},
                                                              {WordTableImport::kMaxRows + 2, R::OverRowLimit},
                                                              {WordTableImport::kMaxRows + 3, R::OverRowLimit}};
    EXPECT_EQ(result.refused, refused);
    // With kMaxRows at 440, 19 × 22 = 418 cards fill the full units and leave 21 new ones. The
    // twentieth unit takes the last 22 cards, indices 417 to 438, so it also reuses the final card
    // of the nineteenth.
    EXPECT_EQ(result.units.size(), 20u); // 439 cards: 19 full units and one that repeats a card
    EXPECT_EQ(result.repeatedInLastUnit, 1);
}

TEST(WordTableImport, EveryReasonHasItsOwnTextWithTheLimitsFilledIn)
{
    QSet<QString> texts;
    int reasons = 0;
    // Walks every enumerator from NotUtf8 to OverRowLimit by number, which counts on them being
    // consecutive; 5 fills any count a text takes.
    for (int r = static_cast<int>(R::NotUtf8); r <= static_cast<int>(R::OverRowLimit); ++r, ++reasons) {
        const QString text = ImportRefusalText(static_cast<R>(r), 5);
        EXPECT_FALSE(text.isEmpty()) << r;
        // A leftover percent sign would mean a placeholder was left unfilled.
        EXPECT_FALSE(text.contains(u'%')) << r;
        texts.insert(text);
    }
    // No two reasons may share a text.
    EXPECT_EQ(texts.size(), reasons);
    // Without a count, the row-limit text still carries the limit 440. TooFewCards carries both
    // the count it is given and the unit size 22.
    EXPECT_TRUE(ImportRefusalText(R::OverRowLimit).contains(QStringLiteral("440")));
    EXPECT_TRUE(ImportRefusalText(R::TooFewCards, 5).contains(QStringLiteral("5")));
    EXPECT_TRUE(ImportRefusalText(R::TooFewCards, 5).contains(QStringLiteral("22")));
    // A row's message carries its line number together with the reason's own text.
    EXPECT_TRUE(RefusedRowText(17, R::EmptyWord).contains(QStringLiteral("17")));
    EXPECT_TRUE(RefusedRowText(17, R::EmptyWord).contains(ImportRefusalText(R::EmptyWord)));
}

} // namespace
} // namespace vx
