/*
 * Fills a review deck from the due words, reading each unit through readUnit at most once and
 * matching words by their trimmed text.
 */
#include "practice/ReviewDeck.h"

#include <map>

namespace vx {

namespace {

bool Holds(const WordCard& card, const QString& word)
{
    return card.Word.trimmed() == word.trimmed();
}

} // namespace

ReviewDeck BuildReviewDeck(const std::vector<ReviewCard>& due,
                           const std::function<std::optional<UnitCards>(int unit)>& readUnit)
{
    ReviewDeck deck;
    // A failed read is cached as an empty optional too, so a unit that does not read is not tried
    // again.
    std::map<int, std::optional<UnitCards>> units;
    for (const ReviewCard& wanted : due) {
        // Stops once every slot of cards is taken.
        if (deck.held.size() == deck.cards.size())
            break;
        auto at = units.find(wanted.unit);
        if (at == units.end())
            at = units.emplace(wanted.unit, readUnit(wanted.unit)).first;
        if (!at->second)
            continue;
        const UnitCards& unit = *at->second;
        int found = -1;
        if (wanted.card >= 0 && wanted.card < static_cast<int>(unit.size()) &&
            Holds(unit[static_cast<std::size_t>(wanted.card)], wanted.word)) {
            found = wanted.card;
        } else {
            // The first card whose word matches wins, and held records that index rather than the
            // one asked for.
            for (std::size_t i = 0; i < unit.size() && found < 0; ++i)
                if (Holds(unit[i], wanted.word))
                    found = static_cast<int>(i);
        }
        if (found < 0)
            continue;
        deck.cards[deck.held.size()] = unit[static_cast<std::size_t>(found)];
        deck.held.push_back(ReviewCard{wanted.unit, found, wanted.word});
    }
    return deck;
}

} // namespace vx
