/*
 * Builds reviews from the schedule's words due today and hands them to the lesson flow. It keeps a
 * set of units whose files did not read, and of those the ones already told of. `DueToday` retries
 * those units and counts only words of units that read. `BuildDeck` reads each unit as the deck is
 * built and tells the learner once when failed units leave nothing to ask.
 */
#include "lesson/ReviewControl.h"

#include "course/UnitLibrary.h"
#include "practice/LessonFlow.h"
#include "practice/ReviewDeck.h"
#include "review/ReviewSchedule.h"
#include "text/Catalog.h"

#include <QStringList>

#include <utility>

namespace vx {

int ReviewControl::DueToday()
{
    if (!schedule_)
        return 0;
    const UnitLibrary units = units_();
    // A unit that reads again leaves both sets, so a later failure of it is told anew.
    for (auto it = unreadable_.begin(); it != unreadable_.end();) {
        if (units.Read(*it)) {
            told_.erase(*it);
            it = unreadable_.erase(it);
        } else {
            ++it;
        }
    }
    int due = 0;
    for (const review::ReviewWord& w : schedule_->DueNow(schedule_->Counts().today))
        due += unreadable_.count(w.unit) ? 0 : 1;
    return due;
}

ReviewDeck ReviewControl::BuildDeck()
{
    if (!schedule_)
        return {};
    // Every word due today, most overdue first: those of a unit that does not read make way for the next.
    std::vector<ReviewCard> due;
    for (const review::ReviewWord& w : schedule_->DueNow(schedule_->Counts().today))
        due.push_back(ReviewCard{w.unit, w.card, w.word});
    const UnitLibrary units = units_();
    std::set<int> failed;
    ReviewDeck deck = BuildReviewDeck(due, [&](int unit) {
        std::optional<UnitCards> cards = units.Read(unit);
        if (cards) {
            unreadable_.erase(unit);
            told_.erase(unit);
        } else {
            unreadable_.insert(unit);
            failed.insert(unit);
        }
        return cards;
    });
    bool untold = false;
    for (const int unit : failed)
        untold = untold || !told_.count(unit);
    // The message shows only when the deck is empty and at least one failed unit is untold. With
    // failed {3, 7} and told {3} it names "3, 7" and counts the due words of both units.
    if (!deck.held.empty() || !untold)
        return deck;
    int words = 0;
    for (const ReviewCard& c : due)
        words += failed.count(c.unit) ? 1 : 0;
    QStringList names;
    for (const int unit : failed)
        names << QString::number(unit);
    ShowMessage(texts::ReviewUnreadable, box::Information, words, names.join(QStringLiteral(", ")));
    told_.insert(failed.begin(), failed.end());
    return deck;
}

bool ReviewControl::TakeOfferWhenShown()
{
    // Clears the flag as it reads it, so the offer is made once.
    return std::exchange(offerWhenShown_, false);
}

bool ReviewControl::Offer()
{
    ReviewDeck deck = BuildDeck();
    if (deck.held.empty())
        return false;
    // This is counted after `BuildDeck`, so the unreadable units just found are left out of the
    // offered count.
    const int due = DueToday();
    if (ShowMessage(texts::ReviewOffer, box::YesNo | box::Question | box::NoIsLater, due) != Answer::Yes)
        return false;
    return flow_.StartReview(std::move(deck));
}

bool ReviewControl::Start()
{
    return flow_.StartReview(BuildDeck());
}

void ReviewControl::End()
{
    flow_.EndReview();
}

void ReviewControl::Leave()
{
    flow_.LeaveReview();
}

} // namespace vx
