#pragma once
// Access to the program's files: data files named by a one-letter kind, whole-file reads under
// exclusive use, and whole text files in Windows-1251.
#include <QByteArray>
#include <QString>
#include <optional>

namespace vx {

class FileStore {
public:
    // The full path of a kind letter ("b", the cue file), or the empty text for anything else.
    QString KindPath(const QString& kind) const;

    // Length in bytes, or -1 when the file cannot be measured (missing, not a plain file, bad path).
    qint64 FileLength(const QString& kindOrPath) const;

    // Reads the whole file into `buffer` while holding an exclusive advisory lock on it, which every
    // reader in this program respects. 0 on success; an empty file leaves `buffer` as it was.
    // Non-zero (an errno value) when the file is missing, held by another reader, or cannot be read;
    // `buffer` may then have been resized.
    int ReadAllBytes(const QString& kindOrPath, QByteArray& buffer);

    // The whole file converted from Windows-1251, line ends as they are; nothing if it cannot be read.
    std::optional<QString> ReadTextFile(const QString& kindOrPath);

    // Creates or empties the file and writes the text in Windows-1251 followed by CR LF.
    // False when the file cannot be written.
    bool WriteTextFile(const QString& kindOrPath, const QString& text);

private:
    QString Resolve(const QString& kindOrPath) const;
};

} // namespace vx
