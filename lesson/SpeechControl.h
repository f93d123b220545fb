#pragma once
// The lesson window's speaking, recording and replaying: applies what the speech cycle decides to the
// window's indicators, timer and buttons and to the voice device, and runs the once-per-run sound checks.
#include "practice/SpeechCycle.h"

#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>

namespace vx {

struct LessonParts;
struct TestRun;

class SpeechControl {
public:
    explicit SpeechControl(const LessonParts& parts);

    // Plays sound SpeakWhich of the current card (blocking), and in the speaking stage starts recording.
    void Speak();
    // One tick of the listen timer: the answer clock of stages 1 to 3 (not while a dialog of the program is in
    // front), the cycle of stage 4.
    void Tick();
    // Ends a recording or replay in progress and closes the voice device.
    void StopSpeech();
    void StopCycleClicked();
    // Ends the speaking cycle at once, as the stop button's next tick would: no speaking again after a pause
    // that is under way, the start picture back and blinking.
    void EndCycle();
    void CueToggleClicked();

    // "OK", or the failure text of the recording test.
    QString PlaybackTest(bool announce);
    QString RecordingTest(bool announce);
    // Once per run: the first caller runs it, later calls return at once.
    void PlaybackCheck();
    // The playback check has run in this run.
    bool PlaybackChecked() const { return playbackChecked_; }
    // The caller tests and sets the run's flag.
    void RecordingCheck();

    // A step begins: the cycle's pause is interrupted and the voice feedback cleared.
    void StepStarted();
    // A stage is shown: the cycle rests, no stop is pending, and the voice feedback is cleared.
    void StageShown();
    // A card asked with an answer clock of `ticks`.
    void StartAnswerClock(int ticks);
    // The start action, before it speaks; the Speak that follows finishes the start with the answer clock
    // of the stage.
    void WorkStarting();

    const SpeechCycle& Cycle() const { return cycle_; }
    // The listen timer: the answer clock and the speaking cycle's ticks.
    bool ClockRunning() const { return listenTimer_.isActive(); }
    void StopClock() { listenTimer_.stop(); }
    // Blocks the window for that many milliseconds without processing events; tests pass their own.
    std::function<void(std::uint32_t)> BlockingSleep;

private:
    void Apply(const SpeechAction& action);
    void ShowIndicator(SpeechIndicator indicator);
    void OpenRecordingElement();
    QString RunTest(const TestRun& run);
    void FallBack();

    const LessonParts& parts_;
    SpeechCycle cycle_;
    QTimer listenTimer_;
    bool workStarting_ = false;
    bool playbackChecked_ = false;
};

} // namespace vx
