/*
 * Works the word labels through the card area and keeps LessonState's LabelActive flags in step
 * with each label's colour and pointer. An active label is black; an inactive one is grey with the
 * default pointer. Fill resets every label to the preview look and hides it, and ActivateColumn
 * then decides which labels answer.
 */
#include "lesson/CardLabels.h"

#include "course/CardText.h"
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
    const LessonState& s = state_;
    // The stage's plan picks which text of each card the labels show.
    const CardKind kind = PlanStage(session_.Stage).LabelKind;
    for (int i = 0; i < kCardCount; ++i) {
        area_.SetWordLabelColour(i, kPreviewGrey);
        area_.SetWordLabelShown(i, false);
        // A card known before this relearning pass shows its mark; an absent one shows none.
        area_.ShowDoneMark(i, s.CardDone[i] && !s.CardAbsent(i));
        area_.ApplyWordFont(i);
        area_.SetWordLabelText(i,
                               CardText(session_.Cards[static_cast<std::size_t>(i)], kind, session_.TranslationIndex));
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
        // Absent cards are never in the column, so their labels stay inactive or are made
        // inactive.
        const bool inColumn = (i > kLeftColumnLast) == rightColumn && !state_.CardAbsent(i);
        if (inColumn && !state_.LabelActive[i])
            SetLabelActive(i, true);
        else if (!inColumn && state_.LabelActive[i])
            SetLabelActive(i, false);
        // Also the labels that stayed active while a judgement reset their pointers: all of the column answer.
        if (inColumn)
            area_.SetWordLabelHand(i, true);
    }
    // When the platform supplies an event pump, pending events are processed before this returns.
    if (auto* events = platform::Platform().events)
        events->ProcessPending();
}

void CardLabels::ResetPointers()
{
    for (int i = 0; i < kCardCount; ++i)
        area_.SetWordLabelHand(i, false);
}

} // namespace vx
