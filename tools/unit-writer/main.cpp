// unit-writer: builds one unit file from a course table and its sounds.
#include "UnitWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

namespace {

// %1 is the name the tool was started under (voxtera-unit-writer once installed).
const char* const kHelp = R"(Usage: %1 --table UNIT.tsv --sounds FOLDER --out FILE [--level N] [--quiet]

Builds one Voxtera unit file from a course table and the card sounds.

  --table UNIT.tsv   the unit's table: UTF-8, tab-separated, one header line and exactly 22 cards.
                     Columns: word, translation, phrase, phrase2, extra, phrase_translation,
                     phrase2_translation, gap_target. "###" separates alternatives in translation,
                     phrase_translation, phrase2_translation and gap_target.
                     gap_target is the part of phrase_translation that the gap exercise hides,
                     copied exactly (same letters, same case). It must occur in phrase_translation
                     once its first parenthesised part is removed and double spaces are collapsed;
                     otherwise the unit is refused. An empty gap_target, or one of only spaces
                     (a single space too), lets the program guess the word to hide: a warning.
  --sounds FOLDER    the card sounds: NN-word.wav, NN-phrase.wav and NN-phrase2.wav for card NN
                     (01 to 22, in table order). PCM (8 or 16 bit) or IMA ADPCM wave files,
                     mono or stereo, 8 to 48 kHz, 0.05 to 60 seconds each.
  --out FILE         the unit file to write (folders are created). It is replaced only when the
                     unit is built without errors.
  --level N          zlib compression level 0 to 9 (default 9).
  --quiet            print nothing but errors and warnings.
  --help             this text.

Every text must be encodable in Windows-1251 (Russian letters, ё, «», — are fine; emoji are not).
The unit file must come out at 200,000 bytes or more, and the unit's data under 12,000,000 bytes.
Each problem is reported with its card and field; the exit code is 0 when the file was written,
1 when the unit was refused, 2 for a usage error.
)";

// Reports a usage error on stderr, naming the tool and pointing to --help, and returns 2, the
// usage exit code the help text promises.
int Usage(const QByteArray& name, const QString& message)
{
    std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", name.constData(), qUtf8Printable(message), name.constData());
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString table;
    QString sounds;
    QString out;
    int level = 9;
    bool quiet = false;
    // Messages name the tool by the file name of argv[0] alone, without its folder.
    const QByteArray name = QFileInfo(app.arguments().value(0)).fileName().toUtf8();
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Takes the next argument as the option's value and moves `i` past it; it returns false
        // only when the option is the last argument, so a following option such as "--out" would
        // be taken as the value.
        auto value = [&](QString& into) {
            if (i + 1 >= args.size())
                return false;
            into = args[++i];
            return true;
        };
        // --help ends parsing with exit code 0 even when later arguments are wrong; an unknown
        // argument before it has already returned 2.
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            std::fputs(qUtf8Printable(QString::fromUtf8(kHelp).arg(QString::fromUtf8(name))), stdout);
            return 0;
        }
        if (a == QLatin1String("--quiet")) {
            quiet = true;
        } else if (a == QLatin1String("--table")) {
            if (!value(table))
                return Usage(name, QStringLiteral("--table needs a file"));
        } else if (a == QLatin1String("--sounds")) {
            if (!value(sounds))
                return Usage(name, QStringLiteral("--sounds needs a folder"));
        } else if (a == QLatin1String("--out")) {
            if (!value(out))
                return Usage(name, QStringLiteral("--out needs a file"));
        } else if (a == QLatin1String("--level")) {
            QString text;
            bool ok = false;
            // When the value is missing, or toInt fails, `ok` stays false and the option is
            // refused below.
            if (value(text))
                level = text.toInt(&ok);
            if (!ok || level < 0 || level > 9)
                return Usage(name, QStringLiteral("--level needs a number from 0 to 9"));
        } else {
            return Usage(name, QStringLiteral("unknown argument '%1'").arg(a));
        }
    }
    // Options may come in any order; one given twice keeps its last value.
    if (table.isEmpty() || sounds.isEmpty() || out.isEmpty())
        return Usage(name, QStringLiteral("--table, --sounds and --out are all needed"));

    const vx::UnitBuild build = vx::BuildUnitFromSources(table, sounds, level);
    // Warnings and errors always go to stderr; --quiet only drops the success line at the end.
    for (const QString& w : build.warnings)
        std::fprintf(stderr, "%s: %s: warning: %s\n", name.constData(), qUtf8Printable(table), qUtf8Printable(w));
    for (const QString& e : build.errors)
        std::fprintf(stderr, "%s: %s: error: %s\n", name.constData(), qUtf8Printable(table), qUtf8Printable(e));
    // On refusal the output file is neither created nor touched.
    if (!build.Ok()) {
        std::fprintf(stderr, "%s: %s: refused, %s not written\n", name.constData(), qUtf8Printable(table),
                     qUtf8Printable(out));
        return 1;
    }

    // The folders are created first; mkpath's result is not checked, so a failure shows up as an
    // error from open or commit.
    QDir().mkpath(QFileInfo(out).absolutePath());
    // QSaveFile writes to a temporary file and replaces `out` only on commit, so a failed write
    // leaves any earlier file as it was.
    QSaveFile file(out);
    // A short write counts as a failure, as does a failed open or commit.
    if (!file.open(QIODevice::WriteOnly) || file.write(build.image) != build.image.size() || !file.commit()) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", name.constData(), qUtf8Printable(out),
                     qUtf8Printable(file.errorString()));
        return 1;
    }
    // The data size printed is the unit's plain data before packing, from plainBytes.
    if (!quiet)
        std::printf("%s: %s: %lld bytes (%lld bytes of data)\n", name.constData(), qUtf8Printable(out),
                    static_cast<long long>(build.image.size()), static_cast<long long>(build.plainBytes));
    return 0;
}
