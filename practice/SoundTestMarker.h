#pragma once
// The once-per-run checks of playback and recording, and the sound-test marker that survives a test which
// never returned. The decisions only: the window shows the messages, runs the tests and writes the marker.
#include "platform/BoxStyle.h"
#include "text/CatalogCodes.h"

#include <QString>
#include <optional>

namespace vx {

// What the window does after a check's message (or at once when there is none).
enum class CheckNext {
    Done,
    RunTest, // the test without its closing announcement
    RunTestAnnounced, // the test, and tell the learner that it worked
    TurnSoundOff, // sound off for the run (the sound system tells the learner)
    FallBack, // recording cannot be used: ask FallbackDecision
    SkipSpeakingStage, // all cards done, the speaking stage skipped for the run, one step
    RestartClock, // the count back to 0 and the listen timer on
};

struct CheckDecision {
    std::optional<Message<0>> message; // shown first, when there is one
    BoxStyle style = box::OkOnly;
    bool question = false; // a Yes/No box: `next` on Yes, `onNo` on No
    CheckNext next = CheckNext::Done;
    CheckNext onNo = CheckNext::Done;
};

// One test run of the voice device: the status text, the marker while it runs, the command and its length.
struct TestRun {
    Message<0> statusMessage;
    QString marker;
    bool record = false; // the record word, else Play
    int milliseconds = 0;
};

// The message after a test run. A test that failed has `failure`, shown with %1 = the device's error code and
// %2 = its text; one that worked may have `message`.
struct TestReport {
    std::optional<Message<0>> message;
    std::optional<Message<2>> failure;
    BoxStyle style = box::OkOnly;
};

class SoundTestMarker {
public:
    static inline const QString kPlaybackRunning = QStringLiteral("p");
    static inline const QString kRecordingRunning = QStringLiteral("r");
    static inline const QString kTestReturned = QStringLiteral("d");

    // SoundCapability's answers.
    static constexpr int kNoOutput = 0;
    static constexpr int kCanRecord = 2;
    static constexpr int kTestRunMilliseconds = 1000;

    static CheckDecision PlaybackCheck(int capability, const QString& marker);
    static CheckDecision RecordingCheck(int capability, const QString& marker);
    // After the recording test: fall back unless it worked.
    static CheckNext AfterRecordingTest(bool ok);
    // Recording cannot be used; either answer also makes recording unavailable for the run.
    static CheckDecision FallbackDecision();

    static TestRun PlaybackRun();
    static TestRun RecordingRun();
    // `lastError` is the voice device's last error code after the recording run (0: none).
    static TestReport PlaybackReport(bool announce);
    static TestReport RecordingReport(bool announce, int lastError);
};

} // namespace vx
