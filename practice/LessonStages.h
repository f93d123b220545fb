#pragma once
// The five stages of a unit by name; CurrentStage holds these numbers.

namespace vx {

inline constexpr int kIntroStage = 0; // the cards introduced one by one, with the gap exercise
inline constexpr int kPhraseChoiceStage = 1; // choose the translation, the phrase shown
inline constexpr int kWordChoiceStage = 2; // choose the translation
inline constexpr int kTypingStage = 3; // type the English word
inline constexpr int kSpeakingStage = 4; // listen and repeat

inline constexpr int kIntroSubSteps = 5; // the introduction takes each card through five sub-steps
inline constexpr int kSpeakingPhrases = 3; // the speaking stage speaks each card's word and two phrases

inline bool IsChoiceStage(int stage)
{
    return stage == kPhraseChoiceStage || stage == kWordChoiceStage;
}

} // namespace vx
