// Writes the seed corpora of the fuzz programs, one folder each, from the real course (its tables and
// sounds) and from the kinds of input the tests use: vx_fuzz_seeds OUTPUT_FOLDER SOURCE_ROOT
#include "OverrideSigner.h"
#include "SignerSettings.h"
#include "UnitWriter.h"

#include "platform/desktop/DesktopSettings.h"
#include "progress/FakeProgressClock.h"
#include "progress/ProgressStore.h"
#include "support/RegistryStore.h"
#include "support/WaveImage.h"
#include "text/Cp1251.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

// Set by main before any seed writer runs; every seed folder is created beneath it.
QString outputFolder;

// Creates the target's folder on demand and writes the bytes whole; a failed open or a short write
// ends the process with a failure status, so an incomplete corpus never exits with success.
void Put(const QString& target, const QString& name, const QByteArray& bytes)
{
    const QString folder = outputFolder + QLatin1Char('/') + target;
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        std::exit(EXIT_FAILURE);
    }
}

// A missing or unreadable file yields empty bytes rather than an error, so absent course files
// produce empty or shorter seeds.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The course tables' texts with the first bytes of their real sounds: small inputs with the real layout.
void UnitDataSeeds(const QString& root)
{
    const QString course = root + QStringLiteral("/content/course");
    const QStringList tables = QDir(course + QStringLiteral("/units")).entryList({QStringLiteral("*.tsv")});
    for (const QString& table : tables) {
        // The first three characters of the table name, such as "001" from "001.tsv", name both
        // the sound folder and the seed.
        const QString unit = table.left(3);
        QStringList rows = QString::fromUtf8(ReadAll(course + QStringLiteral("/units/") + table))
                               .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Drops the table's header row.
        if (!rows.isEmpty())
            rows.removeFirst();
        vx::UnitCards cards;
        // Reads at most kCards rows; extra rows are ignored, and when there are fewer, the
        // remaining cards keep their defaults.
        for (int i = 0; i < vx::UnitFile::kCards && i < rows.size(); ++i) {
            const QStringList f = rows[i].split(QLatin1Char('\t'));
            vx::WordCard& c = cards[static_cast<std::size_t>(i)];
            const QString sounds =
                course + QStringLiteral("/sounds/%1/%2-").arg(unit).arg(i + 1, 2, 10, QLatin1Char('0'));
            // Only the first 48 bytes of each sound are kept, which keeps the seeds small while
            // preserving the real start of the file.
            c.WordSound = ReadAll(sounds + QStringLiteral("word.wav")).left(48);
            c.PhraseSound = ReadAll(sounds + QStringLiteral("phrase.wav")).left(48);
            c.Phrase2Sound = ReadAll(sounds + QStringLiteral("phrase2.wav")).left(48);
            // The table's first eight tab-separated columns map to the card texts in this order; a
            // shorter row leaves the later texts empty.
            QString* const texts[] = {&c.Word,
                                      &c.Translation,
                                      &c.Phrase,
                                      &c.Phrase2,
                                      &c.Extra,
                                      &c.PhraseTranslation,
                                      &c.Phrase2Translation,
                                      &c.ClozeTarget};
            for (int t = 0; t < 8 && t < f.size(); ++t)
                *texts[t] = f[t];
        }
        // No seed is written for a unit that BuildPlainData turns down.
        if (const auto plain = vx::BuildPlainData(cards))
            Put(QStringLiteral("unit_data"), QStringLiteral("course-") + unit, *plain);
    }
    // Empty cards, and the directory alone.
    if (const auto plain = vx::BuildPlainData(vx::UnitCards{}))
        Put(QStringLiteral("unit_data"), QStringLiteral("empty-cards"), *plain);
    // The directory's length filled with the character '0'.
    Put(QStringLiteral("unit_data"), QStringLiteral("directory-only"), QByteArray(vx::UnitFile::kDirectoryBytes, '0'));
}

// Patch scripts: a mode byte, then (3-byte offset, length, bytes) records.
void UnitPatchSeeds()
{
    // One set per mode value the patch fuzzer reads from its first byte: 0 patches the data, 1
    // patches and repacks it, and 2 patches the file image.
    for (char mode = 0; mode < 3; ++mode) {
        Put(QStringLiteral("unit_patch"), QStringLiteral("mode%1-none").arg(int(mode)), QByteArray(1, mode));
        // The last bytes (the directory, or the scrambled end and the check sum).
        QByteArray tail(1, mode);
        // Offset bytes ff ff ff read little-endian give 16777215, which the fuzzer takes modulo
        // the buffer length plus one; the length is 4, followed by four bytes of "9".
        tail += QByteArray::fromHex("ffffff"
                                    "04") +
                "9999";
        Put(QStringLiteral("unit_patch"), QStringLiteral("mode%1-tail").arg(int(mode)), tail);
        QByteArray head(1, mode);
        // Offset 0 and length 8, so eight bytes overwrite the buffer's start.
        head += QByteArray::fromHex("000000"
                                    "08") +
                QByteArray::fromHex("ffffff7f00000080");
        Put(QStringLiteral("unit_patch"), QStringLiteral("mode%1-head").arg(int(mode)), head);
        QByteArray cut(1, mode);
        // Offset bytes 40 42 0f give 1000000 little-endian, and a length of 0 makes the fuzzer cut
        // the buffer at 1000000 modulo its length plus one.
        cut += QByteArray::fromHex("40420f"
                                   "00");
        Put(QStringLiteral("unit_patch"), QStringLiteral("mode%1-cut").arg(int(mode)), cut);
    }
}

// Entries of the real catalog in the override file's format, signed and not, and the cases the tests
// hold: duplicate codes, malformed lines, a wrong check, a short file, lone CR and LF line ends.
void OverrideSeeds(const QString& root)
{
    const QStringList lines =
        QString::fromUtf8(ReadAll(root + QStringLiteral("/text/catalog.ru.txt"))).split(QLatin1Char('\n'));
    // Captures the code and the text of each "msg N | text" catalog line.
    static const QRegularExpression message(QStringLiteral("^msg (\\d+) \\| (.*)$"));
    QString body;
    int taken = 0;
    for (const QString& line : lines) {
        const QRegularExpressionMatch m = message.match(line);
        // Only the first 40 matches are kept, each as "[code]{text}" followed by CRLF.
        if (m.hasMatch() && taken++ < 40)
            body += QStringLiteral("[%1]{%2}\r\n").arg(m.captured(1), m.captured(2));
    }
    const QString salt = QString::fromLatin1(vx::kSignerSalt);
    // The text is turned into bytes before signing, because both the signer and the override
    // reader work on bytes.
    const QByteArray plain = vx::UnicodeToAnsi(body);
    QByteArray signedBytes;
    vx::OverrideSigner::Sign(plain, salt, signedBytes);
    Put(QStringLiteral("override"), QStringLiteral("catalog-signed"), signedBytes);
    Put(QStringLiteral("override"), QStringLiteral("catalog-unsigned"), plain);
    // The value 2147483648 is one past the largest 32-bit signed integer; the same string also
    // carries a repeated code, a lone CR, an LF-only end, nested braces and an empty code.
    const QByteArray cases = "[100]{one}\r\n[100]{two}\r\nnot an entry\r\n[x1]{bad code}\r\n[2147483648]{too big}\r"
                             "[7]{lone CR}\n[8]{nested {braces}}\r\n[]{empty}\r\n";
    QByteArray signedCases;
    vx::OverrideSigner::Sign(cases, salt, signedCases);
    Put(QStringLiteral("override"), QStringLiteral("cases-signed"), signedCases);
    // An entry followed by a 32-character hex line that is not its signature.
    Put(QStringLiteral("override"), QStringLiteral("wrong-check"),
        "[100]{text}\r\n0123456789ABCDEF0123456789ABCDEF\r\n");
    Put(QStringLiteral("override"), QStringLiteral("short"), "[1]{a}\r\n");
}

void SettingsSeeds()
{
    using vx::platform::DesktopSettings;
    // Encoded as UTF-8, the same way the settings fuzzer's backend looks keys up.
    const QByteArray key = vx::SettingsKeyPath().toUtf8();
    // Each pair is a value name and its value: nine-character stage strings, variants with a
    // letter, an out-of-range digit or nothing at all, an empty name, and a value whose explicit
    // length keeps an embedded NUL byte.
    const QList<QPair<QByteArray, QByteArray>> options{
        {"s", "111111001"}, {"s", "1x0101012"}, {"s", "111111301"},    {"s", ""},
        {"e", "p"},         {"e", "d"},         {"", "default value"}, {"s", QByteArray("11\0x", 4)}};
    int n = 0;
    for (const auto& [name, value] : options) {
        DesktopSettings::Values values;
        values[key][name] = value;
        values[key]["e"] = "r";
        // A second key whose value holds non-ASCII letters and the characters %&=[].
        values["other\\key"]["w"] = vx::UnicodeToAnsi(QStringLiteral("\u0416\u0451 %&=[]"));
        // Names the seeds values-0 through values-7.
        Put(QStringLiteral("settings"), QStringLiteral("values-%1").arg(n++), DesktopSettings::Serialize(values));
    }
    // Written by hand to include a comment line, CRLF line ends, a value with no name, a
    // percent-escaped value and a blank line.
    Put(QStringLiteral("settings"), QStringLiteral("crlf-and-comments"), "# c\r\n[k]\r\n=v\r\nn=%41%42\r\n\r\n");
}

void WaveSeeds(const QString& root)
{
    const QString sounds = root + QStringLiteral("/content/course/sounds/001");
    // Takes only the first three cards' sounds from unit 001.
    for (const QString& name : QDir(sounds).entryList({QStringLiteral("0[1-3]-*.wav")}))
        Put(QStringLiteral("wave"), QStringLiteral("course-") + name, ReadAll(sounds + QLatin1Char('/') + name));
    // 4000 bytes of sample data, all 0x11, shared by every synthetic sound.
    const QByteArray data(4000, '\x11');
    vx::WaveFormat pcm8;
    pcm8.bits = 8;
    pcm8.blockAlign = 1;
    Put(QStringLiteral("wave"), QStringLiteral("pcm8"), vx::WaveImage(pcm8, data));
    // PCM using WaveFormat's default fields.
    Put(QStringLiteral("wave"), QStringLiteral("pcm16"), vx::WaveImage(vx::WaveFormat{}, data));
    vx::WaveFormat ima;
    ima.tag = 0x11;
    ima.bits = 4;
    ima.blockAlign = 256;
    ima.extra = QByteArray::fromHex("f901"); // 505 samples per block
    ima.factSamples = 7000;
    Put(QStringLiteral("wave"), QStringLiteral("ima-adpcm"), vx::WaveImage(ima, data));
    // A copy of the ADPCM format with only its tag changed, so it keeps the same block size, extra
    // bytes and sample count.
    vx::WaveFormat ms = ima;
    ms.tag = 2;
    Put(QStringLiteral("wave"), QStringLiteral("ms-adpcm"), vx::WaveImage(ms, data));
}

// Stores the program made: empty, with answers, completions, bands and a schedule, and one at the first schema.
void ProgressStoreSeeds()
{
    QTemporaryDir folder;
    vx::FakeProgressClock clock;
    // The store is closed at the end of its inner block, so the file is read only after the store
    // has been destroyed.
    const auto made = [&](const QString& name, int answers) {
        const QString path = folder.path() + QLatin1Char('/') + name + QStringLiteral(".sqlite");
        {
            vx::ProgressStore store(vx::ProgressStore::Options{path, &clock, {}});
            for (int i = 0; i < answers; ++i) {
                vx::AnswerRecord a;
                // The unit cycles through 1 to 3, the card through 0 to 21 and the word through
                // word-0 to word-39, the verdict takes the values 1 to 3, and the response time
                // grows from 900 ms.
                a.unit = 1 + i % 3;
                a.card = i % 22;
                a.word = QStringLiteral("word-%1").arg(i % 40);
                a.kind = vx::AnswerKind::Typed;
                a.stage = vx::StudyStage::Typing;
                a.verdict = static_cast<vx::AnswerVerdict>(1 + i % 3);
                a.responseMs = 900 + i;
                store.RecordAnswer(a);
                // Each answer is stamped 61 s after the one before, so 60 answers span 3660 s.
                clock.Advance(61 * 1000);
            }
            // Only a store that holds answers also gets stage and unit completions, a speaking
            // band and a schedule row.
            if (answers > 0) {
                store.RecordStageDone(1, vx::StudyStage::Typing);
                store.RecordUnitDone(1);
                store.RecordSpeakingBand(1, 2, QStringLiteral("word-2"), vx::SpeakingBand::Fair);
                store.KeepSchedule(vx::ScheduleRecord{QStringLiteral("word-1"), 1, 1, 2.3, 5.1, 1000, 90000});
            }
        }
        Put(QStringLiteral("progress_store"), name, ReadAll(path));
    };
    made(QStringLiteral("empty-store"), 0);
    made(QStringLiteral("small-store"), 60);
}

// A course table (eight columns, so its rows are refused as too wide), its first four columns as a TSV, and
// a CSV with quotes, a header, CRLF and a byte-order mark.
void WordTableSeeds(const QString& root)
{
    const QString table = root + QStringLiteral("/content/course/units/001.tsv");
    const QByteArray course = ReadAll(table);
    Put(QStringLiteral("word_table"), QStringLiteral("course-001.tsv"), course);
    QByteArray narrow;
    for (const QByteArray& line : course.split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        // Rows with at least eight fields keep columns 0, 1, 2 and 5, which in the card order
        // above are the word, translation, phrase and phrase translation.
        if (fields.size() >= 8)
            narrow += fields[0] + '\t' + fields[1] + '\t' + fields[2] + '\t' + fields[5] + '\n';
    }
    Put(QStringLiteral("word_table"), QStringLiteral("four-columns.tsv"), narrow);
    // A UTF-8 byte-order mark, a header, quoted fields with doubled quotes, a semicolon row and a
    // final quoted field that is never closed.
    Put(QStringLiteral("word_table"), QStringLiteral("quoted.csv"),
        QByteArray("\xEF\xBB\xBFword,translation,phrase,phrase_translation\r\n"
                   "\"to ship\",\"\xD0\xB2\xD1\x8B\xD0\xBF\xD1\x83\xD1\x81\xD0\xBA\",\"Ship it, \"\"now\"\".\","
                   "\"[\xD0\xB2\xD1\x8B\xD0\xBF\xD1\x83\xD1\x81\xD0\xBA] \xD0\xB5\xD0\xB3\xD0\xBE.\"\r\n"
                   "build;x\r\n\"open,quote\n"));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Exactly two arguments are required: the output folder and the source root.
    if (argc != 3) {
        std::fprintf(stderr, "usage: vx_fuzz_seeds OUTPUT_FOLDER SOURCE_ROOT\n");
        return EXIT_FAILURE;
    }
    outputFolder = QString::fromLocal8Bit(argv[1]);
    const QString root = QString::fromLocal8Bit(argv[2]);
    // Each writer fills its own target folder under outputFolder; the progress stores are built in
    // a temporary folder of their own.
    UnitDataSeeds(root);
    UnitPatchSeeds();
    OverrideSeeds(root);
    SettingsSeeds();
    WaveSeeds(root);
    ProgressStoreSeeds();
    WordTableSeeds(root);
    return EXIT_SUCCESS;
}
