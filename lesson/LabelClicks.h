#pragma once
// The mouse on the word labels and the highlight: each release is handed to the lesson's flow, which judges it.
#include "practice/LabelRelease.h"

#include <QObject>
#include <QPoint>

namespace vx {

class CardArea;
class LessonFlow;

class LabelClicks : public QObject {
    Q_OBJECT
public:
    LabelClicks(CardArea& cards, LessonFlow& flow);

    // A release of the mouse button over word label `index` at `at`, in the label's coordinates.
    static LabelRelease ReleaseAt(const CardArea& cards, int index, bool leftButton, QPoint at);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CardArea& cards_;
    LessonFlow& flow_;
};

} // namespace vx
