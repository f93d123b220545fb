#pragma once
// Widths of the progress indicator's bars, in pixels, from the width of the track they run in. A bar runs
// inside the track's one-pixel border, so it fills at most the track width less two pixels.
#include "course/UnitFile.h"
#include "practice/LessonStages.h"

namespace vx {

inline constexpr int kTrackBorders = 2;
inline constexpr int kIntroSteps = kIntroSubSteps * UnitFile::kCards; // 110
inline constexpr int kSpeakingSteps = kSpeakingPhrases * UnitFile::kCards; // 66

// Stage 0: `stepsDone` of the 110 sub-steps, or of five per card of a review of `cards`.
int IntroBarWidth(int trackWidth, int stepsDone, int cards = UnitFile::kCards);
// Stage 4: `stepsDone` of the 66 phrase steps.
int SpeakingBarWidth(int trackWidth, int stepsDone);
// Stage 3: the steps done against the right answers still owed, `tagSum` being the sum of the 22 tags.
int TypingBarWidth(int trackWidth, int stepsDone, int tagSum);

struct ChoiceBars {
    int KnownWidth = 0; // the share of cards answered right
    int BadLeft = 0; // the wrong share's left edge, from the known bar's left edge: one pixel before its end
    int BadWidth = 0; // the share of cards answered wrong
};

// Stages 1 and 2: the right and wrong shares of the 22 cards, or of a review's `cards`.
ChoiceBars ChoiceBarWidths(int trackWidth, int rightCards, int wrongCards, int cards = UnitFile::kCards);

} // namespace vx
