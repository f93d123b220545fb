/*
 * Checks the gap exercise from start to end. ClozeBuilder::PaddedPhrase cleans a phrase and pads
 * it with spaces, WordEnds lists where its words stop, and BestMatchingWord picks the word most
 * like the translation. Build then hides that word, or the target in its place, behind dots after
 * its first letter. Build's result carries the shown line, the caret position, the hidden word's
 * last letter, and whether a gap was made at all.
 */
#include "practice/ClozeBuilder.h"
#include "practice/BestMatchingWord.h"
#include "text/CatalogCodes.h"

#include "text/TextCatalog.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

class GapExercise : public ::testing::Test {
protected:
    // The builder is made from the letter set the text catalog holds, so which characters count as
    // hideable letters comes from that text, not from this test.
    LetterSet letters_{TextCatalog::Text(static_cast<int>(Msg::LetterSet))};
    ClozeBuilder builder_{letters_};
};

TEST_F(GapExercise, PaddedPhraseIsStrippedTrimmedAndSpacedAtBothEnds)
{
    // Parenthesised text is removed and the rest is trimmed, with inner runs of spaces closed up;
    // then one space goes at each end, so an empty phrase becomes just those two spaces.
    EXPECT_EQ(ClozeBuilder::PaddedPhrase(QStringLiteral("  Он (не)  прав ")), QStringLiteral(" Он прав "));
    EXPECT_EQ(ClozeBuilder::PaddedPhrase(QString()), QStringLiteral("  "));
}

TEST_F(GapExercise, HidesTheWordMostLikeTheTranslationKeepingItsFirstLetter)
{
    const QString s = ClozeBuilder::PaddedPhrase(QStringLiteral("Он, конечно, прав"));
    // Each end is the index one past a word's last letter in the padded line. "Он" sits at 1 and 2
    // so it ends at 3, "конечно" ends at 12, and "прав" ends at 18.
    const std::vector<int> ends = builder_.WordEnds(s);
    EXPECT_EQ(ends, (std::vector<int>{3, 12, 18}));
    EXPECT_EQ(BestMatchingWord(s, QStringLiteral("прав"), ends), 2);

    const auto c = builder_.Build(QStringLiteral("Он, конечно, прав"), QStringLiteral("прав"), QString());
    EXPECT_TRUE(c.HasGap);
    // Every hidden letter turns into one dot, so the line keeps its length and the caret equals
    // the hidden word's end, 18.
    EXPECT_EQ(c.Line, QStringLiteral(" Он, конечно, п... "));
    EXPECT_EQ(c.CaretPos, 18);
    EXPECT_EQ(c.Line[c.CaretPos - 1], u'.'); // the caret sits on the last dot
    EXPECT_EQ(c.Line.mid(c.CaretPos), QStringLiteral(" "));
    // Letter is the hidden word's last letter, the one the learner is asked for.
    EXPECT_EQ(c.Letter, QStringLiteral("в"));
}

struct MatchCase {
    const char* name;
    const char16_t* phrase;
    const char16_t* word;
    int best;
};

class BestMatch : public GapExercise, public ::testing::WithParamInterface<MatchCase> { };

TEST_P(BestMatch, FirstWordWithTheHighestScoreCaseIgnored)
{
    // A word's score counts letters equal to the translation's at the same position, ignoring
    // case; the highest score wins, and a tie keeps the earlier word.
    const QString s = ClozeBuilder::PaddedPhrase(QString::fromUtf16(GetParam().phrase));
    EXPECT_EQ(BestMatchingWord(s, QString::fromUtf16(GetParam().word), builder_.WordEnds(s)), GetParam().best);
}

// In "авто тоже" against "то", only "тоже" lines its letters up from its start, so it scores and
// "авто" does not. With no two-letter words, or nothing scoring, the answer is word 0.
INSTANTIATE_TEST_SUITE_P(Table, BestMatch,
                         ::testing::Values(MatchCase{"LongerMatchWins", u"Он прав, а она права", u"права",
                                                     3}, // 4 against 5
                                           MatchCase{"TieGoesToTheFirst", u"Он прав, а она права", u"прав", 1},
                                           MatchCase{"CaseIgnored", u"ПРАВ он", u"прав", 0},
                                           MatchCase{"NothingScoresGivesTheFirst", u"Он, конечно, прав", u"xyz", 0},
                                           MatchCase{"NoWordsGivesZero", u"я и", u"я", 0},
                                           MatchCase{"PositionsCompareNotContent", u"авто тоже", u"то", 1}),
                         [](const auto& p) { return std::string(p.param.name); });

struct GapCase {
    const char* name;
    const char16_t* phrase;
    const char16_t* translation;
    const char16_t* target;
    const char16_t* line;
    int caret;
    const char16_t* letter;
    bool hasGap;
};

class Gap : public GapExercise, public ::testing::WithParamInterface<GapCase> { };

TEST_P(Gap, BuildsLineCaretAndLetter)
{
    const GapCase& g = GetParam();
    const auto c =
        builder_.Build(QString::fromUtf16(g.phrase), QString::fromUtf16(g.translation), QString::fromUtf16(g.target));
    EXPECT_EQ(c.Line, QString::fromUtf16(g.line));
    EXPECT_EQ(c.CaretPos, g.caret);
    EXPECT_EQ(c.Letter, QString::fromUtf16(g.letter));
    EXPECT_EQ(c.HasGap, g.hasGap);
}

// Rows with hasGap false return the padded phrase unchanged, with caret 0 and an empty letter. In
// the target row, caret 27 is the target's start, 15, plus its twelve characters. In the
// absent-target row, caret 6 and letter "а" are the length and last letter of "правда".
INSTANTIATE_TEST_SUITE_P(
    Table, Gap,
    ::testing::Values(
        // "Я" and "и" end no word, so only "ты" can be hidden, even when the translation is "и".
        GapCase{"OneLetterWordNeverChosen", u"Я и ты", u"и", u"", u" Я и т. ", 7, u"ы", true},
        GapCase{"FirstWordWhenNothingMatches", u"Он, конечно, прав", u"xyz", u"", u" О., конечно, прав ", 3, u"н",
                true},
        GapCase{"MiddleWord", u"Он, конечно, прав", u"конечно", u"", u" Он, к......, прав ", 12, u"о", true},
        GapCase{"ParenthesesDropped", u"Он (не) прав", u"прав", u"", u" Он п... ", 8, u"в", true},
        // Latin letters are letters but also plain characters: a Latin word keeps every letter visible.
        GapCase{"LatinLettersStayVisible", u"Возьми API-ключ", u"API", u"", u" Возьми API-ключ ", 11, u"I", true},
        // A word's text starts two places after the previous word's end, so a sign there shifts its letters
        // and spoils its score: nothing scores and the first word is hidden.
        GapCase{"SignBeforeAWordSpoilsItsScore", u"Он — прав", u"прав", u"", u" О. — прав ", 3, u"н", true},
        // The target replaces the chosen word; the line gets one more space at each end.
        GapCase{"TargetPresent", u"Посмотри мой мерж-реквест.", u"запрос", u"мерж-реквест",
                u"  Посмотри мой м............  ", 27, u"т", true},
        GapCase{"TargetAbsentLeavesThePhraseAndCaretAtItsLength", u"Он прав", u"прав", u"правда", u"  Он прав  ", 6,
                u"а", true},
        GapCase{"NoTwoLetterWord", u"Я и я", u"я", u"", u" Я и я ", 0, u"", false},
        GapCase{"OnlyDigitsAndSigns", u"1, 2 - 3!", u"x", u"", u" 1, 2 - 3! ", 0, u"", false},
        GapCase{"EmptyPhrase", u"", u"", u"", u"  ", 0, u"", false}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace vx
