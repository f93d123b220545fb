/*
 * Pins the byte-level pieces of the unit file format. These are the scramble of the file's first
 * and last hundred bytes, the three-byte key each section is XORed with, the seven-character
 * decimal directory fields, and the field order of one card's section. Both scrambles are their
 * own inverse, so each test applies one twice and expects the input back. The section test ties
 * EncodeSection's output, once unscrambled, and the ReadBlob and ReadText readers to a single byte
 * sequence built by hand.
 */
#include "UnitWriter.h"

#include "course/UnitFile.h"
#include "course/UnitLoader.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <initializer_list>

namespace vx {
namespace {

// Byte i is (i × 31 + 7) mod 256, giving 7, 38, 69 and so on. A byte that is moved or XORed with
// the wrong partner therefore shows.
QByteArray Counting(qsizetype size)
{
    QByteArray data(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        data[i] = static_cast<char>(i * 31 + 7);
    return data;
}

TEST(UnitFileScramble, EndScrambleTouchesOnlyTheEndsAndUndoesItself)
{
    // Two sizes, one of them odd; in both only the 100-byte head and tail change.
    for (const qsizetype size : {qsizetype(200'000), qsizetype(1'000'003)}) {
        const QByteArray original = Counting(size);
        QByteArray data = original;
        ScrambleFileEnds(data.data(), data.size());
        for (qsizetype i = 0; i < 100; ++i) {
            // Head byte i is XORed with the original byte at kP1 − i. The i-th byte from the end
            // is XORed with the original byte at kP2 − i.
            EXPECT_EQ(data[i], char(original[i] ^ original[UnitFile::kP1 - i]));
            EXPECT_EQ(data[size - 1 - i], char(original[size - 1 - i] ^ original[UnitFile::kP2 - i]));
        }
        EXPECT_EQ(data.mid(100, size - 200), original.mid(100, size - 200));
        ScrambleFileEnds(data.data(), data.size());
        EXPECT_EQ(data, original);
    }
}

// Length 1234 is written 00001234; the key pairs take digits 7 and 4, 5 and 6, 6 and 7.
TEST(UnitFileScramble, SectionKeyComesFromTheEightDigitLength)
{
    const auto key = SectionKey(1234);
    EXPECT_EQ(key[0], 41);
    EXPECT_EQ(key[1], 23);
    EXPECT_EQ(key[2], 34);
    // Counting digits from 0, 98765432 is already eight digits. Digits 7 and 4 (2, 5) give 25,
    // digits 5 and 6 (4, 3) give 43, and digits 6 and 7 (3, 2) give 32.
    const auto big = SectionKey(98'765'432);
    EXPECT_EQ(big[0], 25);
    EXPECT_EQ(big[1], 43);
    EXPECT_EQ(big[2], 32);
}

TEST(UnitFileScramble, SectionKeepsByteZeroAndUndoesItself)
{
    const QByteArray original = Counting(1234);
    QByteArray section = original;
    UnscrambleSection(section.data(), section.size());
    const auto key = SectionKey(1234);
    EXPECT_EQ(section[0], original[0]);
    // Byte 0 stays as it was, and the key cycles by index. Byte 1 takes key[1] = 23, byte 2 takes
    // key[2] = 34, and byte 3 takes key[0] = 41.
    for (qsizetype i = 1; i < section.size(); ++i)
        ASSERT_EQ(static_cast<unsigned char>(section[i]),
                  static_cast<unsigned char>(original[i]) ^ key[static_cast<std::size_t>(i % 3)])
            << i;
    UnscrambleSection(section.data(), section.size());
    EXPECT_EQ(section, original);
}

// A field is seven characters, with the digits flush right and only spaces or zeros before them.
// Signs, trailing or inner spaces, tabs, letters and an all-blank field all give no value.
TEST(UnitFileDirectory, FieldsAreDecimalPaddedWithZerosOrSpaces)
{
    struct Case {
        const char* field;
        std::optional<qint64> value;
    };
    const Case cases[] = {
        {" 001234", 1234},
        {"0001234", 1234},
        {"   1234", 1234},
        {"9999999", 9'999'999},
        {"      0", 0},
        {"       ", std::nullopt},
        {"-001234", std::nullopt},
        {"+001234", std::nullopt},
        {"1234   ", std::nullopt},
        {"12a4567", std::nullopt},
        {"00 1234", std::nullopt},
        {"\t001234", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseDirectoryField(QByteArrayView(c.field, 7)), c.value) << '\'' << c.field << '\'';
}

// Builds raw bytes from small integers, so the expected section can be written out as a list of
// byte values.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (const int v : values)
        bytes += static_cast<char>(v);
    return bytes;
}

TEST(UnitFileSection, AHandMadeSectionPinsFieldOrderAndByteOrder)
{
    // Eleven fields in card order, each a 32-bit little-endian length and its bytes: the sounds as they
    // are, the texts as UTF-16LE. A sound of 0x102 bytes shows the order of the length's bytes.
    const QByteArray sound(0x102, 's');
    const QByteArray raw = Bytes({0x02, 0x01, 0, 0}) + sound // word sound
                           + Bytes({1, 0, 0, 0, 'P'}) // phrase sound
                           + Bytes({0, 0, 0, 0}) // second phrase sound, empty
                           + Bytes({2, 0, 0, 0, 'w', 0}) // word
                           + Bytes({2, 0, 0, 0, 0x4F, 0x04}) // translation, U+044F
                           + Bytes({4, 0, 0, 0, 'p', 0, '1', 0}) // phrase
                           + Bytes({4, 0, 0, 0, 'p', 0, '2', 0}) // second phrase
                           + Bytes({0, 0, 0, 0}) // extra, empty
                           + Bytes({2, 0, 0, 0, 0x44, 0x04}) // phrase translation, U+0444
                           + Bytes({2, 0, 0, 0, 0x51, 0x04}) // second phrase translation, U+0451
                           + Bytes({2, 0, 0, 0, ' ', 0}); // gap target
    WordCard card;
    card.WordSound = sound;
    card.PhraseSound = "P";
    card.Word = "w";
    card.Translation = QChar(0x044F);
    card.Phrase = "p1";
    card.Phrase2 = "p2";
    card.PhraseTranslation = QChar(0x0444);
    card.Phrase2Translation = QChar(0x0451);
    card.ClozeTarget = " ";

    QByteArray written = EncodeSection(card);
    UnscrambleSection(written.data(), written.size());
    // EncodeSection's output is scrambled, so it is unscrambled first to compare the plain layout.
    EXPECT_EQ(written.toHex(' '), raw.toHex(' '));

    WordCard read;
    qsizetype offset = 0;
    // One offset runs through all eleven reads in card order. "unreadable" stands in for a failed
    // read, so the equality check below catches it.
    for (QByteArray* blob : {&read.WordSound, &read.PhraseSound, &read.Phrase2Sound})
        *blob = ReadBlob(raw, offset).value_or("unreadable");
    for (QString* text : {&read.Word, &read.Translation, &read.Phrase, &read.Phrase2, &read.Extra,
                          &read.PhraseTranslation, &read.Phrase2Translation, &read.ClozeTarget})
        *text = ReadText(raw, offset).value_or("unreadable");
    // Ending exactly at the size shows that no bytes were skipped or left over.
    EXPECT_EQ(offset, raw.size());
    EXPECT_EQ(read, card);
}

} // namespace
} // namespace vx
