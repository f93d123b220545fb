#include "lesson/ReviewControl.h"

#include "course/UnitLibrary.h"
#include "practice/LessonFlow.h"
#include "practice/ReviewDeck.h"
#include "review/ReviewSchedule.h"
#include "text/Catalog.h"

#include <utility>

namespace vx {

int ReviewControl::DueToday() const
{
    return schedule_ ? schedule_->Counts().today : 0;
}

bool ReviewControl::TakeOfferWhenShown()
{
    return std::exchange(offerWhenShown_, false);
}

bool ReviewControl::Offer()
{
    const int due = DueToday();
    if (due == 0)
        return false;
    if (ShowMessage(texts::ReviewOffer, box::YesNo | box::Question | box::NoIsLater, due) != Answer::Yes)
        return false;
    return Start();
}

bool ReviewControl::Start()
{
    if (!schedule_)
        return false;
    std::vector<ReviewCard> due;
    for (const review::ReviewWord& w : schedule_->DueNow())
        due.push_back(ReviewCard{w.unit, w.card, w.word});
    const UnitLibrary units = units_();
    ReviewDeck deck = BuildReviewDeck(due, [&units](int unit) { return units.Read(unit); });
    return flow_.StartReview(std::move(deck));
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
