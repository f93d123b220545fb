#pragma once
// Unit files: their names, which exist, and loading one.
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

// The program folder, the unit file prefix, n in three digits, the extension.
QString UnitFileName(int n);
// True for a plain, non-hidden file of that name.
bool UnitExists(int n);
// What a load gives: the unit's cards, or the reason it failed.
struct UnitLoad {
    int result = UnitUnreadable; // a LoadResult
    std::optional<UnitCards> cards; // the cards when the result is UnitLoaded

    bool Loaded() const { return cards.has_value(); }
};

// Reads unit n and changes nothing else (the splash shows the percents while it is up). Never reads outside
// its buffers: every damaged file gives 20 or 50.
UnitLoad LoadUnit(int n);
// The stages after the file is read, from the whole file image: the size gate, the end scramble,
// inflating (n names the unit in a fatal report), then LoadUnitData.
UnitLoad LoadUnitImage(QByteArray data, int n);
// The inflated data: the directory, then section by section (unscrambled in place).
UnitLoad LoadUnitData(QByteArray& plain);
// The cards of inflated data (unscrambled in place), or nothing when it is malformed. Touches nothing else:
// safe on a worker thread.
std::optional<UnitCards> ParseUnitData(QByteArray& plain);
// The cards of unit n, read as LoadUnit reads them but without the splash's percents: for a review, which
// takes a few cards from several units. Nothing when the file does not load.
std::optional<UnitCards> ReadUnitCards(int n);
// The highest n in 1..100 whose unit file exists, or 0.
int FindLastUnit();

// One field of an unscrambled section at `offset`. On success gives the field and moves `offset` past it;
// nothing on a format error. A byte block must leave at least one byte of the section after it; a text
// must fit in the section.
std::optional<QByteArray> ReadBlob(QByteArrayView section, qsizetype& offset);
std::optional<QString> ReadText(QByteArrayView section, qsizetype& offset);

} // namespace vx
