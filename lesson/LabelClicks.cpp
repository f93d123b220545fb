/*
 * Watches the card area for mouse releases and passes them on to the lesson's flow. The
 * constructor registers this object with the card area. A release over the highlight tells the
 * flow it was clicked. A release over a word label goes to ChooseLabel with the label's index,
 * button, point and size. Every event is also left for the watched control to handle.
 */
#include "lesson/LabelClicks.h"

#include "lesson/CardArea.h"
#include "practice/LessonFlow.h"

#include <QEvent>
#include <QMouseEvent>

namespace vx {

LabelClicks::LabelClicks(CardArea& cards, LessonFlow& flow) : cards_(cards), flow_(flow)
{
    cards_.WatchClicks(this);
}

LabelRelease LabelClicks::ReleaseAt(const CardArea& cards, int index, bool leftButton, QPoint at)
{
    LabelRelease release;
    release.Index = index;
    release.LeftButton = leftButton;
    release.X = at.x();
    release.Y = at.y();
    const QSize size = cards.WordLabelSize(index);
    release.Width = size.width();
    release.Height = size.height();
    return release;
}

bool LabelClicks::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (watched == cards_.Item(CardItem::Highlight)) {
        flow_.HighlightClicked();
        return false;
    }
    for (int i = 0; i < kCardCount; ++i) {
        if (watched == cards_.Item(CardItem::WordLabel, i)) {
            flow_.ChooseLabel(ReleaseAt(cards_, i, mouse->button() == Qt::LeftButton, mouse->position().toPoint()));
            return false;
        }
    }
    return false;
}

} // namespace vx
