#pragma once
// The speaking, recording and replaying of the lesson window as a small state machine: the listen timer's
// tick in every stage, the stage-4 cycle and its stop. It owns no device and no widget; every call answers
// with what the window must do, and the window applies that answer in the order of the fields.
#include "course/CardKind.h"
#include "practice/LessonStages.h"

#include <QString>
#include <cstdint>

namespace vx {

enum class SpeechIndicator { None, Speaking, Recording, Replay };
enum class CycleState { Idle, Speaking, Recording, Replaying, Pausing };

struct SpeechAction {
    SpeechIndicator indicator = SpeechIndicator::None; // the one indicator left visible, the others hidden
    bool hideStopButton = false;
    // Voice device commands, applied in this order.
    bool sendStop = false;
    bool sendClose = false;
    bool startRecording = false; // open the recording element, wait 100 ms, send the record word
    bool startReplay = false; // seek to the start (waits), then Play (returns at once)
    bool writeDoneMarker = false; // the sound-test marker becomes "d"
    bool startTimer = false; // enable the listen timer; the count is already back at 0
    bool stopTimer = false;
    bool enableStepButton = false;
    bool focusStepButton = false;
    bool showStartAndBlink = false; // disable the step button, show the start picture, enable the blink timer
    CardKind cardLine = CardKind::None; // show this text of the card on the card line and keep it as its tag
    bool startPause = false; // wait kPauseSeconds processing events, then call PauseEnded
    bool speakAgain = false; // call Speak
};

class SpeechCycle {
public:
    static constexpr std::int16_t kSilentListenTicks = 10; // sound off, or the card sound did not play
    static constexpr std::int16_t kChoiceAnswerTicks = 100; // stages 1 and 2 at the start of work
    static constexpr std::int16_t kTypingAnswerTicks = 150; // stage 3, and every card asked in a choice stage
    static constexpr float kPauseSeconds = 2.0f;
    static constexpr int kTickMilliseconds = 100;

    // Ticks for a card sound that played for `milliseconds`: tenths of a second, rounded half up, plus 10.
    static std::int16_t ListenTicksFor(std::uint32_t milliseconds);
    // The other language of a phrase on the card line; CardKind::None leaves the line as it is.
    static CardKind SwitchedCardLine(CardKind tag);

    // Speak: before the card sound plays (the indicator is repainted at once, the sound blocks).
    SpeechAction SpeakStarted();
    // Speak: after the card sound, with the sound system's tick count for it; in stage 4 recording starts.
    SpeechAction SpeakFinished(int stage, std::int16_t listenTicks);
    // One tick of the listen timer. `cardLineTag` is the card line's tag, read at the end of a replay.
    SpeechAction Tick(int stage, CardKind cardLineTag);
    // The 2-second pause at the end of a cycle is over.
    SpeechAction PauseEnded();
    // StopSpeech: ends a recording or replay in progress at once.
    SpeechAction StopSpeech();
    // The stop button of the cycle; the next tick ends the cycle.
    SpeechAction StopClicked();

    // Every step marks the cycle interrupted, so that a step during the pause cancels the next Speak.
    void StepStarted() { cycleInterrupted_ = true; }
    // A stage is shown: the cycle is at rest and no stop is pending.
    void StageShown();
    // The start action, before it calls Speak.
    void WorkStarting(int stage);
    // The start action, after Speak: the answer clock of the choice and typing stages.
    void WorkStarted(int stage);
    // The recording check gave up on recording; the cycle goes on in silence for the rest of the run.
    void SetRecordingUnavailable() { recordingUnavailable_ = true; }
    // A choice stage asks a card, or the recording check's fallback restarts the clock.
    void SetListenTicks(std::int16_t ticks) { listenTicks_ = ticks; }
    void ResetTickCount() { tickCount_ = 0; }

    CycleState State() const { return state_; }
    SpeechIndicator Indicator() const;
    std::int32_t TickCount() const { return tickCount_; }
    std::int16_t ListenTicks() const { return listenTicks_; }
    bool StopRequested() const { return stopRequested_; }
    bool RecordingUnavailable() const { return recordingUnavailable_; }
    bool CycleInterrupted() const { return cycleInterrupted_; }
    bool AnswerTimedOut() const { return answerTimedOut_; }

private:
    SpeechAction StartRecording();
    SpeechAction ReplayRecording();

    CycleState state_ = CycleState::Idle;
    std::int32_t tickCount_ = 0;
    std::int16_t listenTicks_ = kSilentListenTicks;
    bool stopRequested_ = false;
    bool recordingUnavailable_ = false;
    bool cycleInterrupted_ = false;
    bool answerTimedOut_ = false;
};

} // namespace vx
