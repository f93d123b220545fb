/*
 * Checks that KeyPosition gives, for an X11 keycode of a letter key, the Russian and the US
 * character printed on it, and that AsMeant swaps a typed character for the one on the same key in
 * the wanted script, but only when the typed character belongs to the other script. The kRows
 * table drives the per-key tests: the keys of a row have consecutive keycodes, so the i-th
 * character of each string belongs to keycode firstKeycode + i. Each Typing case runs through both
 * the QChar and the QString form of AsMeant, and the two must agree.
 */
#include "text/KeyPosition.h"

#include <QSet>
#include <gtest/gtest.h>

namespace vx {
namespace {

// ---- The two layouts, key by key -----------------------------------------------------------------------

struct Row {
    // Keycode of the row's leftmost key; each following character of the row sits on the next
    // keycode.
    std::uint32_t firstKeycode;
    // The loop below walks this string's length in QChars and indexes english with the same index,
    // so both strings must hold the same number of characters.
    const char* russian; // UTF-8
    const char* english;
};

// The letter rows as printed on a Russian keyboard, left to right, from the key after Tab, Caps Lock and the
// left Shift (X11 keycodes 24, 38, 52), and the key left of 1 (49).
const Row kRows[] = {
    {24, "йцукенгшщзхъ", "qwertyuiop[]"},
    {38, "фывапролджэ", "asdfghjkl;'"},
    {52, "ячсмитьбю", "zxcvbnm,."},
    {49, "ё", "`"},
};

TEST(KeyPosition, GivesTheRussianAndTheUsCharacterOfEveryLetterRowKey)
{
    for (const Row& row : kRows) {
        const QString russian = QString::fromUtf8(row.russian);
        const QString english = QString::fromLatin1(row.english);
        for (qsizetype i = 0; i < russian.size(); ++i) {
            // Example: in the row starting at 38, i = 3 gives keycode 41, which must yield "а" and
            // "f".
            const auto keycode = row.firstKeycode + static_cast<std::uint32_t>(i);
            SCOPED_TRACE(keycode);
            EXPECT_EQ(KeyPosition::Russian(keycode, false), russian[i]);
            // Every Russian key in the table is a letter, so Shift is expected to give exactly its
            // upper case.
            EXPECT_EQ(KeyPosition::Russian(keycode, true), russian[i].toUpper());
            // Only the unshifted US character is compared here, because Shift on the US
            // punctuation keys gives other symbols, which are checked after the loop.
            EXPECT_EQ(KeyPosition::English(keycode, false), english[i]);
        }
    }
    // Shift on the US punctuation keys is no case.
    const std::pair<std::uint32_t, char> shifted[] = {{34, '{'}, {35, '}'}, {47, ':'}, {48, '"'},
                                                      {59, '<'}, {60, '>'}, {49, '~'}, {38, 'A'}};
    // Keycode 38 is the one letter in this list and must give "A"; the other keycodes must give
    // their US shifted symbols.
    for (const auto& [keycode, c] : shifted)
        EXPECT_EQ(KeyPosition::English(keycode, true), QChar(c)) << keycode;
}

TEST(KeyPosition, CoversTheWholeRussianAlphabetOnceAndNoOtherKey)
{
    QSet<QChar> letters;
    int keys = 0;
    // The sweep over 0 to 299 covers every keycode in kRows, plus keys that must give nothing.
    for (std::uint32_t keycode = 0; keycode < 300; ++keycode) {
        const QChar russian = KeyPosition::Russian(keycode, false);
        // A key either has both a Russian and a US character or has neither.
        EXPECT_EQ(russian.isNull(), KeyPosition::English(keycode, false).isNull()) << keycode;
        if (russian.isNull())
            continue;
        ++keys;
        letters.insert(russian);
    }
    // 12 + 11 + 9 + 1 keys from the four rows.
    EXPECT_EQ(keys, 33);
    const QString alphabet = QString::fromUtf8("абвгдеёжзийклмнопрстуфхцчшщъыьэюя");
    // Together with the count of 33, set equality with the 33-letter alphabet means each letter
    // sits on exactly one key.
    EXPECT_EQ(letters, QSet<QChar>(alphabet.begin(), alphabet.end()));
    // Return, space, the digit 1, the US slash (the Russian period), the backslash: no letter there.
    for (const std::uint32_t other : {0u, 36u, 65u, 10u, 61u, 51u, 0xFFFFFFFFu})
        EXPECT_TRUE(KeyPosition::Russian(other, false).isNull()) << other;
}

// ---- The character as the learner meant it -------------------------------------------------------------

struct Typing {
    const char* typed; // UTF-8, one character
    std::uint32_t keycode;
    // Whether Shift was held. Caps Lock is expressed only through the case of typed.
    bool shift;
    KeyScript wanted;
    // Expected result, as UTF-8. It equals typed whenever no swap should happen.
    const char* meant;
    const char* what;
    // Lets gtest print a case by its name instead of its raw bytes.
    friend void PrintTo(const Typing& t, std::ostream* os) { *os << t.what; }
};

constexpr auto kRu = KeyScript::Cyrillic;
constexpr auto kEn = KeyScript::Latin;

class AsMeant : public ::testing::TestWithParam<Typing> { };

TEST_P(AsMeant, TakesTheKeysPlaceOnlyWhenTheTypedCharacterIsInTheOtherScript)
{
    const Typing& t = GetParam();
    const QString typed = QString::fromUtf8(t.typed);
    // Each case must be exactly one UTF-16 unit, so it can be passed to the QChar form.
    ASSERT_EQ(typed.size(), 1);
    EXPECT_EQ(QString(KeyPosition::AsMeant(typed[0], t.keycode, t.shift, t.wanted)), QString::fromUtf8(t.meant))
        << t.what;
    // The QString form must give the same answer for a one-character text.
    EXPECT_EQ(KeyPosition::AsMeant(typed, t.keycode, t.shift, t.wanted), QString::fromUtf8(t.meant)) << t.what;
}

// Letter case follows the typed character rather than Shift: "A" without Shift (caps_lock) gives
// "Ф", and "a" with Shift gives "ф". Keycodes outside the table (0, 200, 91) and keys without a
// letter leave the character as typed.
INSTANTIATE_TEST_SUITE_P(
    CyrillicWanted, AsMeant,
    ::testing::Values(Typing{"a", 38, false, kRu, "ф", "us_a"}, Typing{"A", 38, true, kRu, "Ф", "us_shift_a"},
                      Typing{"A", 38, false, kRu, "Ф", "caps_lock"}, Typing{"a", 38, true, kRu, "ф", "caps_and_shift"},
                      Typing{"[", 34, false, kRu, "х", "bracket"}, Typing{"{", 34, true, kRu, "Х", "brace"},
                      Typing{"]", 35, false, kRu, "ъ", "hard_sign"}, Typing{";", 47, false, kRu, "ж", "semicolon"},
                      Typing{":", 47, true, kRu, "Ж", "colon"}, Typing{"'", 48, false, kRu, "э", "apostrophe"},
                      Typing{"\"", 48, true, kRu, "Э", "quote"}, Typing{",", 59, false, kRu, "б", "comma"},
                      Typing{"<", 59, true, kRu, "Б", "less"}, Typing{".", 60, false, kRu, "ю", "period"},
                      Typing{">", 60, true, kRu, "Ю", "greater"}, Typing{"`", 49, false, kRu, "ё", "grave"},
                      Typing{"~", 49, true, kRu, "Ё", "tilde"},
                      // By place, whatever the Latin layout: a German "z" sits where the US "y" does.
                      Typing{"z", 29, false, kRu, "н", "german_z"}, Typing{"ä", 48, false, kRu, "э", "german_a_umlaut"},
                      // Already Cyrillic, or no letter key.
                      Typing{"ф", 38, false, kRu, "ф", "already_cyrillic"},
                      Typing{"я", 0, false, kRu, "я", "cyrillic_unknown_key"},
                      Typing{"q", 0, false, kRu, "q", "unknown_keycode"},
                      Typing{"q", 200, false, kRu, "q", "out_of_table"}, Typing{"1", 10, false, kRu, "1", "digit"},
                      Typing{" ", 65, false, kRu, " ", "space"}, Typing{"-", 20, false, kRu, "-", "hyphen"},
                      Typing{"/", 61, false, kRu, "/", "slash"}, Typing{".", 91, false, kRu, ".", "keypad_period"}));

// For a punctuation result, Shift decides: "Э" without Shift (caps_on_punctuation) gives "'", and
// with Shift gives '"'. A Cyrillic letter that is not on a Russian key, such as "і" on 39, is
// still swapped by place, while a Latin character already on its key is kept.
INSTANTIATE_TEST_SUITE_P(
    LatinWanted, AsMeant,
    ::testing::Values(Typing{"ф", 38, false, kEn, "a", "ru_ef"}, Typing{"Ф", 38, true, kEn, "A", "ru_shift_ef"},
                      Typing{"Ф", 38, false, kEn, "A", "caps_lock"}, Typing{"э", 48, false, kEn, "'", "apostrophe"},
                      Typing{"Э", 48, true, kEn, "\"", "quote"},
                      Typing{"Э", 48, false, kEn, "'", "caps_on_punctuation"},
                      Typing{"б", 59, false, kEn, ",", "comma"}, Typing{"ю", 60, false, kEn, ".", "period"},
                      Typing{"х", 34, false, kEn, "[", "bracket"}, Typing{"ё", 49, false, kEn, "`", "grave"},
                      Typing{"і", 39, false, kEn, "s", "ukrainian_i"},
                      // Already Latin, or typed on purpose: an English answer keeps it.
                      Typing{"a", 38, false, kEn, "a", "already_latin"},
                      Typing{"'", 48, false, kEn, "'", "us_apostrophe"}, Typing{",", 59, false, kEn, ",", "us_comma"},
                      Typing{"-", 20, false, kEn, "-", "hyphen"}, Typing{" ", 65, false, kEn, " ", "space"},
                      Typing{"7", 16, false, kEn, "7", "digit"}, Typing{".", 61, false, kEn, ".", "ru_period_key"},
                      Typing{"ф", 0, false, kEn, "ф", "unknown_keycode"},
                      Typing{"ж", 999, false, kEn, "ж", "out_of_table"}));

TEST(AsMeantText, ChangesOnlyATextOfOneCharacter)
{
    // An empty text and a text of two characters come back unchanged, even on a letter key.
    EXPECT_EQ(KeyPosition::AsMeant(QString(), 38, false, kRu), QString());
    EXPECT_EQ(KeyPosition::AsMeant(QStringLiteral("ab"), 38, false, kRu), QStringLiteral("ab"));
    EXPECT_EQ(KeyPosition::AsMeant(QStringLiteral("a"), 38, false, kRu), QString::fromUtf8("ф"));
}

} // namespace
} // namespace vx
