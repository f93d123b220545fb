#pragma once
// Reviews of due words on the lesson screen: the offer at start, a review's start from the due words of the
// schedule, and its end, which goes back to the course unit and stage the learner was on. A review asks its
// words in the word choice stage and the typing stage, with the course's own mechanics.
//
// A review's cards are read before it is offered. The words of a unit whose file does not read are left out
// of the due words until it reads again (each count and each review tries again); when they leave nothing to
// ask, the learner is told why, once for those units.
#include "course/UnitLibrary.h"
#include "practice/ReviewDeck.h"

#include <functional>
#include <set>

namespace vx {

class LessonFlow;

namespace review {
class ReviewSchedule;
}

class ReviewControl {
public:
    // `flow` shows the review; `units` gives the course's unit files when a review is built.
    ReviewControl(LessonFlow& flow, std::function<UnitLibrary()> units) : flow_(flow), units_(std::move(units)) { }

    // The schedule the due words come from; none in most tests, and then there is never a review.
    void UseSchedule(review::ReviewSchedule* schedule) { schedule_ = schedule; }
    review::ReviewSchedule* Schedule() const { return schedule_; }
    // Words due by the end of today, less those of units that do not read.
    int DueToday();

    // Asks, when words are due and can be read, whether to review them now; Yes starts the review. True when
    // one started.
    bool Offer();
    // Makes the offer once the window has been shown.
    void OfferWhenShown() { offerWhenShown_ = true; }
    bool TakeOfferWhenShown();

    // Shows the due words as a review, from its word choice stage. False when no due word's card reads, or the
    // learner stays in the round under way.
    bool Start();
    // The review's last stage is done: says so, then shows the course unit at the stage left.
    void End();
    // The learner chose a unit during a review: the review is dropped and the chosen unit loads.
    void Leave();

private:
    // The review the due words give now, read from their units; says why when units that do not read leave
    // nothing to ask.
    ReviewDeck BuildDeck();

    LessonFlow& flow_;
    std::function<UnitLibrary()> units_;
    review::ReviewSchedule* schedule_ = nullptr;
    bool offerWhenShown_ = false;
    std::set<int> unreadable_; // units whose file did not read at the last try
    std::set<int> told_; // of those, the ones the learner has been told of
};

} // namespace vx
