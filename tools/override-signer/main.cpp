// vx_override_signer: signs and verifies Voxtera override files (see docs/translators.md).
#include "OverrideSigner.h"
#include "SignerSettings.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>
#include <cstring>

namespace {

// Each %s is the name the tool was started under (voxtera-override-signer once installed).
const char kHelp[] = "Usage: %s sign FILE\n"
                     "  or:  %s verify FILE\n"
                     "  or:  %s --help\n"
                     "\n"
                     "Signs and verifies override files of Voxtera's texts.\n"
                     "\n"
                     "  sign FILE     add or replace the check line of an override file\n"
                     "  verify FILE   tell whether the program will accept the file (exit 0 or 1)\n"
                     "  --help        this text\n"
                     "\n"
                     "An override file holds one line per message, \"[CODE]{TEXT}\", in Windows-1251 with\n"
                     "CR LF line ends, and a last line with the check value. Start the program with the\n"
                     "dump switch to get all texts in this form, edit them, sign the file and put it\n"
                     "into the data folder.\n";

// Prints every warning to stderr first, then the message: to stdout on success, or to stderr with
// "error: " on failure.
void Print(const vx::OverrideSigner::Result& result, const QString& path)
{
    for (const QString& warning : result.warnings)
        std::fprintf(stderr, "%s: warning: %s\n", qPrintable(path), qPrintable(warning));
    std::fprintf(result.ok ? stdout : stderr, "%s: %s%s\n", qPrintable(path),
                 result.ok ? "" : "error: ", qPrintable(result.message));
}

void Help(std::FILE* to, const char* name)
{
    // kHelp holds three %s, and each gets the same name.
    std::fprintf(to, kHelp, name, name, name);
}

} // namespace

int main(int argc, char** argv)
{
    const char* const slash = argc > 0 ? std::strrchr(argv[0], '/') : nullptr;
    // Keeps only the part after the last '/', so "/usr/bin/x" gives "x"; with no argv[0] at all,
    // the fixed name is used.
    const char* const name = argc == 0 ? "vx_override_signer" : slash ? slash + 1 : argv[0];
    // Help is shown only when the flag is the only argument, and it exits 0.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        Help(stdout, name);
        return 0;
    }
    // Any other argument shape prints help to stderr and exits 2, apart from the 1 used for file
    // and check failures.
    if (argc != 3 || (std::strcmp(argv[1], "sign") != 0 && std::strcmp(argv[1], "verify") != 0)) {
        Help(stderr, name);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[2]);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: error: cannot read the file\n", qPrintable(path));
        return 1;
    }
    // The whole file is read into memory, because both Sign and Verify work on all of its bytes.
    const QByteArray bytes = file.readAll();
    file.close();
    // The salt is read as Latin-1, and both commands pass the same salt.
    const QString salt = QString::fromLatin1(vx::kSignerSalt);

    // For verify the exit code is 0 when the program will accept the file, and 1 when it will not.
    if (std::strcmp(argv[1], "verify") == 0) {
        const auto result = vx::OverrideSigner::Verify(bytes, salt);
        Print(result, path);
        return result.ok ? 0 : 1;
    }
    QByteArray signedBytes;
    const auto result = vx::OverrideSigner::Sign(bytes, salt, signedBytes);
    // The file is rewritten only after a successful Sign; a refused file stays untouched.
    if (result.ok) {
        QSaveFile out(path);
        // QSaveFile replaces the file only on commit, so a failed or short write leaves the
        // original in place.
        if (!out.open(QIODevice::WriteOnly) || out.write(signedBytes) != signedBytes.size() || !out.commit()) {
            std::fprintf(stderr, "%s: error: cannot write the file\n", qPrintable(path));
            return 1;
        }
    }
    Print(result, path);
    return result.ok ? 0 : 1;
}
