#pragma once
// The unit file's data: what a load gives, and the parsing of the inflated data and its fields.
#include "course/UnitCards.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace vx {

enum LoadResult : int {
    UnitLoaded = 10,
    UnitUnreadable = 20, // missing, too short, or malformed
    UnitNotInflated = 50, // the zlib stream gave nothing, or filled the codec's limit
};

// What a load gives: the unit's cards, or the reason it failed.
struct UnitLoad {
    int result = UnitUnreadable; // a LoadResult
    std::optional<UnitCards> cards; // the cards when the result is UnitLoaded

    bool Loaded() const { return cards.has_value(); }
};

// The cards of inflated data (unscrambled in place), or nothing when it is malformed. Touches nothing else:
// safe on a worker thread.
std::optional<UnitCards> ParseUnitData(QByteArray& plain);

// One field of an unscrambled section at `offset`. On success gives the field and moves `offset` past it;
// nothing on a format error. A byte block must leave at least one byte of the section after it; a text
// must fit in the section.
std::optional<QByteArray> ReadBlob(QByteArrayView section, qsizetype& offset);
std::optional<QString> ReadText(QByteArrayView section, qsizetype& offset);

} // namespace vx
