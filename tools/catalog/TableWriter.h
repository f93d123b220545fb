#pragma once
// Writes the C++ tables of text/CatalogTables.h from a checked catalog source: long texts cut into
// pieces, each piece enciphered by itself.
#include "CatalogSource.h"

#include <QByteArray>

namespace vx::catalog {

class TableWriter {
public:
    // At most this many bytes of plain text per piece.
    static constexpr int kPieceBytes = 48;

    static QByteArray Write(const CatalogSource& source, const QString& sourceName);
    // The header of names: `enum class Msg` and `enum class Short`, one enumerator per entry, and for each
    // message a `texts::` constant typed by its placeholder count.
    static QByteArray WriteCodes(const CatalogSource& source, const QString& sourceName);
};

} // namespace vx::catalog
