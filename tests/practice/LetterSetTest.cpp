/*
 * Tests for LetterSet: case-insensitive letter membership, both for the catalog's letter-set
 * message and for sets given directly, plus the fixed digit and plain-character checks. Each
 * catalog case is a named row of a parameterized suite.
 */
#include "practice/LetterSet.h"
#include "text/CatalogCodes.h"

#include "text/TextCatalog.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

struct LetterCase {
    const char* name;
    char16_t c;
    bool letter;
};

class CatalogLetters : public ::testing::TestWithParam<LetterCase> { };

TEST_P(CatalogLetters, CountsRussianLettersOfEitherCaseAndNoSigns)
{
    // Builds the set from the catalog's letter-set text; the rows expect that text to accept
    // Cyrillic letters of both cases (including ё and the hard sign) and Latin letters, but not
    // digits, spaces or punctuation.
    const LetterSet letters(TextCatalog::Text(static_cast<int>(Msg::LetterSet)));
    EXPECT_EQ(letters.IsLetter(QChar(GetParam().c)), GetParam().letter);
}

// Each row's name field becomes its test name.
INSTANTIATE_TEST_SUITE_P(LetterSetMessage, CatalogLetters,
                         ::testing::Values(LetterCase{"UpperA", u'А', true}, LetterCase{"LowerYa", u'я', true},
                                           LetterCase{"UpperYo", u'Ё', true}, LetterCase{"LowerYo", u'ё', true},
                                           LetterCase{"HardSign", u'ъ', true}, LetterCase{"Latin", u'z', true},
                                           LetterCase{"Digit", u'1', false}, LetterCase{"Space", u' ', false},
                                           LetterCase{"Comma", u',', false}, LetterCase{"Hyphen", u'-', false},
                                           LetterCase{"Dash", u'—', false}, LetterCase{"Guillemet", u'«', false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(LetterSet, IgnoresCaseOfTheSetItselfIncludingYo)
{
    // Membership ignores case in both directions, whether the set holds lower-case or upper-case
    // letters.
    const LetterSet lower(QStringLiteral("абвё"));
    EXPECT_TRUE(lower.IsLetter(u'Б'));
    EXPECT_TRUE(lower.IsLetter(u'Ё'));
    EXPECT_FALSE(lower.IsLetter(u'е')); // ё and е are different letters
    const LetterSet upper(QStringLiteral("ЁЖ"));
    EXPECT_TRUE(upper.IsLetter(u'ё'));
    EXPECT_TRUE(upper.IsLetter(u'ж'));
    // An empty set accepts no letters.
    EXPECT_FALSE(LetterSet(QString()).IsLetter(u'a'));
}

TEST(LetterSet, DigitsAreOneToNine)
{
    // Zero is not a digit here; only 1 to 9 are.
    EXPECT_FALSE(LetterSet::IsDigit(u'0'));
    EXPECT_TRUE(LetterSet::IsDigit(u'1'));
    EXPECT_TRUE(LetterSet::IsDigit(u'9'));
    EXPECT_FALSE(LetterSet::IsDigit(u':'));
    EXPECT_FALSE(LetterSet::IsDigit(u'a'));
}

TEST(LetterSet, PlainCharsAreSpaceDigitsEightSignsAndLatin)
{
    // Plain characters include space, all ten digits, the eight signs .:;,"-!? and Latin letters
    // of either case.
    for (const QChar c : QStringLiteral(" 0123456789.:;,\"-!?azAZmQ"))
        EXPECT_TRUE(LetterSet::IsPlainChar(c)) << int(c.unicode());
    // Brackets, the apostrophe, slash, guillemets, the long dash, underscore, @, #, Cyrillic
    // letters and tab are all rejected.
    for (const QChar c : QStringLiteral("()'/«»—_@#абЯЁ\t"))
        EXPECT_FALSE(LetterSet::IsPlainChar(c)) << int(c.unicode());
}

} // namespace
} // namespace vx
