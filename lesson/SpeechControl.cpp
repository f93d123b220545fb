/*
 * Carries the speech cycle's decisions into the lesson window and the voice device. Each entry
 * point asks cycle_ for a SpeechAction and hands it to Apply, which works through the action's
 * flags in a fixed order: indicators, device commands, timer, buttons, card line, and last the
 * pause and speaking again, which call back into Apply and Speak. listenTimer_ drives Tick at the
 * cycle's tick interval. The sound tests write a marker before they drive the device and
 * kTestReturned after it, and the playback check runs at most once per SpeechControl.
 */
#include "lesson/SpeechControl.h"

#include "audio/MciSound.h"
#include "audio/SoundSystem.h"
#include "lesson/BottomStrip.h"
#include "lesson/CardArea.h"
#include "lesson/CardLineRow.h"
#include "lesson/CueImages.h"
#include "lesson/LessonParts.h"
#include "lesson/LessonToolBar.h"
#include "lesson/ToolBarControl.h"
#include "lesson/VoiceFeedback.h"
#include "platform/EventPump.h"
#include "platform/Platform.h"
#include "practice/LessonFlow.h"
#include "practice/SoundTestMarker.h"
#include "support/Globals.h"
#include "support/RegistryStore.h"
#include "text/Catalog.h"

#include <QApplication>
#include <QThread>

namespace vx {

namespace {

constexpr std::uint32_t kOpenSettleMilliseconds = 100; // the device needs a moment between Open and record
const QString kTestPassed = QStringLiteral("OK");

void ProcessPending()
{
    if (auto* events = platform::Platform().events)
        events->ProcessPending();
}

// Sends the device the command string that ShortName gives for the word.
void SendWord(Short word)
{
    TheMciSound().Send(ShortName(word));
}

// Shows the check's message, if any, and gives what comes next after the learner's answer.
CheckNext Ask(const CheckDecision& decision)
{
    // Without a message there is no question either, so the decision's next step applies at once.
    if (!decision.message)
        return decision.next;
    const Answer answer = ShowMessage(*decision.message, decision.style);
    // Only a question answered with anything but Yes takes the onNo branch; a plain message always
    // continues with next.
    if (decision.question && answer != Answer::Yes)
        return decision.onNo;
    return decision.next;
}

} // namespace

// The default sleep blocks the GUI thread. The timer's connection uses the window as its context,
// so Qt drops it when the window is destroyed.
SpeechControl::SpeechControl(const LessonParts& parts)
    : BlockingSleep([](std::uint32_t ms) { QThread::msleep(ms); }), parts_(parts)
{
    listenTimer_.setInterval(SpeechCycle::kTickMilliseconds);
    QObject::connect(&listenTimer_, &QTimer::timeout, parts.window, [this] { Tick(); });
}

// At most one of the three indicators is visible; any other indicator value hides all three.
void SpeechControl::ShowIndicator(SpeechIndicator indicator)
{
    LessonToolBar& bar = parts_.ToolBar();
    bar.Show(ToolItem::SpeakingIndicator, indicator == SpeechIndicator::Speaking);
    bar.Show(ToolItem::RecordingIndicator, indicator == SpeechIndicator::Recording);
    bar.Show(ToolItem::ReplayIndicator, indicator == SpeechIndicator::Replay);
}

void SpeechControl::OpenRecordingElement()
{
    // The device type and the file in the program folder are set before the open command is sent.
    MciSound& device = TheMciSound();
    device.SetDeviceType(ShortName(Short::WaveDeviceType));
    device.SetFileName(ProgramFolder() + ShortName(Short::RecordingElement));
    device.Send(ShortName(Short::OpenWord));
}

void SpeechControl::Apply(const SpeechAction& a)
{
    // A recording starts only after what the window still has to show before it.
    if (a.startTimer && a.indicator == SpeechIndicator::Recording)
        ProcessPending();
    ShowIndicator(a.indicator);
    if (a.indicator == SpeechIndicator::Speaking)
        parts_.ToolBar().Repaint(ToolItem::SpeakingIndicator); // the card sound blocks the window next
    if (a.hideStopButton)
        parts_.ToolBar().Show(ToolItem::StopCycle, false);
    if (a.sendStop)
        SendWord(Short::StopWord);
    if (a.sendClose)
        SendWord(Short::CloseWord);
    // Open, a short settle, then record, in that order; recording straight after opening is what
    // the settle delay avoids.
    if (a.startRecording) {
        OpenRecordingElement();
        BlockingSleep(kOpenSettleMilliseconds);
        SendWord(Short::RecordWord);
    }
    if (a.startReplay) {
        // Seek is sent before play, so the replay starts from the position the seek sets.
        SendWord(Short::SeekWord);
        SendWord(Short::PlayWord);
    }
    if (a.writeDoneMarker)
        WriteTestMarker(SoundTestMarker::kTestReturned);
    // Stop is applied after start, so an action that sets both leaves the timer stopped.
    if (a.startTimer)
        listenTimer_.start(SpeechCycle::kTickMilliseconds);
    if (a.stopTimer)
        listenTimer_.stop();
    if (a.enableStepButton)
        parts_.ToolBar().SetStepEnabled(true);
    if (a.focusStepButton)
        parts_.ToolBar().FocusStep();
    if (a.showStartAndBlink) {
        parts_.ToolBar().SetStepEnabled(false);
        parts_.ToolBar().Show(ToolItem::Start, true);
        parts_.ToolBarActions().StartBlink();
    }
    if (a.cardLine != CardKind::None) {
        parts_.CardRow().SetCardLineText(parts_.Flow().Session.Text(a.cardLine));
        parts_.Flow().CardLineTag = a.cardLine;
    }
    // Wait returns only after the pause, and then the cycle's PauseEnded action is applied in
    // turn; that action may set speakAgain.
    if (a.startPause) {
        Wait(SpeechCycle::kPauseSeconds);
        Apply(cycle_.PauseEnded());
    }
    if (a.speakAgain)
        Speak();
}

void SpeechControl::Speak()
{
    // The cycle's speaking action comes first, then the blocking sound call, whose tick count goes
    // to SpeakFinished.
    parts_.Window().unsetCursor();
    Apply(cycle_.SpeakStarted());
    const std::int16_t ticks = parts_.Sound().Speak(parts_.Flow().Session.Sound(parts_.Flow().State.SpeakWhich));
    const SpeechAction finished = cycle_.SpeakFinished(parts_.Flow().Session.Stage, ticks);
    // The finished action is taken from the cycle before WorkStarted runs, and is applied only
    // after it.
    if (workStarting_) {
        // The start action's answer clock replaces the card sound's.
        workStarting_ = false;
        cycle_.WorkStarted(parts_.Flow().Session.Stage);
    }
    Apply(finished);
}

void SpeechControl::Tick()
{
    listenTimer_.setInterval(SpeechCycle::kTickMilliseconds);
    // The card's answer clock stands still while one of the program's own dialogs (all modal) is in front of
    // the lesson: time spent in the word list or the listening player is not the answer's. The speaking
    // stage's cycle goes on: its recording runs in real time.
    QWidget* dialog = QApplication::activeModalWidget();
    if (parts_.Flow().Session.Stage != kSpeakingStage && dialog && dialog != parts_.window)
        return;
    const SpeechAction a = cycle_.Tick(parts_.Flow().Session.Stage, parts_.Flow().CardLineTag);
    // The flow's timed-out flag follows the cycle after every tick that reaches it.
    parts_.Flow().State.AnswerTimedOut = cycle_.AnswerTimedOut();
    // The picture comes before the pause, which Apply waits out; the recording is complete once it stopped.
    if (a.startPause)
        parts_.Voice().ReplayEnded();
    Apply(a);
    // The recording counts as stopped only after Apply has sent seek and play for its replay.
    if (a.startReplay)
        parts_.Voice().RecordingStopped();
}

void SpeechControl::StepStarted()
{
    cycle_.StepStarted();
    parts_.Voice().Clear();
}

void SpeechControl::StageShown()
{
    cycle_.StageShown();
    parts_.Voice().Clear();
}

void SpeechControl::StopSpeech()
{
    Apply(cycle_.StopSpeech());
}

void SpeechControl::StopCycleClicked()
{
    Apply(cycle_.StopClicked());
}

void SpeechControl::EndCycle()
{
    // StopClicked marks the stop, and the immediate tick carries it out without waiting for the
    // timer.
    Apply(cycle_.StopClicked());
    Apply(cycle_.Tick(parts_.Flow().Session.Stage, parts_.Flow().CardLineTag));
}

void SpeechControl::StartAnswerClock(int ticks)
{
    // The tick count is narrowed to 16 bits, so callers keep it within that range.
    cycle_.SetListenTicks(static_cast<std::int16_t>(ticks));
    cycle_.ResetTickCount();
    listenTimer_.start(SpeechCycle::kTickMilliseconds);
}

void SpeechControl::WorkStarting()
{
    cycle_.WorkStarting(parts_.Flow().Session.Stage);
    parts_.Flow().State.AnswerTimedOut = cycle_.AnswerTimedOut();
    // The flag is consumed by the next Speak, which then starts the stage's answer clock.
    workStarting_ = true;
}

void SpeechControl::CueToggleClicked()
{
    SoundSystem& sound = parts_.Sound();
    // Turning cues off needs no test. Turning them on needs sound enabled and a test cue that
    // plays; otherwise a message is shown and cues stay off.
    if (sound.CuesOn) {
        sound.CuesOn = false;
        parts_.CardRow().ShowCuesOn(false);
        return;
    }
    if (sound.Disabled) {
        ShowMessage(texts::CuesNeedSound, box::Exclamation);
        return;
    }
    if (!sound.TryCue(parts_.Cues().Test)) {
        ShowMessage(texts::CueFailed, box::Exclamation);
        return;
    }
    sound.CuesOn = true;
    parts_.CardRow().ShowCuesOn(true);
}

QString SpeechControl::RunTest(const TestRun& run)
{
    // The status line and wait cursor are shown before the marker is written and the device is
    // driven.
    parts_.Bottom().ShowStatus(run.statusMessage(), parts_.Cards().WordFontSize());
    ProcessPending();
    parts_.Window().setCursor(Qt::WaitCursor);
    WriteTestMarker(run.marker);

    OpenRecordingElement();
    SendWord(run.record ? Short::RecordWord : Short::PlayWord);
    // A hang or crash in here leaves the marker behind for the next run's check.
    Wait(static_cast<float>(run.milliseconds) / 1000.0f);
    SendWord(Short::StopWord);

    WriteTestMarker(SoundTestMarker::kTestReturned);
    parts_.Bottom().HideStatus();
    parts_.Window().unsetCursor();
    // The test always returns "OK" once the device calls come back; failures are judged from the
    // marker and device error by the callers.
    return kTestPassed;
}

QString SpeechControl::PlaybackTest(bool announce)
{
    // RunTest's result is not used; the report built from the marker decides what is shown.
    RunTest(SoundTestMarker::PlaybackRun());
    const TestReport report = SoundTestMarker::PlaybackReport(announce);
    if (report.message)
        ShowMessage(*report.message, report.style);
    return kTestPassed;
}

QString SpeechControl::RecordingTest(bool announce)
{
    RunTest(SoundTestMarker::RecordingRun());
    const MciSound& device = TheMciSound();
    const TestReport report = SoundTestMarker::RecordingReport(announce, device.LastError());
    if (report.message)
        ShowMessage(*report.message, report.style);
    if (!report.failure)
        return kTestPassed;
    // The failure text is built from the device's last error code and text, both for the message
    // and for the value RecordingCheck compares with "OK".
    ShowMessage(*report.failure, report.style, device.LastError(), device.LastErrorText());
    return (*report.failure)(device.LastError(), device.LastErrorText());
}

void SpeechControl::PlaybackCheck()
{
    if (playbackChecked_)
        return;
    playbackChecked_ = true;
    // A hidden window is shown and painted before the check, so its dialogs stand over a drawn
    // window.
    if (parts_.Window().isHidden()) {
        parts_.Window().show();
        parts_.Window().repaint();
    }
    // The device is closed before the check reads the capability and the marker.
    SendWord(Short::CloseWord);
    switch (Ask(SoundTestMarker::PlaybackCheck(SoundCapability(), ReadTestMarker()))) {
    case CheckNext::RunTest: PlaybackTest(false); break;
    case CheckNext::RunTestAnnounced: PlaybackTest(true); break;
    case CheckNext::TurnSoundOff: parts_.Sound().Disable(); break;
    default: break;
    }
}

void SpeechControl::RecordingCheck()
{
    if (parts_.Window().isHidden()) {
        parts_.Window().show();
        parts_.Window().repaint();
    }
    SendWord(Short::CloseWord);
    ProcessPending();
    CheckNext next = Ask(SoundTestMarker::RecordingCheck(SoundCapability(), ReadTestMarker()));
    if (next == CheckNext::RunTest || next == CheckNext::RunTestAnnounced)
        next = SoundTestMarker::AfterRecordingTest(RecordingTest(next == CheckNext::RunTestAnnounced) == kTestPassed);
    if (next == CheckNext::FallBack)
        FallBack();
}

void SpeechControl::FallBack()
{
    // Either way the cycle goes on without the device; set first, so that the step below sees it.
    cycle_.SetRecordingUnavailable();
    if (Ask(SoundTestMarker::FallbackDecision()) == CheckNext::SkipSpeakingStage) {
        parts_.Flow().SkipSpeakingStage();
        return;
    }
    // The cycle goes on without recording: the tick count starts again and the listen timer is
    // restarted.
    cycle_.ResetTickCount();
    listenTimer_.start(SpeechCycle::kTickMilliseconds);
}

} // namespace vx
