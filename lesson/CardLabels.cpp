#include "lesson/CardLabels.h"

#include "lesson/CardArea.h"
#include "lesson/LessonColours.h"
#include "platform/EventPump.h"
#include "platform/Platform.h"
#include "practice/LessonStages.h"
#include "practice/StagePlan.h"
#include "practice/TypedAnswerJudge.h"

namespace vx {

void CardLabels::Fill()
{
    LessonState& s = state_;
    for (int i = 0; i < kCardCount; ++i) {
        area_.SetWordLabelColour(i, kPreviewGrey);
        s.LabelActive[i] = false;
        area_.SetWordLabelShown(i, false);
        if (s.CardAbsent(i)) {
            s.CardDone[i] = true;
            area_.ShowDoneMark(i, false);
        } else if (session_.Stage == kIntroStage && s.CardResult[i] == kAnsweredRight) {
            s.CardDone[i] = true;
            area_.ShowDoneMark(i, true);
        } else {
            s.CardDone[i] = false;
            area_.ShowDoneMark(i, false);
        }
        if (session_.Stage == kTypingStage)
            tags_[i] = s.CardAbsent(i) ? 0 : kTypedStartTag;
        session_.Card = static_cast<std::int16_t>(i);
        const QString text = session_.Text(PlanStage(session_.Stage).LabelKind);
        area_.ApplyWordFont(i);
        area_.SetWordLabelText(i, text);
    }
}

void CardLabels::SetLabelActive(int index, bool active)
{
    state_.LabelActive[index] = active;
    area_.SetWordLabelColour(index, active ? QColor(Qt::black) : kPreviewGrey);
    if (!active)
        area_.SetWordLabelHand(index, false);
}

void CardLabels::ActivateColumn(int card)
{
    const bool rightColumn = card > kLeftColumnLast;
    for (int i = 0; i < kCardCount; ++i) {
        const bool inColumn = (i > kLeftColumnLast) == rightColumn && !state_.CardAbsent(i);
        if (inColumn && !state_.LabelActive[i])
            SetLabelActive(i, true);
        else if (!inColumn && state_.LabelActive[i])
            SetLabelActive(i, false);
        // Also the labels that stayed active while a judgement reset their pointers: all of the column answer.
        if (inColumn)
            area_.SetWordLabelHand(i, true);
    }
    if (auto* events = platform::Platform().events)
        events->ProcessPending();
}

void CardLabels::ResetPointers()
{
    for (int i = 0; i < kCardCount; ++i)
        area_.SetWordLabelHand(i, false);
}

} // namespace vx
