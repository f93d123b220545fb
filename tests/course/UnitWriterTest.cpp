/*
 * Tests building a unit from author sources: a tab-separated table and a folder of WAV files. The
 * table has a header line and one row per card, and the folder holds three sounds per card named
 * by a two-digit card number. UnitSources writes SampleCards, with optional edits to cards, rows
 * or files, into a temporary folder for BuildUnitFromSources. A successful image is loaded back
 * through CourseFolder; a refused one must carry no image and an error naming where the problem
 * lies. A last test checks which WAV formats WaveInfo::Parse accepts and what reason it gives for
 * the rest.
 */
#include "CourseFixture.h"
#include "WaveInfo.h"

#include <functional>

namespace vx::test {
namespace {

// The sources a course author keeps: a table and one folder of sounds.
class UnitSources : public CourseFolder {
public:
    void SetUp() override
    {
        CourseFolder::SetUp();
        // Checked after the base setup, because every path below lies in this temporary folder.
        ASSERT_TRUE(dir_.isValid());
    }

    QString Table() const { return dir_.filePath("unit.tsv"); }
    QString Sounds() const { return dir_.filePath("sounds"); }

    // Row 0 is the header, so card n is row n, on line n + 1. editRows changes the UTF-8 rows
    // after they are built, which lets a case write bytes a QString could not hold.
    void Write(const UnitCards& cards, const std::function<void(QList<QByteArray>&)>& editRows = {})
    {
        QList<QByteArray> rows{kTableColumns.join('\t').toUtf8()};
        for (const WordCard& c : cards)
            rows << QStringList{c.Word,
                                c.Translation,
                                c.Phrase,
                                c.Phrase2,
                                c.Extra,
                                c.PhraseTranslation,
                                c.Phrase2Translation,
                                c.ClozeTarget}
                        .join('\t')
                        .toUtf8();
        if (editRows)
            editRows(rows);
        // Every row, the last included, ends in a newline.
        WriteFile(Table(), rows.join('\n') + '\n');
        QDir().mkpath(Sounds());
        for (int i = 0; i < UnitFile::kCards; ++i) {
            const WordCard& c = cards[static_cast<std::size_t>(i)];
            // Card 1's stem gives "01-word.wav", "01-phrase.wav" and "01-phrase2.wav".
            const QString stem = Sounds() + QStringLiteral("/%1-").arg(i + 1, 2, 10, QChar('0'));
            WriteFile(stem + "word.wav", c.WordSound);
            WriteFile(stem + "phrase.wav", c.PhraseSound);
            WriteFile(stem + "phrase2.wav", c.Phrase2Sound);
        }
    }

    static void WriteFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        // Truncate matters because cases rewrite the same files: a shorter sound must not keep the
        // tail of a longer earlier one.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    QTemporaryDir dir_;
};

TEST_F(UnitSources, TableAndSoundsBecomeAUnitThatLoadsBackEqual)
{
    const UnitCards cards = SampleCards();
    Write(cards);
    const UnitBuild build = BuildUnitFromSources(Table(), Sounds());
    ASSERT_TRUE(build.Ok()) << build.errors.join('\n').toStdString();
    EXPECT_GE(build.image.size(), UnitFile::kMinFileBytes);
    // The sample sources are clean, so any warning here points to a change in the checks.
    EXPECT_TRUE(build.warnings.isEmpty()) << build.warnings.join('\n').toStdString();

    WriteUnit(1, build.image);
    ASSERT_EQ(LoadIntoMemory(1), UnitLoaded);
    for (std::size_t i = 0; i < cards.size(); ++i)
        EXPECT_EQ(Loaded()[i], cards[i]) << "card " << i;
}

// Each refusal names the card and the field, so the author knows where to look.
TEST_F(UnitSources, RefusesBadSourcesNamingTheCardAndField)
{
    struct Case {
        const char* name;
        std::function<void(UnitCards&)> editCards;
        std::function<void(QList<QByteArray>&)> editRows;
        std::function<void(UnitSources&)> editFiles;
        const char* expected;
    };
    const Case cases[] = {
        {"21 cards", {}, [](QList<QByteArray>& r) { r.removeLast(); }, {}, "21 cards"},
        {"23 cards", {}, [](QList<QByteArray>& r) { r << r.back(); }, {}, "23 cards"},
        {"wrong header", {}, [](QList<QByteArray>& r) { r[0].replace("gap_target", "gap"); }, {}, "header line"},
        {"a field too few",
         {},
         [](QList<QByteArray>& r) { r[3].truncate(r[3].lastIndexOf('\t')); },
         {},
         "card 03 (line 4): 7 fields"},
        {"not UTF-8",
         {},
         [](QList<QByteArray>& r) { r[5].replace("word 5", "word \xC3\x28"); },
         {},
         "card 05 (line 6), field word: not valid UTF-8"},
        {"missing sound",
         {},
         {},
         [](UnitSources& s) { QFile::remove(s.Sounds() + "/03-phrase2.wav"); },
         "card 03 (\"word 3\"), sound 03-phrase2.wav: missing"},
        {"not a wave file",
         [](UnitCards& c) { c[6].PhraseSound = QByteArray(5000, 'x'); },
         {},
         {},
         "card 07 (\"word 7\"), sound 07-phrase.wav: not a RIFF/WAVE file"},
        {"wave cut short",
         [](UnitCards& c) { c[8].WordSound.chop(100); },
         {},
         {},
         "card 09 (\"word 9\"), sound 09-word.wav: RIFF size"},
        {"Windows-1251 cannot carry it",
         [](UnitCards& c) { c[1].Translation = QStringLiteral("слово 😀"); },
         {},
         {},
         "card 02 (\"word 2\"), field translation: holds characters that Windows-1251 cannot carry"},
        {"Chinese in a phrase",
         [](UnitCards& c) { c[10].Phrase = QStringLiteral("Use 漢字 here."); },
         {},
         {},
         "card 11 (\"word 11\"), field phrase: holds characters that Windows-1251 cannot carry"},
        {"empty word", [](UnitCards& c) { c[4].Word.clear(); }, {}, {}, "card 05, field word: is empty"},
        {"alternatives in a phrase",
         [](UnitCards& c) { c[2].Phrase = "one###two"; },
         {},
         {},
         "card 03 (\"word 3\"), field phrase: holds \"###\""},
        {"two cards share a translation",
         [](UnitCards& c) { c[9].Translation = c[8].Translation; },
         {},
         {},
         "card 10 (\"word 10\"), field translation: another card has the same translation"},
        {"under 200,000 bytes",
         [](UnitCards& c) {
             // Every sound is a short noise wave, so the packed file ends up far below 200,000
             // bytes.
             for (WordCard& w : c)
                 w.Phrase2Sound = w.PhraseSound = w.WordSound = NoiseWave(1000, 1);
         },
         {},
         {},
         "under the minimum of 200000 bytes"},
        {"over the inflate limit",
         [](UnitCards& c) {
             // Two long noise sounds per card push the inflated data over 11,999,999 bytes.
             for (WordCard& w : c)
                 w.Phrase2Sound = w.PhraseSound = NoiseWave(10 * 16000, 2, 16000);
         },
         {},
         {},
         "over the limit of 11999999 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnitCards cards = SampleCards();
        if (c.editCards)
            c.editCards(cards);
        Write(cards, c.editRows);
        if (c.editFiles)
            c.editFiles(*this);
        const UnitBuild build = BuildUnitFromSources(Table(), Sounds(), 1);
        EXPECT_FALSE(build.Ok());
        // A refused build carries no image, so nothing half-made can be written.
        EXPECT_TRUE(build.image.isEmpty());
        EXPECT_TRUE(build.errors.join('\n').contains(QString::fromUtf8(c.expected)))
            << build.errors.join('\n').toStdString();
    }
}

// The gap exercise looks for the target in the phrase translation with its first "(...)" removed and
// double spaces collapsed, by exact comparison. A target it cannot find leaves the phrase without a
// gap: the unit is refused. A blank target lets the program guess: a warning, as is a target whose
// first occurrence is only part of a word.
TEST_F(UnitSources, GapTargetIsCheckedAsTheGapExerciseSearchesForIt)
{
    enum Outcome { Clean, Warning, Refused };
    struct Case {
        const char* name;
        const char* phraseTranslation;
        const char* target;
        Outcome outcome;
        const char* says; // part of the message
    };
    // Card 4's phrase translation is searched after removing the first "(...)" and collapsing
    // double spaces. For example, "Один) два (три) четыре." becomes "Один) два четыре.", which
    // contains "два четыре". With "###" the target and the translation are compared alternative by
    // alternative.
    const Case cases[] = {
        {"a whole word", "Мы используем слово каждый день.", "слово", Clean, ""},
        {"two words across a collapsed double space", "Мы  используем слово.", "Мы используем", Clean, ""},
        {"only the first parenthesised part is removed", "Один (два) три (четыре).", "четыре", Clean, ""},
        {"a ')' before the '(' closes nothing", "Один) два (три) четыре.", "два четыре", Clean, ""},
        {"the target also outside the parentheses", "Слово (слово) и слово.", "слово", Clean, ""},
        {"absent", "Мы используем слово.", "ключ", Refused, "\"ключ\" does not occur in \"Мы используем слово.\""},
        {"another case", "Слово дня.", "слово", Refused, "does not occur"},
        {"only inside the parentheses", "Мы используем (это слово) каждый день.", "слово", Refused,
         "does not occur in \"Мы используем каждый день.\""},
        {"with the double space the exercise collapses", "Мы используем слово.", "используем  слово", Refused,
         "does not occur"},
        {"second alternative absent", "Слово один.###Вариант два.", "Слово###слово", Refused,
         "\"слово\" does not occur in \"Вариант два.\""},
        {"alternatives both present", "Слово один.###Вариант два.", "Слово###Вариант", Clean, ""},
        {"first occurrence inside a longer word", "Словосочетание и слово.", "Слово", Warning, "part of a longer word"},
        {"empty", "Мы используем слово.", "", Warning, "empty, so the program guesses"},
        {"one space", "Мы используем слово.", " ", Warning, "one space, which the program reads as empty"},
        {"two spaces", "Мы используем слово.", "  ", Warning, "only spaces"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnitCards cards = SampleCards();
        cards[3].PhraseTranslation = QString::fromUtf8(c.phraseTranslation);
        cards[3].ClozeTarget = QString::fromUtf8(c.target);
        Write(cards);
        const UnitBuild build = BuildUnitFromSources(Table(), Sounds(), 1);
        // Errors and warnings are joined only to show everything when an expectation fails.
        const QString report = (build.errors + build.warnings).join('\n');
        EXPECT_EQ(build.Ok(), c.outcome != Refused) << report.toStdString();
        EXPECT_EQ(build.image.isEmpty(), c.outcome == Refused);
        // A refusal's message is looked for among the errors; a warning case's message is looked
        // for among the warnings.
        const QStringList& named = c.outcome == Refused ? build.errors : build.warnings;
        if (c.outcome == Clean) {
            EXPECT_TRUE(report.isEmpty()) << report.toStdString();
            continue;
        }
        // Exactly one message is expected, so one bad target cannot produce a second complaint.
        ASSERT_EQ(named.size(), 1) << report.toStdString();
        EXPECT_TRUE(named[0].startsWith(QStringLiteral("card 04 (\"word 4\"), field gap_target: ")))
            << report.toStdString();
        EXPECT_TRUE(named[0].contains(QString::fromUtf8(c.says))) << report.toStdString();
    }
}

QByteArray ImaAdpcmWave(int blocks, int blockAlign = 256)
{
    // Each block holds a 4-byte header carrying one sample, then two 4-bit samples per byte. For
    // blockAlign 256 that is 252 × 2 + 1 = 505 samples.
    const int samplesPerBlock = (blockAlign - 4) * 2 + 1;
    WaveFormat format;
    // 0x11 is the WAVE format tag for IMA ADPCM. The extra field carries samples per block, and
    // the fact chunk carries the total: 20 blocks give 10,100 samples.
    format.tag = 0x11;
    format.blockAlign = blockAlign;
    format.bits = 4;
    AppendLe16(format.extra, samplesPerBlock);
    format.factSamples = static_cast<std::uint32_t>(blocks * samplesPerBlock);
    return WaveImage(format, QByteArray(static_cast<qsizetype>(blocks * blockAlign), '\x11'));
}

TEST(WaveInfo, AcceptsPcmAndImaAdpcmAndNamesWhatIsWrongOtherwise)
{
    // Writes a little-endian 16-bit value at a byte offset of a copy of the image.
    auto patched = [](QByteArray w, int at, quint16 value) {
        w[at] = char(value & 0xFF);
        w[at + 1] = char(value >> 8);
        return w;
    };
    const QByteArray pcm = test::NoiseWave(4000, 1);
    const QByteArray ima = ImaAdpcmWave(20);
    struct Case {
        const char* name;
        QByteArray image;
        const char* why; // nullptr: accepted
    };
    // Offsets into the 44-byte canonical header: 20 format tag, 22 channels, 24 sample rate, 28
    // byte rate, 32 block align, 34 bits. This copy is patched to 8 bits, block align 1 and byte
    // rate 8000.
    QByteArray pcm8 = patched(patched(patched(pcm, 34, 8), 32, 1), 28, 8000);
    const Case cases[] = {
        {"16-bit PCM", pcm, nullptr},
        {"8-bit PCM", pcm8, nullptr},
        {"IMA ADPCM", ima, nullptr},
        {"24-bit PCM", patched(patched(pcm, 34, 24), 32, 3), "24-bit PCM"},
        {"float", patched(pcm, 20, 3), "format 3"},
        {"three channels", patched(pcm, 22, 3), "3 channels"},
        {"sample rate 4000", patched(pcm, 24, 4000), "sample rate 4000"},
        {"inconsistent ADPCM blocks", patched(ima, 32, 300), "inconsistent IMA ADPCM"},
        {"data past the end", pcm.left(pcm.size() - 10), "RIFF size"},
        {"too short to be a sound", test::NoiseWave(100, 1), "s long"},
        {"empty", QByteArray(), "not a RIFF/WAVE file"},
        {"header only", QByteArray("RIFF\x04\0\0\0WAVE", 12), "no format chunk"},
    };
    for (const Case& c : cases) {
        QString why;
        const std::optional<WaveInfo> info = WaveInfo::Parse(c.image, &why);
        if (!c.why) {
            EXPECT_TRUE(info.has_value()) << c.name << ": " << why.toStdString();
        } else {
            EXPECT_FALSE(info.has_value()) << c.name;
            EXPECT_TRUE(why.contains(QString::fromUtf8(c.why))) << c.name << ": " << why.toStdString();
        }
    }
}

} // namespace
} // namespace vx::test
