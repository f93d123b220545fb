/*
 * Tests TextCipher, which turns bytes into characters of a 64-character alphabet starting at
 * kOffset and back, with a keystream from the shared RandomGenerator seeded by the key. Each group
 * of up to three bytes becomes one more character than it has bytes, and PlainLength inverts that
 * count. Every operation restarts the keystream from the key, so earlier use of the shared
 * generator does not change a result. A golden value pins the format across builds.
 */
#include "text/TextCipher.h"
#include "text/RandomGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vx {
namespace {

bool InAlphabet(const QByteArray& cipher)
{
    return std::all_of(cipher.begin(), cipher.end(),
                       [](char c) { return c >= TextCipher::kOffset && c < TextCipher::kOffset + 64; });
}

TEST(TextCipher, LengthIsBytesPlusOneGroupCharacterPerThree)
{
    const struct {
        int bytes;
        int characters;
    } cases[] = {{0, 0}, {1, 2}, {2, 3}, {3, 4}, {4, 6}, {5, 7}, {6, 8}, {7, 10}};
    for (const auto& c : cases) {
        const QByteArray cipher = TextCipher::EncipherBytes(QByteArray(c.bytes, 'z'), "key");
        EXPECT_EQ(cipher.size(), c.characters) << c.bytes << " bytes";
        EXPECT_TRUE(InAlphabet(cipher));
        EXPECT_EQ(TextCipher::PlainLength(c.characters), c.bytes);
    }
}

TEST(TextCipher, RoundTripsEveryShortLengthWithExtremeBytes)
{
    const QByteArray keys[] = {"q7Lm2XbZ", "Wt", "a"};
    for (const QByteArray& key : keys) {
        for (int length = 0; length <= 10; ++length) {
            QByteArray mixed;
            for (int i = 0; i < length; ++i)
                mixed.append(i % 2 ? '\xFF' : '\0');
            for (const QByteArray& plain : {QByteArray(length, '\0'), QByteArray(length, '\xFF'), mixed}) {
                const QByteArray cipher = TextCipher::EncipherBytes(plain, key);
                EXPECT_EQ(TextCipher::DecipherBytes(cipher, key), plain) << "length " << length;
            }
        }
    }
    const QString russian = QStringLiteral("Ёлка и ёж: «№ 5» — 100 €");
    EXPECT_EQ(TextCipher::Decipher(TextCipher::Encipher(russian, u"key"), u"key"), russian);
}

TEST(TextCipher, SameKeyGivesSameResultWhateverTheGeneratorDidBefore)
{
    const QByteArray cipher = TextCipher::EncipherBytes("Program folder", "Hk7pQ");
    const QByteArray first = TextCipher::DecipherBytes(cipher, "Hk7pQ");
    // Generator state right after a keyed operation, for comparison after the generator has been
    // disturbed.
    const std::uint32_t stateAfterFirst = RandomGenerator::Shared().State();

    // Moves the shared generator far from the key's state before the cipher is read again.
    RandomGenerator::Shared().ReseedFromTime(45678.125);
    for (int i = 0; i < 17; ++i)
        RandomGenerator::Shared().Next();
    TextCipher::DecipherBytes(TextCipher::EncipherBytes("other", "zz"), "zz");

    EXPECT_EQ(TextCipher::DecipherBytes(cipher, "Hk7pQ"), first);
    EXPECT_EQ(first, "Program folder");
    // Repeating the same operation leaves the generator in the same state as before.
    EXPECT_EQ(RandomGenerator::Shared().State(), stateAfterFirst);
    EXPECT_EQ(TextCipher::EncipherBytes("Program folder", "Hk7pQ"), cipher);
}

TEST(TextCipher, EmptyCipherTextStillLeavesTheGeneratorInTheKeysState)
{
    TextCipher::EncipherBytes("", "Hk7pQ");
    const std::uint32_t keyed = RandomGenerator::Shared().State();
    for (const QByteArray& empty : {QByteArray(), QByteArray("X")}) {
        RandomGenerator::Shared().ReseedFromTime(45678.125);
        // "X" alone makes no whole group, so it deciphers to nothing but still reseeds from the
        // key.
        EXPECT_EQ(TextCipher::DecipherBytes(empty, "Hk7pQ"), QByteArray());
        EXPECT_EQ(RandomGenerator::Shared().State(), keyed) << empty.size() << " characters";
    }
}

TEST(TextCipher, KeystreamRestartsAtEveryOperation)
{
    const QByteArray key = "q7Lm2XbZ";
    const QByteArray whole = TextCipher::EncipherBytes("abcdef", key);
    const QByteArray pieces = TextCipher::EncipherBytes("abc", key) + TextCipher::EncipherBytes("def", key);
    ASSERT_EQ(whole.size(), pieces.size());
    // Each call restarts the keystream, so two 3-byte pieces differ from one 6-byte text of the
    // same length.
    EXPECT_NE(whole, pieces);
    // Each piece deciphers by itself.
    EXPECT_EQ(TextCipher::DecipherBytes(pieces.left(4), key) + TextCipher::DecipherBytes(pieces.mid(4), key), "abcdef");
}

TEST(TextCipher, WrongKeyGivesTheRightLengthOfOtherBytes)
{
    const QByteArray cipher = TextCipher::EncipherBytes("waveaudio", "wAv3q");
    const QByteArray wrong = TextCipher::DecipherBytes(cipher, "wAv3r");
    // A wrong key still yields 9 bytes for a 9-byte plain text.
    EXPECT_EQ(wrong.size(), 9);
    EXPECT_NE(wrong, "waveaudio");
}

TEST(TextCipher, StrayCharacterAfterWholeGroupsIsIgnored)
{
    for (const QByteArray& plain : {QByteArray("abc"), QByteArray("abcdef"), QByteArray("abcdefghi")}) {
        const QByteArray cipher = TextCipher::EncipherBytes(plain, "key");
        // Multiples of three bytes fill whole 4-character groups, so the stray character stands
        // alone.
        ASSERT_EQ(cipher.size() % 4, 0);
        for (const char stray : {'0', 'o', '~'})
            EXPECT_EQ(TextCipher::DecipherBytes(cipher + stray, "key"), plain);
    }
    EXPECT_EQ(TextCipher::DecipherBytes("X", "key"), QByteArray());
}

TEST(TextCipher, EmptyTextsStayEmpty)
{
    EXPECT_EQ(TextCipher::EncipherBytes("", "key"), QByteArray());
    EXPECT_EQ(TextCipher::DecipherBytes("", "key"), QByteArray());
    EXPECT_EQ(TextCipher::Decipher(QStringView(), u"key"), QString());
}

TEST(TextCipher, CharactersOutsideTheAlphabetDecipherToTheRightLength)
{
    // Controls, quotes, bytes above 127 and characters beyond one byte, at every length up to 21.
    const QString alien = QStringLiteral("\x01 \"~\x7F\u00FFЖ€\u4E2D\uFFFF\r\n{}[]ё|\u0080\t\\%");
    for (qsizetype length = 0; length <= alien.size(); ++length) {
        // Any characters, even ones outside the alphabet, give PlainLength(length) bytes.
        const QStringView text = QStringView(alien).first(length);
        EXPECT_EQ(TextCipher::Decipher(text, u"key").size(), TextCipher::PlainLength(length));
        // toLatin1 turns characters beyond Latin-1 into "?", so the byte form also holds exactly
        // length bytes.
        const QByteArray bytes = text.toLatin1();
        EXPECT_EQ(TextCipher::DecipherBytes(bytes, "key").size(), TextCipher::PlainLength(length));
    }
}

TEST(TextCipher, TextAndByteFormsAgree)
{
    const QString plain = QStringLiteral("Урок %1");
    const QString cipher = TextCipher::Encipher(plain, u"k1");
    // The cipher's characters are all in the alphabet, so its Latin-1 bytes decipher to the same
    // text.
    EXPECT_EQ(TextCipher::Decipher(cipher.toLatin1(), "k1"), plain);
    EXPECT_EQ(TextCipher::Decipher(cipher, u"k1"), plain);
}

TEST(TextCipher, CipherOfAFixedTextStaysTheSameAcrossBuilds)
{
    // 10 characters, matching the 7 bytes of "Voxtera" plus 3 group characters.
    constexpr char kGolden[] = "I:T68[X1]0";
    // Enciphered data made by earlier builds must stay readable: the generator and the offset are
    // part of the format.
    EXPECT_EQ(TextCipher::EncipherBytes("Voxtera", "q7Lm2XbZ"), QByteArray(kGolden));
}

} // namespace
} // namespace vx
