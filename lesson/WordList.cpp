/*
 * Sets up the 22 word labels of the form for a stage, and which of them answer to the mouse. It
 * also keeps the label, card line and word box texts fitted to their size. The state lives in the
 * form's LessonState: LabelActive and CardDone use -1 for true and 0 for false. FillWordList
 * leaves every label grey, inactive and hidden, and ActivateColumn turns labels on later.
 */
#include "lesson/WordList.h"

#include "course/CardText.h"
#include "lesson/LessonColours.h"
#include "lesson/LessonForm.h"
#include "lesson/RoundedShape.h"
#include "platform/EventPump.h"
#include "platform/Platform.h"
#include "practice/StagePlan.h"
#include "support/Globals.h"
#include "widgets/FormKit.h"
#include "widgets/PictureControl.h"

#include <QLabel>
#include <cmath>

namespace vx {

void WordList::FillWordList()
{
    LessonForm& f = form_;
    LessonState& s = f.State;
    // Each pass resets label i, whatever its earlier state.
    for (int i = 0; i < kCardCount; ++i) {
        QLabel* label = f.WordLabels[i];
        SetTextColour(label, kPreviewGrey);
        s.LabelActive[i] = 0;
        // Labels stay hidden here, to be shown by a later step.
        label->hide();
        // Only in stage 0 does a card answered right keep its done mark; in every other case the
        // mark is hidden and CardDone cleared.
        if (CurrentStage == 0 && s.CardResult[i] == kAnsweredRight) {
            s.CardDone[i] = -1;
            f.DoneMarks[i]->show();
        } else {
            s.CardDone[i] = 0;
            f.DoneMarks[i]->hide();
        }
        if (CurrentStage == 3)
            f.WordLabelTags[i] = QStringLiteral("2");
        // The global CurrentCard is set to i before CardText is asked, and after the loop it is
        // left at the last card.
        CurrentCard = static_cast<std::int16_t>(i);
        const QString text = CardText(static_cast<int>(PlanStage(CurrentStage).LabelKind));
        QFont font = label->font();
        // The form's font name is kept only if it is exactly "MS Sans Serif"; any other name falls
        // back to Arial.
        font.setFamily(f.WordFontName == QStringLiteral("MS Sans Serif") ? f.WordFontName : QStringLiteral("Arial"));
        font.setBold(true);
        font.setPointSizeF(WordFontSize);
        label->setFont(font);
        SetWordLabelText(i, text);
    }
}

void WordList::SetLabelActive(int index, bool active)
{
    // Stored as -1 or 0, which ActivateColumn compares against.
    form_.State.LabelActive[index] = active ? -1 : 0;
    SetTextColour(form_.WordLabels[index], active ? QColor(Qt::black) : kPreviewGrey);
    if (!active)
        ClearCustomCursor(form_.WordLabels[index]);
}

void WordList::ActivateColumn(int card)
{
    LessonState& s = form_.State;
    // Cards with an index above kLeftColumnLast belong to the right column, the rest to the left.
    const bool rightColumn = card > kLeftColumnLast;
    for (int i = 0; i < kCardCount; ++i) {
        const bool inColumn = (i > kLeftColumnLast) == rightColumn;
        // A label is only recoloured when its stored state differs from what its column needs.
        if (inColumn && s.LabelActive[i] != -1)
            SetLabelActive(i, true);
        else if (!inColumn && s.LabelActive[i] != 0)
            SetLabelActive(i, false);
        // Also the labels that stayed active while a judgement reset their pointers: all of the column answer.
        if (inColumn)
            SetHandCursor(form_.WordLabels[i]);
    }
    // Pending events are processed so the new colours show at once; this is skipped when no event
    // pump is installed.
    if (auto* events = platform::Platform().events)
        events->ProcessPending();
}

void WordList::ResetLabelPointers()
{
    for (auto* label : form_.WordLabels)
        ClearCustomCursor(label);
}

void WordList::SetWordLabelText(int index, const QString& text)
{
    QLabel* label = form_.WordLabels[index];
    label->setText(text);
    FitLabelText(label);
}

void WordList::SetCardLineText(const QString& text)
{
    QLabel* line = form_.CardLine;
    // The line's shown-or-hidden state is read before the text changes and restored after fitting,
    // so the call leaves it as it was.
    const bool visible = line->isVisibleTo(&form_);
    line->setText(text);
    FitLabelText(line);
    line->setVisible(visible);
}

void WordList::SetWordBoxText(const QString& text)
{
    LessonForm& f = form_;
    const bool visible = f.WordBox->isVisibleTo(&f);
    f.WordBox->setText(text);
    FitLabelText(f.WordBox);
    f.WordBox->setVisible(visible);
    // The back frame takes the box's twips geometry, each value rounded half up: 120.5 becomes 121
    // and 120.4 becomes 120.
    const QRectF box = TwipsGeometry(f.WordBox);
    SetTwipsGeometry(f.WordBoxBack, std::floor(box.left() + 0.5), std::floor(box.top() + 0.5),
                     std::floor(box.width() + 0.5), std::floor(box.height() + 0.5));
}

} // namespace vx
