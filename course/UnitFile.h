#pragma once
// The layout of a unit file, the one place both the loader and the unit writer take it from.
//
// A unit file is one zlib stream whose first and last 100 bytes are XORed with two fixed source ranges.
// Inflated, it holds 22 sections back to back, then a 154-byte directory of 7-character decimal section
// lengths. Each section is XORed on its own with three key bytes taken from its length, and holds the
// eleven fields of a card, each a 32-bit little-endian signed length and that many bytes.
// The file names (prefix and extension) are fixed names held enciphered: see FixedName.
#include <QByteArrayView>
#include <QtGlobal>
#include <array>
#include <optional>

namespace vx {

struct UnitFile {
    static constexpr int kCards = 22;
    static constexpr int kBlobFields = 3; // the three sounds come first
    static constexpr int kTextFields = 8;
    static constexpr qint64 kMinFileBytes = 200'000;
    // The inflated data is shorter than the codec's limit of 12,000,000 bytes.
    static constexpr qint64 kMaxPlainBytes = 11'999'999;

    // The end scramble: byte i is XORed with byte kP1 - i, byte N - 1 - i with byte kP2 - i (i < 100).
    // Both source ranges lie clear of the scrambled ends in every file of kMinFileBytes or more.
    static constexpr qint64 kScrambledEnd = 100;
    static constexpr qint64 kP1 = 4'321;
    static constexpr qint64 kP2 = 98'765;

    static constexpr int kFieldWidth = 7;
    static constexpr int kDirectoryBytes = kCards * kFieldWidth;
    static constexpr qint64 kMaxSectionBytes = 9'999'999; // what a directory field can hold

    // Section key: the length as eight decimal digits d[0..7] (d[0] leftmost, a minus sign counts as 0);
    // the key byte for offsets with offset % 3 == k is the two-digit number d[a] d[b] of pair k.
    static constexpr int kKeyDigitPairs[3][2] = {{7, 4}, {5, 6}, {6, 7}};
};

static_assert(UnitFile::kP1 - 99 >= UnitFile::kScrambledEnd);
static_assert(UnitFile::kP2 > UnitFile::kP1 + 99);
static_assert(UnitFile::kP2 < UnitFile::kMinFileBytes - UnitFile::kScrambledEnd);

// Applies the end scramble to a whole file image; applying it again restores it. Needs at least
// UnitFile::kMinFileBytes bytes; does nothing to a shorter image.
void ScrambleFileEnds(char* data, qint64 size);

// The three key bytes of a section of this length, by offset class.
std::array<unsigned char, 3> SectionKey(qint64 length);

// XORs every byte but byte 0 with the key of `length`; applying it twice restores the section.
void UnscrambleSection(char* section, qint64 length);

// One directory field: spaces or zeros on the left, then decimal digits. Nothing when malformed.
std::optional<qint64> ParseDirectoryField(QByteArrayView field);

} // namespace vx
