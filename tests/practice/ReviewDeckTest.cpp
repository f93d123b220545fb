/*
 * Tests BuildReviewDeck, which turns a list of due review cards into a deck by reading their units
 * through a reader passed in. The reader here counts its calls per unit. That lets the tests check
 * several things: each unit is read once, a word that moved is found at its new card, and cards
 * from an unreadable unit or words no longer in their unit are dropped. They also check that the
 * deck never holds more entries than its card array has slots.
 */
#include "practice/ReviewDeck.h"

#include <gtest/gtest.h>

#include <map>

namespace vx {
namespace {

// Units whose card i holds the word "u<unit>w<i>"; unit 3 has swapped cards 0 and 5, unit 4 does not read.
std::optional<UnitCards> ReadUnit(int unit, std::map<int, int>& reads)
{
    // Counting reads lets the first test assert one read per unit even though unit 2 appears three
    // times in the due list.
    ++reads[unit];
    if (unit == 4)
        return std::nullopt;
    UnitCards cards;
    for (int i = 0; i < static_cast<int>(cards.size()); ++i)
        cards[static_cast<std::size_t>(i)].Word = QStringLiteral("u%1w%2 ").arg(unit).arg(i);
    if (unit == 3)
        std::swap(cards[0], cards[5]);
    return cards;
}

ReviewCard Due(int unit, int card, const QString& word = QString())
{
    // An empty word defaults to the word ReadUnit puts at that card, minus the trailing space.
    return ReviewCard{unit, card, word.isEmpty() ? QStringLiteral("u%1w%2").arg(unit).arg(card) : word};
}

TEST(ReviewDeck, TakesEachDueWordsCardFromItsUnitReadOnceAndLeavesOutWhatNoLongerReads)
{
    std::map<int, int> reads;
    const std::vector<ReviewCard> due = {
        Due(2, 7), // at its card
        Due(3, 0), // moved: now at card 5 of its unit
        Due(2, 1),
        Due(4, 2), // its unit does not read
        Due(2, 3, QStringLiteral("gone")), // no longer in its unit
        Due(1, 21),
    };
    const ReviewDeck deck = BuildReviewDeck(due, [&](int unit) { return ReadUnit(unit, reads); });
    // Held entries keep the due order; (4, 2) and the "gone" card drop out, and (3, 0) is moved to
    // card 5.
    const std::vector<std::pair<int, int>> held = {{2, 7}, {3, 5}, {2, 1}, {1, 21}};
    ASSERT_EQ(deck.held.size(), held.size());
    for (std::size_t i = 0; i < held.size(); ++i) {
        EXPECT_EQ(deck.held[i].unit, held[i].first) << i;
        EXPECT_EQ(deck.held[i].card, held[i].second) << i;
        EXPECT_EQ(deck.cards[i].Word.trimmed(), deck.held[i].word) << i;
    }
    for (std::size_t i = held.size(); i < deck.cards.size(); ++i)
        EXPECT_TRUE(deck.cards[i].Word.isEmpty()) << "card " << i << " stays empty";
    EXPECT_EQ(reads, (std::map<int, int>{{1, 1}, {2, 1}, {3, 1}, {4, 1}}));
    // The held units run 2, 3, 2, 1, yet the listing reads "1, 2, 3": sorted, without repeats, and
    // without unit 4, none of whose cards were held.
    EXPECT_EQ(ReviewUnits(ReviewRound{deck.held, 0}), QStringLiteral("1, 2, 3"));
}

TEST(ReviewDeck, HoldsAtMostTheCardsOfAUnit)
{
    std::map<int, int> reads;
    std::vector<ReviewCard> due;
    for (int unit = 1; unit <= 2; ++unit)
        for (int card = 0; card < 15; ++card)
            due.push_back(Due(unit, card));
    const ReviewDeck deck = BuildReviewDeck(due, [&](int unit) { return ReadUnit(unit, reads); });
    ASSERT_EQ(deck.held.size(), deck.cards.size());
    // Unit 1 supplies cards 0 to 14 first, so ending at unit 2 card 6 with a full deck means the
    // deck has 22 slots.
    EXPECT_EQ(deck.held.back().unit, 2);
    EXPECT_EQ(deck.held.back().card, 6);
}

} // namespace
} // namespace vx
