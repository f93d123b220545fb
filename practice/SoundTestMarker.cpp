/*
 * Decides the messages and next steps of the playback and recording checks from the device's
 * capability and the marker text a test leaves while it runs. A marker that still holds a test's
 * running value is met with the unfinished text and a yes/no box whose two next steps differ.
 * PlaybackRun and RecordingRun give a test's status text, marker and length; the report functions
 * give what is shown after it.
 */
#include "practice/SoundTestMarker.h"

namespace vx {
namespace {

const BoxStyle kStopQuestion = box::YesNo | box::Stop;
const BoxStyle kWarningQuestion = box::YesNo | box::Exclamation;

// A test run without announcing shows no success text.
std::optional<Message<0>> Announced(bool announce, Message<0> message)
{
    return announce ? std::optional(message) : std::nullopt;
}

} // namespace

CheckDecision SoundTestMarker::PlaybackCheck(int capability, const QString& marker)
{
    // With no output device, both next steps turn sound off, since there is nothing to test.
    if (capability == kNoOutput)
        return {texts::NoPlaybackDevice, box::Stop, false, CheckNext::TurnSoundOff, CheckNext::TurnSoundOff};
    if (marker != kPlaybackRunning)
        return {std::nullopt, box::OkOnly, false, CheckNext::RunTest, CheckNext::RunTest};
    return {texts::PlaybackTestUnfinished, kStopQuestion, true, CheckNext::RunTestAnnounced, CheckNext::TurnSoundOff};
}

CheckDecision SoundTestMarker::RecordingCheck(int capability, const QString& marker)
{
    if (capability != kCanRecord)
        return {texts::CannotRecord, box::Stop, false, CheckNext::FallBack, CheckNext::FallBack};
    if (marker != kRecordingRunning)
        return {std::nullopt, box::OkOnly, false, CheckNext::RunTest, CheckNext::RunTest};
    return {texts::RecordingTestUnfinished, kStopQuestion, true, CheckNext::RunTestAnnounced, CheckNext::FallBack};
}

CheckNext SoundTestMarker::AfterRecordingTest(bool ok)
{
    return ok ? CheckNext::Done : CheckNext::FallBack;
}

CheckDecision SoundTestMarker::FallbackDecision()
{
    return {texts::RecordingUnavailable, kWarningQuestion, true, CheckNext::SkipSpeakingStage, CheckNext::RestartClock};
}

TestRun SoundTestMarker::PlaybackRun()
{
    return {texts::PlaybackTestStatus, kPlaybackRunning, false, kTestRunMilliseconds};
}

TestRun SoundTestMarker::RecordingRun()
{
    return {texts::RecordingTestStatus, kRecordingRunning, true, kTestRunMilliseconds};
}

TestReport SoundTestMarker::PlaybackReport(bool announce)
{
    // The playback test reports no device errors: its only trace is the marker.
    return {Announced(announce, texts::PlaybackTestDone), std::nullopt, box::Information};
}

TestReport SoundTestMarker::RecordingReport(bool announce, int lastError)
{
    // Any nonzero device error is reported as a failure, whether or not the test was announced.
    if (lastError != 0)
        return {std::nullopt, texts::RecordingTestFailed, box::Stop};
    return {Announced(announce, texts::RecordingTestPassed), std::nullopt, box::Information};
}

} // namespace vx
