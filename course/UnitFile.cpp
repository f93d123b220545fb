/*
 * Holds the byte-level steps of the unit format that the loader and the writer share: the end
 * scramble of a raw image, the three-byte key a section takes from its own length, the in-place
 * unscramble of one section, and the parsing of one directory field. A load uses them in that
 * order: the ends, then the directory fields, then each section with the length its field gave.
 */
#include "UnitFile.h"

#include <algorithm>
#include <cstring>

namespace vx {

void ScrambleFileEnds(char* data, qint64 size)
{
    if (size < UnitFile::kMinFileBytes)
        return;
    for (qint64 i = 0; i < UnitFile::kScrambledEnd; ++i) {
        // The source bytes lie outside both scrambled runs, so they never change and a second pass
        // restores the image.
        data[i] = static_cast<char>(data[i] ^ data[UnitFile::kP1 - i]);
        data[size - 1 - i] = static_cast<char>(data[size - 1 - i] ^ data[UnitFile::kP2 - i]);
    }
}

std::array<unsigned char, 3> SectionKey(qint64 length)
{
    int digits[8] = {};
    // Right to left; a negative length keeps its digits, the sign taking a zero's place.
    qint64 rest = length < 0 ? -length : length;
    // Example: length 1234 gives digits 0,0,0,0,1,2,3,4, so the three pairs give key bytes 41, 23
    // and 34; only the lowest eight digits count.
    for (int i = 7; i >= 0; --i) {
        digits[i] = static_cast<int>(rest % 10);
        rest /= 10;
    }
    if (length < 0)
        digits[0] = 0;
    std::array<unsigned char, 3> key{};
    for (int k = 0; k < 3; ++k)
        key[k] = static_cast<unsigned char>(digits[UnitFile::kKeyDigitPairs[k][0]] * 10 +
                                            digits[UnitFile::kKeyDigitPairs[k][1]]);
    return key;
}

void UnscrambleSection(char* section, qint64 length)
{
    if (length <= 1)
        return;
    const std::array<unsigned char, 3> key = SectionKey(length);
    // A pattern of whole key periods, so the inner loop has no modulo and vectorises.
    constexpr qint64 kSpan = 3 * 64;
    unsigned char pattern[kSpan];
    // In chunk c, pattern[j] serves section byte 1 + j + 192c; as 192 is a multiple of 3, that
    // byte's offset class is that of 1 + j, so bytes 1, 2, 3 take key[1], key[2], key[0].
    for (qint64 j = 0; j < kSpan; ++j)
        pattern[j] = key[static_cast<std::size_t>((1 + j) % 3)]; // the run starts at offset 1
    auto* bytes = reinterpret_cast<unsigned char*>(section) + 1;
    qint64 left = length - 1;
    while (left > 0) {
        const qint64 n = std::min(left, kSpan);
        for (qint64 j = 0; j < n; ++j)
            bytes[j] ^= pattern[j];
        bytes += n;
        left -= n;
    }
}

// Leading zeros parse as digits; an empty or all-space field, a sign or a trailing space gives
// nothing.
std::optional<qint64> ParseDirectoryField(QByteArrayView field)
{
    qsizetype i = 0;
    while (i < field.size() && field[i] == ' ')
        ++i;
    if (i == field.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < field.size(); ++i) {
        const char c = field[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace vx
