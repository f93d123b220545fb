// vx_catalog_tool: turns text/catalog.ru.txt into the enciphered C++ tables of the program.
#include "CatalogSource.h"
#include "TableWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>

namespace {

// Reads the whole file into `bytes` and reports a failed open on stderr itself, so a caller only
// has to return 1 on false; `bytes` is left untouched when the open fails.
bool ReadFile(const QString& path, QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: error: cannot read the file\n", qPrintable(path));
        return false;
    }
    bytes = file.readAll();
    return true;
}

// Prints the synopsis and returns 2, the status main uses for any bad command line, apart from 1
// for a failed read, check or write.
int Usage()
{
    std::fprintf(stderr, "usage: vx_catalog_tool --source FILE --settings FILE --output FILE --codes FILE "
                         "[--allow-missing]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QString sourcePath, settingsPath, outputPath, codesPath;
    bool allowMissing = false;
    // An option with a value consumes the next argument through the pre-increment of i. An option
    // given last without its value, or any unknown argument, ends the run with the usage. A
    // repeated option keeps its last value.
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        const bool hasValue = i + 1 < argc;
        if (arg == "--source" && hasValue)
            sourcePath = QString::fromLocal8Bit(argv[++i]);
        else if (arg == "--settings" && hasValue)
            settingsPath = QString::fromLocal8Bit(argv[++i]);
        else if (arg == "--output" && hasValue)
            outputPath = QString::fromLocal8Bit(argv[++i]);
        else if (arg == "--codes" && hasValue)
            codesPath = QString::fromLocal8Bit(argv[++i]);
        else if (arg == "--allow-missing")
            allowMissing = true;
        else
            return Usage();
    }
    // All four paths are required; --allow-missing is the only optional flag.
    if (sourcePath.isEmpty() || settingsPath.isEmpty() || outputPath.isEmpty() || codesPath.isEmpty())
        return Usage();

    QByteArray sourceBytes, settingsBytes;
    if (!ReadFile(sourcePath, sourceBytes) || !ReadFile(settingsPath, settingsBytes))
        return 1;
    // Check cross-checks what Parse and ParseSettings collected, so it has to run after both.
    vx::catalog::CatalogSource source;
    source.Parse(sourceBytes, sourcePath);
    source.ParseSettings(settingsBytes, settingsPath);
    source.Check(allowMissing);
    // Warnings are printed even when the run succeeds, so with --allow-missing the absent entries
    // still show in the build log.
    for (const QString& warning : source.Warnings())
        std::fprintf(stderr, "%s\n", qPrintable(warning));
    for (const QString& error : source.Errors())
        std::fprintf(stderr, "%s\n", qPrintable(error));
    // Any error stops the run before either output is written, so the previously generated files
    // stay as they were.
    if (!source.Errors().isEmpty())
        return 1;

    // The names change rarely: the header is rewritten only when it changes, so that a new text does not
    // rebuild every file that names a message.
    const QByteArray codes = vx::catalog::TableWriter::WriteCodes(source, QFileInfo(sourcePath).fileName());
    QByteArray oldCodes;
    // A missing file, an unreadable one or different bytes all lead to a rewrite; identical bytes
    // leave the file and its timestamp alone.
    if (!QFileInfo::exists(codesPath) || !ReadFile(codesPath, oldCodes) || oldCodes != codes) {
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // write never leaves a half-written header.
        QSaveFile codesOut(codesPath);
        if (!codesOut.open(QIODevice::WriteOnly) || codesOut.write(codes) < 0 || !codesOut.commit()) {
            std::fprintf(stderr, "%s: error: cannot write the file\n", qPrintable(codesPath));
            return 1;
        }
    }

    // The tables are written on every run, unlike the names header.
    QSaveFile out(outputPath);
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(vx::catalog::TableWriter::Write(source, QFileInfo(sourcePath).fileName())) < 0 || !out.commit()) {
        std::fprintf(stderr, "%s: error: cannot write the file\n", qPrintable(outputPath));
        return 1;
    }
    return 0;
}
