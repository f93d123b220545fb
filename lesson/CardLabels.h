#pragma once
// The 22 word labels at work: filling them with the unit's cards for a stage and deciding which of them
// answer to the mouse. The labels themselves belong to the card area.
#include "practice/LessonSession.h"
#include "practice/LessonState.h"

#include <QString>
#include <array>

namespace vx {

class CardArea;

class CardLabels {
public:
    // `state` says which labels answer; `session` is the unit on screen.
    CardLabels(CardArea& area, LessonState& state, const LessonSession& session)
        : area_(area), state_(state), session_(session)
    {
    }

    // Shows the stage's texts on the labels, in the preview look, with the marks of the cards already done.
    void Fill();
    // In stage 1 only the column of the card's label answers to the mouse.
    void ActivateColumn(int card);
    // Every word label gets the default pointer; whether it answers stays as it is.
    void ResetPointers();

private:
    void SetLabelActive(int index, bool active);

    CardArea& area_;
    LessonState& state_;
    const LessonSession& session_;
};

} // namespace vx
