/*
 * Picks the unit after a finished one: after typing, the next number unchecked; after speaking,
 * the first higher unit that unitExists accepts.
 */
#include "practice/NextUnit.h"

#include "practice/LessonStages.h"

namespace vx {

int NextUnit(int finishedStage, int currentUnit, int lastUnit, const std::function<bool(int)>& unitExists)
{
    if (finishedStage != kSpeakingStage)
        return currentUnit == lastUnit ? currentUnit : currentUnit + 1;
    for (int n = currentUnit + 1; n <= lastUnit; ++n)
        if (unitExists(n))
            return n;
    return currentUnit;
}

} // namespace vx
