#include "course/CardText.h"
#include "course/ClozeText.h"
#include "course/LoadedUnit.h"
#include "support/Globals.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

class CardTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CurrentCard = 3;
        TranslationIndex = 0;
        LoadedUnit[3] = WordCard{};
    }
    void TearDown() override
    {
        CurrentCard = 0;
        TranslationIndex = 0;
    }
    WordCard& Card() { return LoadedUnit[3]; }
};

TEST_F(CardTextTest, AlternativesAreChosenByTranslationIndex)
{
    struct Case {
        const char* field;
        int index;
        const char* expected;
    };
    const Case cases[] = {
        {"A###B", 0, "A"},  {"A###B", 1, "B"}, {"A###", 0, "A"},
        {"A###", 1, "A"}, // the piece taken is empty: the first is used
        {"###B", 0, ""},    {"###B", 1, "B"},  {"A###B", 2, "A"},
        {"A###B", -1, "A"}, // fewer pieces than the index: the first piece
        {"A", 1, "A"},      {"", 1, ""},       {" A ### B ", 1, "B"},
    };
    for (const Case& c : cases) {
        TranslationIndex = c.index;
        Card().Translation = Card().PhraseTranslation = Card().Phrase2Translation = Card().ClozeTarget =
            QString::fromUtf8(c.field);
        for (const int kind : {5, 7, 8, 9})
            EXPECT_EQ(CardText(kind), QString::fromUtf8(c.expected))
                << c.field << " index " << c.index << " kind " << kind;
    }
}

TEST_F(CardTextTest, KindsNameTheFieldsAndUnknownKindsAreEmpty)
{
    Card() =
        WordCard{{}, {}, {}, " word ", "перевод", "phrase one", "phrase two", "extra", "фраза", "фраза два", "цель"};
    EXPECT_EQ(CardText(1), "word");
    EXPECT_EQ(CardText(2), "phrase one");
    EXPECT_EQ(CardText(3), "phrase two");
    EXPECT_EQ(CardText(5), QStringLiteral("цель"));
    EXPECT_EQ(CardText(7), QStringLiteral("перевод"));
    EXPECT_EQ(CardText(8), QStringLiteral("фраза"));
    EXPECT_EQ(CardText(9), QStringLiteral("фраза два"));
    for (const int kind : {0, 4, 6, 10, -1})
        EXPECT_EQ(CardText(kind), QString()) << kind;
}

TEST_F(CardTextTest, GapTargetOfSpacesMeansNone)
{
    for (const int index : {0, 1}) {
        TranslationIndex = index;
        Card().ClozeTarget = " ";
        EXPECT_EQ(CardText(5), QString());
        Card().ClozeTarget = "  ";
        EXPECT_EQ(CardText(5), QString());
    }
}

// Only spaces are trimmed: the texts come from the unit file as they are.
TEST_F(CardTextTest, OnlySpacesAreTrimmed)
{
    Card().Word = "\tword  ";
    EXPECT_EQ(CardText(1), "\tword");
}

TEST_F(CardTextTest, NoCardInFocusGivesEmptyTexts)
{
    Card().Word = "word";
    CurrentCard = 23;
    EXPECT_EQ(CardText(1), QString());
    CurrentCard = -1;
    EXPECT_EQ(CardText(7), QString());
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
    EXPECT_EQ(ClozeSearchText(QStringLiteral("  Мы (мы)  тут  ")), QStringLiteral(" Мы тут "));
}

} // namespace
} // namespace vx
