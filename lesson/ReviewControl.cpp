#include "lesson/ReviewControl.h"

#include "course/UnitLibrary.h"
#include "lesson/LessonForm.h"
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
    const UnitLibrary units = form_.Units();
    ReviewDeck deck = BuildReviewDeck(due, [&units](int unit) { return units.Read(unit); });
    return form_.Flow().StartReview(std::move(deck));
}

void ReviewControl::End()
{
    form_.Flow().EndReview();
}

void ReviewControl::Leave()
{
    form_.Flow().LeaveReview();
}

} // namespace vx
