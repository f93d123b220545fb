#pragma once
// Stages 1 and 2: the learner answers by clicking the label of the word heard. Judging and the round's course
// come from practice/; this class shows the highlights, the bars and the next ask.
#include <QObject>

namespace vx {

class LessonForm;

class ChoiceStages : public QObject {
    Q_OBJECT
public:
    explicit ChoiceStages(LessonForm& form);

    // A mouse-button release over word label `index` at (x, y) in the label, or index 22 for the step button.
    void ChooseLabel(int index, bool leftButton, int x, int y);
    // Puts NextCard into focus, speaks it and starts the answer clock.
    void AskChoice();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Highlight(int label, unsigned colour, int milliseconds);
    void ShowResultBars();

    LessonForm& form_;
};

} // namespace vx
