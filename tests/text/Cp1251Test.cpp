/*
 * Checks the code page 1251 conversion both ways: the Russian alphabet, a round trip of all 256
 * byte values, agreement with Qt's windows-1251 decoder, and the replacement of characters outside
 * the page. UnicodeToAnsi reports through its ok flag whether every character was mapped.
 */
#include "text/Cp1251.h"

#include <QStringDecoder>
#include <gtest/gtest.h>

namespace vx {
namespace {

const QString kUpper = QStringLiteral("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
const QString kLower = QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюя");

TEST(Cp1251, RussianAlphabetMapsToItsBytesAndBack)
{
    for (const QString& alphabet : {kUpper, kLower}) {
        bool ok = false;
        const QByteArray bytes = UnicodeToAnsi(alphabet, &ok);
        EXPECT_TRUE(ok);
        ASSERT_EQ(bytes.size(), 33);
        // Ж..Я follow Е directly, so each takes base + i - 1. For example, Ж at index 7 of the
        // upper alphabet maps to 0xC6.
        const int base = alphabet == kUpper ? 0xC0 : 0xE0;
        // А..Е, then Ё apart from the block, then Ж..Я.
        for (int i = 0; i < 33; ++i) {
            const int expected = i < 6 ? base + i : i == 6 ? (base == 0xC0 ? 0xA8 : 0xB8) : base + i - 1;
            EXPECT_EQ(static_cast<unsigned char>(bytes[i]), expected) << qPrintable(QString(alphabet[i]));
        }
        EXPECT_EQ(AnsiToUnicode(bytes), alphabet);
    }
}

// Every byte must decode to a character that encodes back to the same byte, so the ok flag stays
// true for all 256 values.
TEST(Cp1251, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    bool ok = false;
    EXPECT_EQ(UnicodeToAnsi(AnsiToUnicode(all), &ok), all);
    EXPECT_TRUE(ok);
}

TEST(Cp1251, TableAgreesWithTheSystemCodec)
{
    QStringDecoder system("windows-1251");
    // The comparison is skipped, not failed, when this Qt build has no such codec.
    if (!system.isValid())
        GTEST_SKIP() << "no windows-1251 codec in this Qt";
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        const QString expected = system.decode(QByteArrayView(&byte, 1));
        EXPECT_EQ(QString(AnsiCharOf(static_cast<unsigned char>(b))), expected) << "byte " << b;
    }
    EXPECT_EQ(AnsiCharOf(0x98).unicode(), 0x0098);
    EXPECT_EQ(AnsiCharOf(0x88).unicode(), 0x20AC); // euro sign
}

TEST(Cp1251, CharactersOutsideThePageBecomeOneQuestionMarkEach)
{
    struct Case {
        QString text;
        QByteArray bytes;
    };
    // A character above the basic plane takes two UTF-16 units but still becomes a single '?'.
    const Case cases[] = {
        {QStringLiteral("a中b"), "a?b"},
        {QStringLiteral("ł"), "?"},
        {QStringLiteral("x\U0001F600y"), "x?y"}, // beyond the basic plane: one character, one mark
    };
    for (const Case& c : cases) {
        bool ok = true;
        EXPECT_EQ(UnicodeToAnsi(c.text, &ok), c.bytes);
        EXPECT_FALSE(ok);
    }
    // -1 marks a character with no byte, and it is kept apart from the valid byte 0 for NUL.
    EXPECT_EQ(AnsiByteOf(QChar(0x4E2D)), -1);
    EXPECT_EQ(AnsiByteOf(QChar(0)), 0);
}

} // namespace
} // namespace vx
