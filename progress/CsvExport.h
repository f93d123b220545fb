#pragma once
// The history as a CSV table (RFC 4180: comma-separated, CRLF line ends, fields with a comma, quote or line
// break quoted, quotes doubled), UTF-8 with a header row and ISO 8601 UTC times. The column and value names
// are stable identifiers for other programs, the same whatever the program's language.
#include "progress/ProgressRecords.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace vx {

class CsvExport {
public:
    static QByteArray Format(const std::vector<AnswerRecord>& answers);
    // Written whole or not at all: a file that was there stays as it was when the write fails. The reason in
    // `error` when it does.
    static bool Write(const std::vector<AnswerRecord>& answers, const QString& path, QString* error = nullptr);
    static QStringList Header();
};

} // namespace vx
