#include "practice/SoundTestMarker.h"

namespace vx {
namespace {

constexpr int kRecordingWontReturnQuestion = 110; // the last recording test never returned: try again?
constexpr int kRecordingTestStatus = 120;
constexpr int kPlaybackTestStatus = 130;
constexpr int kRecordingTestFailed = 140;
constexpr int kRecordingTestWorked = 150;
constexpr int kNoOutputDevice = 160;
constexpr int kRecordingFallbackQuestion = 170;
constexpr int kPlaybackTestWorked = 180;
constexpr int kPlaybackWontReturnQuestion = 220;
constexpr int kNoRecordingDevice = 230;

const BoxStyle kStopQuestion = box::YesNo | box::Stop;
const BoxStyle kWarningQuestion = box::YesNo | box::Exclamation;

} // namespace

CheckDecision SoundTestMarker::PlaybackCheck(int capability, const QString& marker)
{
    if (capability == kNoOutput)
        return {kNoOutputDevice, box::Stop, false, CheckNext::TurnSoundOff, CheckNext::TurnSoundOff};
    if (marker != kPlaybackRunning)
        return {0, box::OkOnly, false, CheckNext::RunTest, CheckNext::RunTest};
    return {kPlaybackWontReturnQuestion, kStopQuestion, true, CheckNext::RunTestAnnounced, CheckNext::TurnSoundOff};
}

CheckDecision SoundTestMarker::RecordingCheck(int capability, const QString& marker)
{
    if (capability != kCanRecord)
        return {kNoRecordingDevice, box::Stop, false, CheckNext::FallBack, CheckNext::FallBack};
    if (marker != kRecordingRunning)
        return {0, box::OkOnly, false, CheckNext::RunTest, CheckNext::RunTest};
    return {kRecordingWontReturnQuestion, kStopQuestion, true, CheckNext::RunTestAnnounced, CheckNext::FallBack};
}

CheckNext SoundTestMarker::AfterRecordingTest(bool ok)
{
    return ok ? CheckNext::Done : CheckNext::FallBack;
}

CheckDecision SoundTestMarker::FallbackDecision()
{
    return {kRecordingFallbackQuestion, kWarningQuestion, true, CheckNext::SkipSpeakingStage, CheckNext::RestartClock};
}

TestRun SoundTestMarker::PlaybackRun()
{
    return {kPlaybackTestStatus, kPlaybackRunning, false, kTestRunMilliseconds};
}

TestRun SoundTestMarker::RecordingRun()
{
    return {kRecordingTestStatus, kRecordingRunning, true, kTestRunMilliseconds};
}

TestReport SoundTestMarker::PlaybackReport(bool announce)
{
    // The playback test reports no device errors: its only trace is the marker.
    return {announce ? kPlaybackTestWorked : 0, box::Information, true};
}

TestReport SoundTestMarker::RecordingReport(bool announce, int lastError)
{
    if (lastError != 0)
        return {kRecordingTestFailed, box::Stop, false};
    return {announce ? kRecordingTestWorked : 0, box::Information, true};
}

} // namespace vx
