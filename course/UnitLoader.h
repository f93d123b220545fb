#pragma once
// Unit files: their names, which exist, and loading one into LoadedUnit.
#include "course/LoadedUnit.h"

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
// Sets CurrentUnit to n first, whatever the outcome, then fills LoadedUnit section by section.
// Never reads outside its buffers: every damaged file gives 20 or 50.
int LoadUnit(int n);
// The stages after the file is read, from the whole file image: the size gate, the end scramble,
// inflating (n names the unit in a fatal report), then LoadUnitData.
int LoadUnitImage(QByteArray data, int n);
// The inflated data: the directory, then section by section (unscrambled in place) into LoadedUnit, which
// changes only when every section reads.
int LoadUnitData(QByteArray& plain);
// The cards of inflated data (unscrambled in place), or nothing when it is malformed. Touches nothing else:
// safe on a worker thread.
std::optional<UnitCards> ParseUnitData(QByteArray& plain);
// The cards of unit n, read as LoadUnit reads them, without touching LoadedUnit or CurrentUnit: for a
// review, which takes a few cards from several units. Nothing when the file does not load.
std::optional<UnitCards> ReadUnitCards(int n);
// Takes the cards of a unit that read as LoadedUnit, with the splash's progress per section.
int TakeUnitCards(UnitCards&& cards);
// The highest n in 1..100 whose unit file exists, or 0.
int FindLastUnit();

// One field of an unscrambled section at `offset`. On success gives the field and moves `offset` past it;
// nothing on a format error. A byte block must leave at least one byte of the section after it; a text
// must fit in the section.
std::optional<QByteArray> ReadBlob(QByteArrayView section, qsizetype& offset);
std::optional<QString> ReadText(QByteArrayView section, qsizetype& offset);

} // namespace vx
