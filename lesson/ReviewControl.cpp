#include "lesson/ReviewControl.h"

#include "course/UnitLibrary.h"
#include "lesson/LessonForm.h"
#include "practice/LessonStages.h"
#include "practice/ReviewDeck.h"
#include "review/ReviewSchedule.h"
#include "support/Globals.h"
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
    if (deck.held.empty())
        return false;

    LessonForm& f = form_;
    LessonState& s = f.State;
    f.StopSpeech();
    // A review started from another keeps the course stage of the first.
    const int returnStage = s.Review ? s.Review->returnStage : form_.Session.Stage;
    s.Review = ReviewRound{std::move(deck.held), returnStage};
    form_.Session.Cards = std::move(deck.cards);
    form_.Session.Stage = kWordChoiceStage;
    s.ReturnStage = -1;
    s.ClearResults();
    s.StageInfoShown = false;
    f.ShowStage();
    return true;
}

void ReviewControl::End()
{
    LessonForm& f = form_;
    LessonState& s = f.State;
    if (!s.Review)
        return;
    const int asked = static_cast<int>(s.Review->cards.size());
    const int back = s.Review->returnStage;
    ShowMessage(texts::ReviewDone, box::Information, asked);
    Leave();
    form_.Session.Stage = static_cast<std::int16_t>(back);
    s.ReturnStage = -1;
    s.ClearResults();
    s.StageInfoShown = false;
    f.ShowStage();
}

void ReviewControl::Leave()
{
    LessonState& s = form_.State;
    s.Review.reset();
    // The review's cards fill the unit in memory: the course unit is read again.
    s.LastLoadedUnit = 0;
}

} // namespace vx
