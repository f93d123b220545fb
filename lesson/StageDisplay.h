#pragma once
// Lays the lesson window out for the current unit and stage, loads the unit when it changes, and moves
// between stages.
#include "course/CardKind.h"

#include <QString>

namespace vx {

class LessonForm;

class StageDisplay {
public:
    explicit StageDisplay(LessonForm& form) : form_(form) { }

    // Shows CurrentStage of CurrentUnit in its preview look, loading the unit first if it is not in memory.
    void ShowStage();
    void NextStage();
    // `clear` false keeps the results that decide which cards are relearnt.
    void PrevStage(bool clear);
    void GoToStage(int stage);
    void NextStageClick();
    void PrevStageClick();
    // Lists the existing units 1..100 in the unit chooser and sets LastUnit.
    void FillUnitList();

private:
    bool LoadCurrentUnit();
    void SetStageButtons();
    void PlaceWordBoxAtFrameLeft();
    void PlaceCardLine(double left, double width, const QString& text, CardKind tag);
    // True when the learner agrees to lose the answers of the round (or none are at risk).
    bool MayLeaveStage();

    LessonForm& form_;
};

} // namespace vx
