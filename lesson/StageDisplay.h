#pragma once
// Lays the lesson window out for the session's unit and stage, and loads the unit when it changes. Which
// stage comes next is the lesson flow's to decide.
#include "course/CardKind.h"

#include <QString>

namespace vx {

struct LessonParts;

class StageDisplay {
public:
    explicit StageDisplay(const LessonParts& parts) : parts_(parts) { }

    // Shows the session's stage of its unit in its preview look, loading the unit first if it is not in memory.
    void ShowStage();
    // Lists the existing units 1..100 in the unit chooser, after the review when words are due.
    void FillUnitList();

private:
    bool LoadCurrentUnit();
    void PlaceWordBoxAtFrameLeft();
    void PlaceCardLine(double left, double width, const QString& text, CardKind tag);

    const LessonParts& parts_;
};

} // namespace vx
