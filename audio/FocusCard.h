#pragma once
// The unit on the lesson screen and its card in focus, LoadedUnit[CurrentCard], read with the run's
// translation index: what the lesson shows and the sound system speaks. No card in focus gives the empty text
// and no sound. The course's loader only reads units; the lesson puts the one it shows here.
#include "course/CardText.h"
#include "course/UnitCards.h"

namespace vx {

inline UnitCards LoadedUnit;

QString CardText(int kind);
inline QString CardText(CardKind kind)
{
    return CardText(static_cast<int>(kind));
}
const QByteArray* CardSound(int which);

} // namespace vx
