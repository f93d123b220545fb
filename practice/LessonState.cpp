/*
 * Holds each card's result, pass state and repeat-queue mark, plus the rules that read them.
 * Answers land in CardResult. QueueWrongCards turns the wrong ones into queue marks, so it has to
 * run before ClearResults wipes the round. PickNextCard hands out queued cards first, then draws
 * among those not yet done. A review, when present, limits which cards count.
 */
#include "practice/LessonState.h"

#include "practice/LessonStages.h"

#include "support/ByteKit.h"

namespace vx {

void LessonState::ClearResults()
{
    CardResult.fill(kNotJudged);
}

void LessonState::QueueWrongCards()
{
    // Every card is rewritten, so marks left as kQueueTaken from the last round go back to
    // kNotQueued.
    for (int i = 0; i < kCardCount; ++i)
        RepeatQueue[i] = CardResult[i] == kAnsweredWrong ? kQueued : kNotQueued;
}

int LessonState::CountResults(std::int32_t value) const
{
    int n = 0;
    for (const auto result : CardResult)
        n += result == value ? 1 : 0;
    return n;
}

bool LessonState::HasWrongCard() const
{
    for (const auto result : CardResult)
        if (result == kAnsweredWrong)
            return true;
    return false;
}

// For example, stage 2 with one wrong answer is at risk. Stage 0 is at risk only while relearning
// for stage 1, and a return to stage 2 puts any stage at risk.
bool LessonState::WorkAtRisk(int stage) const
{
    if (IsChoiceStage(stage) && HasWrongCard())
        return true;
    if (stage == kIntroStage && ReturnStage == kPhraseChoiceStage)
        return true;
    return ReturnStage == kWordChoiceStage;
}

bool LessonState::CardAbsent(int card) const
{
    return Review && card >= static_cast<int>(Review->cards.size());
}

int LessonState::CardsInPlay() const
{
    return Review ? static_cast<int>(Review->cards.size()) : kCardCount;
}

std::pair<int, int> LessonState::AnswerOrigin(int unit, int card) const
{
    // Without a review, or for an index outside it, the given pair is kept.
    if (!Review || card < 0 || card >= static_cast<int>(Review->cards.size()))
        return {unit, card};
    const ReviewCard& c = Review->cards[static_cast<std::size_t>(card)];
    return {c.unit, c.card};
}

int LessonState::NextIntroCard(int currentCard) const
{
    for (int i = currentCard + 1; i < kCardCount; ++i)
        if (CardResult[i] != kAnsweredRight && !CardAbsent(i))
            return i;
    return kNoCard;
}

void LessonState::PickNextCard(int stage, int currentCard, const RandomSource& random)
{
    if (IsChoiceStage(stage)) {
        for (int i = 0; i < kCardCount; ++i) {
            if (RepeatQueue[i] == kQueued) {
                RepeatQueue[i] = kQueueTaken;
                NextCard = static_cast<std::int16_t>(i);
                FromRepeatQueue = true;
                return;
            }
        }
    }
    FromRepeatQueue = false;
    int pending = 0;
    for (int i = 0; i < kCardCount; ++i) {
        if (!CardDone[i]) {
            ++pending;
            NextCard = static_cast<std::int16_t>(i);
        }
    }
    if (pending == 0) {
        NextCard = kNoCard;
        return;
    }
    // With exactly one card pending, the loop above has already left NextCard on it.
    if (pending == 1)
        return;
    // Drawing over 0..21 by rounding r * 21 gives the end cards half the chance of the others; kept as designed.
    do {
        NextCard = static_cast<std::int16_t>(RoundHalfEven(random() * (kCardCount - 1)));
    } while (CardDone[NextCard] || NextCard == currentCard);
}

} // namespace vx
