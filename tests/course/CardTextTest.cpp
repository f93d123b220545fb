/*
 * Tests CardText, which picks a card's text by kind number and, for the fields that hold
 * "###"-separated alternatives, the piece at the translation index with spaces trimmed. They also
 * test the cloze helpers that drop the first parenthesised part and collapse runs of spaces.
 */
#include "course/CardText.h"
#include "course/ClozeText.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

class CardTextTest : public ::testing::Test {
protected:
    WordCard& Card() { return card_; }
    // Reads the card with the current `index_`, so each case sets the index before calling.
    QString Text(int kind) const { return CardText(card_, kind, index_); }

    WordCard card_;
    int index_ = 0;
};

TEST_F(CardTextTest, AlternativesAreChosenByTranslationIndex)
{
    struct Case {
        const char* field;
        int index;
        const char* expected;
    };
    // Worked cases: "A###B" at index 1 gives "B"; at index 2 or −1 there is no such piece, so it
    // gives "A". "###B" at index 0 gives "", since the empty piece is itself the first.
    const Case cases[] = {
        {"A###B", 0, "A"},  {"A###B", 1, "B"}, {"A###", 0, "A"},
        {"A###", 1, "A"}, // the piece taken is empty: the first is used
        {"###B", 0, ""},    {"###B", 1, "B"},  {"A###B", 2, "A"},
        {"A###B", -1, "A"}, // fewer pieces than the index: the first piece
        {"A", 1, "A"},      {"", 1, ""},       {" A ### B ", 1, "B"},
    };
    for (const Case& c : cases) {
        index_ = c.index;
        // All four alternative fields get the same text, so kinds 5, 7, 8 and 9 are checked alike.
        Card().Translation = Card().PhraseTranslation = Card().Phrase2Translation = Card().ClozeTarget =
            QString::fromUtf8(c.field);
        for (const int kind : {5, 7, 8, 9})
            EXPECT_EQ(Text(kind), QString::fromUtf8(c.expected)) << c.field << " index " << c.index << " kind " << kind;
    }
}

TEST_F(CardTextTest, KindsNameTheFieldsAndUnknownKindsAreEmpty)
{
    // The first three fields are the sounds, left empty. Extra is set, but none of the kinds tried
    // here returns it.
    Card() =
        WordCard{{}, {}, {}, " word ", "перевод", "phrase one", "phrase two", "extra", "фраза", "фраза два", "цель"};
    EXPECT_EQ(Text(1), "word");
    EXPECT_EQ(Text(2), "phrase one");
    EXPECT_EQ(Text(3), "phrase two");
    EXPECT_EQ(Text(5), QStringLiteral("цель"));
    EXPECT_EQ(Text(7), QStringLiteral("перевод"));
    EXPECT_EQ(Text(8), QStringLiteral("фраза"));
    EXPECT_EQ(Text(9), QStringLiteral("фраза два"));
    for (const int kind : {0, 4, 6, 10, -1})
        EXPECT_EQ(Text(kind), QString()) << kind;
}

TEST_F(CardTextTest, GapTargetOfSpacesMeansNone)
{
    for (const int index : {0, 1}) {
        index_ = index;
        // Trimmed, a target of only spaces is empty, and the gap target counts as none at either
        // index.
        Card().ClozeTarget = " ";
        EXPECT_EQ(Text(5), QString());
        Card().ClozeTarget = "  ";
        EXPECT_EQ(Text(5), QString());
    }
}

// Only spaces are trimmed: the texts come from the unit file as they are.
TEST_F(CardTextTest, OnlySpacesAreTrimmed)
{
    Card().Word = "\tword  ";
    EXPECT_EQ(Text(1), "\tword");
}

TEST(ClozeText, RemovesTheFirstParenthesisedPartAndCollapsesSpaces)
{
    const struct {
        const char* text;
        const char* stripped;
    } cases[] = {
        {"a (b) c", "a c"}, {"a (b) c (d) e", "a c (d) e"}, {"a) b (c) d", "a) b d"}, {"a (b c", "a (b c"}, {"(a)", ""},
        {"a     b", "a b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StripParentheses(QString::fromUtf8(c.text)), QString::fromUtf8(c.stripped)) << c.text;
    // ClozeSearchText keeps one space at each end after collapsing, so "  Мы (мы)  тут  " becomes
    // " Мы тут ".
    EXPECT_EQ(ClozeSearchText(QStringLiteral("  Мы (мы)  тут  ")), QStringLiteral(" Мы тут "));
}

} // namespace
} // namespace vx
