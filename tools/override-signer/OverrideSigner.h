#pragma once
// Signing and checking of override files for translators: the check line is the MD5 digest of the
// file's entry lines (as UTF-16LE) followed by the program's salt, as the program computes it.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace vx {

class OverrideSigner {
public:
    struct Result {
        bool ok = false;
        QString message; // what happened, for the translator
        QStringList warnings; // lines the program will skip, and similar hints
    };

    // The file's bytes with its check line added or replaced; line ends become CR LF. Refuses a file
    // saved as UTF-8, whose Russian text the program would show garbled.
    static Result Sign(const QByteArray& bytes, QStringView salt, QByteArray& signedBytes);
    // Whether the program will accept the file.
    static Result Verify(const QByteArray& bytes, QStringView salt);
    // 32 upper-case hexadecimal digits.
    static QString CheckValue(QStringView body, QStringView salt);
};

} // namespace vx
