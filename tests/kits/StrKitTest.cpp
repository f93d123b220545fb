/*
 * Tests text helpers that count positions from one. ReplaceText replaces occurrences from a start
 * position, up to a count, with binary or case-insensitive comparison. SplitText cuts at every
 * separator, and FindLast searches backward. CutAtNul keeps the text before the first NUL, and
 * ThreeDigits pads numbers to three digits. The table cases name themselves, so a failing row
 * shows by name.
 */
#include "text/StrKit.h"

#include <gtest/gtest.h>

namespace vx {

// One ReplaceText call: start is the one-based position where replacing begins, and count is the
// most replacements, with -1 for no limit.
struct ReplaceCase {
    const char* name;
    QString text, find, replacement;
    int start, count;
    Compare compare;
    QString expected;
};

class ReplaceTextCases : public ::testing::TestWithParam<ReplaceCase> { };

TEST_P(ReplaceTextCases, GivesTheExpectedText)
{
    const ReplaceCase& c = GetParam();
    EXPECT_EQ(ReplaceText(c.text, c.find, c.replacement, c.start, c.count, c.compare), c.expected);
}

// Inserted replacements are never searched again, so each a of aaa becomes aa once, giving six.
// Text before start is kept: start 3 on a.b.c leaves the dot at 2 and removes the one at 4. Text
// comparison folds the case of Cyrillic letters too.
INSTANTIATE_TEST_SUITE_P(
    StrKit, ReplaceTextCases,
    ::testing::Values(
        ReplaceCase{"ReplacementContainingFindIsNotReplacedAgain", "aaa", "a", "aa", 1, -1, Compare::Binary, "aaaaaa"},
        ReplaceCase{"CountOneStopsAfterTheFirst", "a-b-c", "-", "", 1, 1, Compare::Binary, "ab-c"},
        ReplaceCase{"CountTwoStopsAfterTheSecond", "a-b-c-d", "-", "+", 1, 2, Compare::Binary, "a+b+c-d"},
        ReplaceCase{"CountZeroReplacesNothing", "a-b", "-", "+", 1, 0, Compare::Binary, "a-b"},
        ReplaceCase{"TextModeIgnoresCase", "xAx", "a", "b", 1, -1, Compare::Text, "xbx"},
        ReplaceCase{"BinaryModeKeepsCase", "xAx", "a", "b", 1, -1, Compare::Binary, "xAx"},
        ReplaceCase{"TextModeIgnoresCyrillicCase", QString::fromUtf8("ДаДА"), QString::fromUtf8("да"), "x", 1, -1,
                    Compare::Text, "xx"},
        ReplaceCase{"SameReplacementLeavesTextAlone", "abc", "b", "b", 1, -1, Compare::Binary, "abc"},
        ReplaceCase{"EmptyFindLeavesTextAlone", "abc", "", "x", 1, -1, Compare::Binary, "abc"},
        ReplaceCase{"StartSkipsEarlierOccurrencesButKeepsThem", "a.b.c", ".", "", 3, -1, Compare::Binary, "a.bc"},
        ReplaceCase{"StartBeyondTheTextChangesNothing", "a.b", ".", "", 9, -1, Compare::Binary, "a.b"},
        ReplaceCase{"LongerFindAtTheVeryEnd", "x###", "###", "|", 1, -1, Compare::Binary, "x|"},
        ReplaceCase{"PlaceholdersAreReplacedIndependently", "%1 and %1", "%1", "%1%1", 1, -1, Compare::Binary,
                    "%1%1 and %1%1"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// One SplitText call; with an empty separator, the whole text comes back as a single piece.
struct SplitCase {
    const char* name;
    QString text, separator;
    QStringList expected;
};

class SplitTextCases : public ::testing::TestWithParam<SplitCase> { };

TEST_P(SplitTextCases, GivesOneMorePieceThanSeparators)
{
    const SplitCase& c = GetParam();
    EXPECT_EQ(SplitText(c.text, c.separator), c.expected);
}

// Matches are taken left to right without overlap. In a####b, the first three # form the separator
// and the fourth starts the next piece, while six # in a row give two separators with an empty
// piece between.
INSTANTIATE_TEST_SUITE_P(StrKit, SplitTextCases,
                         ::testing::Values(SplitCase{"TwoPieces", "a###b", "###", {"a", "b"}},
                                           SplitCase{"TrailingSeparator", "a###", "###", {"a", ""}},
                                           SplitCase{"SeparatorAlone", "###", "###", {"", ""}},
                                           SplitCase{"EmptyText", "", "###", {""}},
                                           SplitCase{"EmptySeparator", "a#b", "", {"a#b"}},
                                           SplitCase{"AdjacentSeparators", "a######b", "###", {"a", "", "b"}},
                                           SplitCase{"OverlapTakesTheFirst", "a####b", "###", {"a", "#b"}},
                                           SplitCase{"SeparatorIsCaseSensitive", "aXbxc", "x", {"aXb", "c"}}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// One FindLast call; the result is one-based, and 0 means not found.
struct FindLastCase {
    const char* name;
    QString text, find;
    int start;
    Compare compare;
    int expected;
};

class FindLastCases : public ::testing::TestWithParam<FindLastCase> { };

TEST_P(FindLastCases, GivesTheOneBasedPositionOrZero)
{
    const FindLastCase& c = GetParam();
    EXPECT_EQ(FindLast(c.text, c.find, c.start, c.compare), c.expected);
}

// In [1]{x}[2]{y}, the last ]{ starts at 9, the ] after 2. Start 3 on a}b}c skips the last two
// characters, so the } at 4 is passed and the one at 2 is found.
INSTANTIATE_TEST_SUITE_P(StrKit, FindLastCases,
                         ::testing::Values(FindLastCase{"LastBrace", "a}b}c", "}", 1, Compare::Binary, 4},
                                           FindLastCase{"LongerFind", "[1]{x}[2]{y}", "]{", 1, Compare::Binary, 9},
                                           FindLastCase{"AtTheStart", "}abc", "}", 1, Compare::Binary, 1},
                                           FindLastCase{"AtTheEnd", "abc}", "}", 1, Compare::Binary, 4},
                                           FindLastCase{"Missing", "abc", "}", 1, Compare::Binary, 0},
                                           FindLastCase{"FindLongerThanText", "ab", "abc", 1, Compare::Binary, 0},
                                           FindLastCase{"StartCountsFromTheEnd", "a}b}c", "}", 3, Compare::Binary, 2},
                                           FindLastCase{"TextModeIgnoresCase", "xAyA", "a", 1, Compare::Text, 4},
                                           FindLastCase{"BinaryModeKeepsCase", "xayA", "a", 1, Compare::Binary, 2}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(CutAtNul, KeepsTheTextBeforeTheFirstNul)
{
    EXPECT_EQ(CutAtNul("abc"), "abc");
    // fromLatin1 with an explicit length keeps embedded NULs, which a plain literal would end at.
    EXPECT_EQ(CutAtNul(QString::fromLatin1("\0abc", 4)), "");
    EXPECT_EQ(CutAtNul(QString::fromLatin1("ab\0c\0", 5)), "ab");
    EXPECT_EQ(CutAtNul(""), "");
}

TEST(ThreeDigits, PadsToThreeDigitsAndKeepsLongerNumbers)
{
    // Numbers with three or more digits stay as they are, and a negative number puts its sign
    // before the three padded digits.
    EXPECT_EQ(ThreeDigits(0), "000");
    EXPECT_EQ(ThreeDigits(7), "007");
    EXPECT_EQ(ThreeDigits(42), "042");
    EXPECT_EQ(ThreeDigits(123), "123");
    EXPECT_EQ(ThreeDigits(1234), "1234");
    EXPECT_EQ(ThreeDigits(32767), "32767");
    EXPECT_EQ(ThreeDigits(-7), "-007");
}

} // namespace vx
