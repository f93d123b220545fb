#pragma once
// A review on the lesson screen: the due words it holds, card by card, and the place in the course to go
// back to. The review's cards fill the first labels; the labels after them stay empty.
#include <QString>

#include <vector>

namespace vx {

struct ReviewCard {
    int unit = 0; // the card's own unit and place, under which its answers are kept
    int card = 0;
    QString word;
};

struct ReviewRound {
    std::vector<ReviewCard> cards;
    int returnStage = 0; // the course stage the learner was on; the course unit never changes
};

// The units the review's words come from, rising, as "1, 3, 4".
QString ReviewUnits(const ReviewRound& round);

} // namespace vx
