#pragma once
// What the lesson window remembers about the cards of the unit on screen and about the work in progress.
// Plain data and pure rules, so that the stage logic can be checked without any window.
#include "course/UnitFile.h"
#include "practice/ReviewRound.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace vx {

inline constexpr int kCardCount = UnitFile::kCards;
inline constexpr int kNoCard = 23; // "no card left in this pass"
inline constexpr int kStepButtonLabel = kCardCount; // the label index that stands for the step button
inline constexpr int kLeftColumnLast = 10; // labels 0..10 form the left column, 11..21 the right

inline constexpr std::int32_t kNotJudged = 0;
inline constexpr std::int32_t kAnsweredRight = 1;
inline constexpr std::int32_t kAnsweredWrong = 2; // wrong, or right but too late

inline constexpr std::int16_t kNotQueued = 1;
inline constexpr std::int16_t kQueued = 2; // asked first in stages 1 and 2
inline constexpr std::int16_t kQueueTaken = 3;

class LessonState {
public:
    // A fraction in [0, 1) for the card picker; tests pass their own sequence.
    using RandomSource = std::function<double()>;

    // Per card; index = card index = word label index.
    std::array<std::int32_t, kCardCount> CardResult{}; // kNotJudged, kAnsweredRight, kAnsweredWrong
    std::array<bool, kCardCount> CardDone{}; // done in the current pass; false: still to ask
    std::array<std::int16_t, kCardCount> RepeatQueue{}; // kNotQueued, kQueued, kQueueTaken
    std::array<bool, kCardCount> LabelActive{}; // the label answers to the mouse

    std::int16_t NextCard = 0; // kNoCard when none is left
    bool FromRepeatQueue = false;
    std::int16_t StepsDone = 0;
    std::int16_t ReturnStage = -1; // the choice stage to go back to after relearning, or -1
    bool StepBusy = false;
    bool StepPending = false; // a step that must not be lost runs as soon as the step under way ends
    bool HighlightBusy = false;
    bool HighlightWaiting = false;
    bool SpeakingStageSkipped = false;
    bool StageInfoShown = false;
    bool LoadFailed = false; // the unit asked for did not load; another one is on screen
    std::int16_t LoadResult = 0; // the loader's code of that failed attempt
    bool ClozeTyped = false;
    std::int32_t ClozeCaretPos = 0; // 1-based position of the hidden word's last letter in ClozeLine
    QString ClozeLetter;
    std::int16_t PhraseStep = 0; // stage-4 sub-step 0..2
    std::int32_t LastLoadedUnit = 0; // 0 until the first load
    std::int16_t IntroStep = 0; // stage-0 sub-step 0..4
    bool AnswerTimedOut = false; // the answer clock of stages 1 to 3 ran out; kept by the speech cycle
    std::int16_t SpeakWhich = 0; // the card's sound that Speak plays: 0 word, 1 phrase, 2 second phrase
    bool RecordingChecked = false;
    double ScaleX = 1.0;
    double ScaleY = 1.0;
    // The review on screen; none while the learner works through a course unit.
    std::optional<ReviewRound> Review;

    // A label of a review that has fewer than 22 cards: empty, never asked, never active.
    bool CardAbsent(int card) const;
    // The cards the stage works through: 22, or the review's.
    int CardsInPlay() const;
    // The unit and card under which an answer to `card` is kept: in a review, the card's own.
    std::pair<int, int> AnswerOrigin(int unit, int card) const;

    void ClearResults();
    // Cards answered wrong are asked first in the next round of a choice stage.
    void QueueWrongCards();
    int CountResults(std::int32_t value) const;
    bool HasWrongCard() const;
    // Leaving `stage` now would lose the answers of the current round.
    bool WorkAtRisk(int stage) const;

    // Chooses NextCard for `stage` (and FromRepeatQueue); `currentCard` is the card in focus.
    void PickNextCard(int stage, int currentCard, const RandomSource& random);
    // The first card after `currentCard` not yet answered right, or kNoCard.
    int NextIntroCard(int currentCard) const;
};

} // namespace vx
