#pragma once
// The cards of a review, taken from the units of its due words.
#include "course/UnitCards.h"
#include "practice/ReviewRound.h"

#include <functional>
#include <optional>

namespace vx {

struct ReviewDeck {
    UnitCards cards; // the review's cards first, in the order asked for; empty cards after them
    std::vector<ReviewCard> held; // what each of those cards is
};

// Reads each unit once. A word is looked for at its card, then anywhere in its unit (the course may have
// moved it); a word whose unit does not read or no longer holds it is left out. At most 22 cards.
ReviewDeck BuildReviewDeck(const std::vector<ReviewCard>& due,
                           const std::function<std::optional<UnitCards>(int unit)>& readUnit);

} // namespace vx
