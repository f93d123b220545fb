/*
 * Turns the window's speech events and listen-timer ticks into SpeechAction answers, keeping the
 * state, the tick count and the answer clock between calls. In the speaking stage the end of the
 * card sound starts recording; once the count passes the listen ticks, the recording becomes a
 * replay of the same length. The end of the replay switches the card line and starts a pause, and
 * the end of the pause asks for Speak again. In the other stages, the count running past the clock
 * marks the answer as timed out. A stop click only sets a flag, and the next tick acts on it.
 */
#include "practice/SpeechCycle.h"

#include "practice/LessonStages.h"

#include <algorithm>
#include <limits>

namespace vx {

std::int16_t SpeechCycle::ListenTicksFor(std::uint32_t milliseconds)
{
    // Rounds half up: 1249 ms gives 12 tenths and 22 ticks, while 1250 ms gives 13 tenths and 23
    // ticks.
    const std::uint32_t tenths = milliseconds / 100 + (milliseconds % 100 >= 50 ? 1 : 0);
    // Capping the tenths at 32767 - 10 keeps the sum within std::int16_t for any input.
    const std::uint32_t most = std::numeric_limits<std::int16_t>::max() - kSilentListenTicks;
    return static_cast<std::int16_t>(std::min(tenths, most) + kSilentListenTicks);
}

CardKind SpeechCycle::SwitchedCardLine(CardKind tag)
{
    switch (tag) {
    case CardKind::Phrase: return CardKind::PhraseTranslation;
    case CardKind::PhraseTranslation: return CardKind::Phrase;
    case CardKind::Phrase2: return CardKind::Phrase2Translation;
    case CardKind::Phrase2Translation: return CardKind::Phrase2;
    default: return CardKind::None;
    }
}

SpeechIndicator SpeechCycle::Indicator() const
{
    switch (state_) {
    case CycleState::Speaking: return SpeechIndicator::Speaking;
    case CycleState::Recording: return SpeechIndicator::Recording;
    case CycleState::Replaying: return SpeechIndicator::Replay;
    default: return SpeechIndicator::None;
    }
}

SpeechAction SpeechCycle::SpeakStarted()
{
    state_ = CycleState::Speaking;
    SpeechAction a;
    a.indicator = Indicator();
    return a;
}

SpeechAction SpeechCycle::SpeakFinished(int stage, std::int16_t listenTicks)
{
    // In the choice stages the clock is the asked card's answer clock: hearing the word again leaves it be.
    if (!IsChoiceStage(stage))
        listenTicks_ = listenTicks;
    state_ = CycleState::Idle;
    // Only the speaking stage goes on into recording; the step-button fields are added to
    // StartRecording's answer.
    SpeechAction a = stage == kSpeakingStage ? StartRecording() : SpeechAction{};
    a.enableStepButton = true;
    a.focusStepButton = stage == kIntroStage;
    return a;
}

SpeechAction SpeechCycle::StartRecording()
{
    state_ = CycleState::Recording;
    SpeechAction a;
    a.indicator = Indicator();
    // Without a usable recorder the cycle keeps its timing and indicators but leaves the device alone.
    a.sendClose = !recordingUnavailable_;
    a.startRecording = !recordingUnavailable_;
    // Resetting the count here is what lets startTimer promise a count that is already back at 0.
    tickCount_ = 0;
    a.startTimer = true;
    return a;
}

SpeechAction SpeechCycle::ReplayRecording()
{
    state_ = CycleState::Replaying;
    SpeechAction a;
    a.indicator = Indicator();
    // Without a recorder no replay plays, but the timer still runs through the replay's ticks, so
    // the cycle keeps its pace.
    a.startReplay = !recordingUnavailable_;
    tickCount_ = 0;
    a.startTimer = true;
    return a;
}

SpeechAction SpeechCycle::Tick(int stage, CardKind cardLineTag)
{
    // Cleared on every tick, so the flag stays true only from the tick that ran the clock out
    // until the next tick or WorkStarting.
    answerTimedOut_ = false;
    SpeechAction a;
    a.indicator = Indicator();
    // A pending stop wins over the stage check, so it stops the timer in every stage; the Speaking
    // and Pausing states are left as they are.
    if (stopRequested_) {
        a.stopTimer = true;
        // A recording ends at once; a replay already playing runs to its end, only its indicator goes.
        a.sendStop = state_ == CycleState::Recording && !recordingUnavailable_;
        if (state_ == CycleState::Recording || state_ == CycleState::Replaying)
            state_ = CycleState::Idle;
        a.indicator = Indicator();
        a.showStartAndBlink = true;
        return a;
    }
    if (stage == kIntroStage)
        return a;
    ++tickCount_;
    // With 22 listen ticks, ticks 1 to 22 return nothing and tick 23 acts.
    if (tickCount_ <= listenTicks_)
        return a;
    if (stage != kSpeakingStage) {
        answerTimedOut_ = true;
        a.stopTimer = true;
        return a;
    }
    if (state_ == CycleState::Recording) {
        // The replay restarts the count, so it lasts as many ticks as the recording did; in the
        // field order, sendStop comes before startReplay.
        SpeechAction replay = ReplayRecording();
        replay.writeDoneMarker = !recordingUnavailable_;
        replay.sendStop = !recordingUnavailable_;
        return replay;
    }
    if (state_ == CycleState::Replaying) {
        a.cardLine = SwitchedCardLine(cardLineTag);
        state_ = CycleState::Pausing;
        a.indicator = Indicator();
        // Cleared here so that only a StepStarted during this pause cancels the next Speak.
        cycleInterrupted_ = false;
        a.startPause = true;
    }
    return a;
}

SpeechAction SpeechCycle::PauseEnded()
{
    SpeechAction a;
    if (state_ != CycleState::Pausing)
        return a;
    state_ = CycleState::Idle;
    // A stop during the pause ends the cycle as well: the stop tick has already shown the start picture.
    a.speakAgain = !cycleInterrupted_ && !stopRequested_;
    return a;
}

SpeechAction SpeechCycle::StopSpeech()
{
    SpeechAction a;
    a.indicator = Indicator();
    // Neither branch stops the timer; outside recording and replay, only the current indicator
    // comes back.
    if (state_ != CycleState::Recording && state_ != CycleState::Replaying)
        return a;
    state_ = CycleState::Idle;
    a.indicator = Indicator();
    a.sendStop = !recordingUnavailable_;
    a.sendClose = !recordingUnavailable_;
    return a;
}

SpeechAction SpeechCycle::StopClicked()
{
    // The state is not touched; the flag holds until StageShown clears it, or WorkStarting does in
    // the speaking stage.
    stopRequested_ = true;
    SpeechAction a;
    a.indicator = Indicator();
    a.hideStopButton = true;
    return a;
}

void SpeechCycle::StageShown()
{
    stopRequested_ = false;
    state_ = CycleState::Idle;
}

void SpeechCycle::WorkStarting(int stage)
{
    if (stage == kSpeakingStage)
        stopRequested_ = false;
    answerTimedOut_ = false;
}

void SpeechCycle::WorkStarted(int stage)
{
    if (stage == kTypingStage) {
        listenTicks_ = kTypingAnswerTicks;
    } else if (IsChoiceStage(stage)) {
        listenTicks_ = kChoiceAnswerTicks;
        tickCount_ = 0;
    }
}

} // namespace vx
