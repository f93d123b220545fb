#include "practice/ProgressWidths.h"

#include "practice/LessonState.h"

#include <algorithm>

namespace vx {

namespace {

// The whole part of the inner width times done / total, never wider than the track; nothing for an empty
// total.
int Share(int trackWidth, long long done, long long total)
{
    const long long inner = std::max(0, trackWidth - kTrackBorders);
    if (total <= 0 || done <= 0)
        return 0;
    return static_cast<int>(std::min(inner, inner * done / total));
}

} // namespace

int IntroBarWidth(int trackWidth, int stepsDone, int cards)
{
    return Share(trackWidth, stepsDone, kIntroSubSteps * cards);
}

int SpeakingBarWidth(int trackWidth, int stepsDone)
{
    return Share(trackWidth, stepsDone, kSpeakingSteps);
}

int TypingBarWidth(int trackWidth, int stepsDone, int tagSum)
{
    return Share(trackWidth, stepsDone, 2LL * tagSum + stepsDone);
}

ChoiceBars ChoiceBarWidths(int trackWidth, int rightCards, int wrongCards, int cards)
{
    ChoiceBars bars;
    bars.KnownWidth = Share(trackWidth, rightCards, cards);
    bars.BadLeft = bars.KnownWidth - 1;
    bars.BadWidth = Share(trackWidth, wrongCards, cards);
    return bars;
}

} // namespace vx
