/*
 * Tests SoundTestMarker, which decides what a playback or recording check shows and what follows
 * each answer. It decides from a device capability and a marker string, the same "p" and "r" that
 * PlaybackRun and RecordingRun carry. Follow drives a decision the way the window would: it feeds
 * scripted answers, counts test runs, and loops into FallbackDecision whenever the step is
 * FallBack. The tables then pin the messages, runs and final step for each capability and marker.
 * The remaining tests fix the box style words, the two test-run descriptions and the reports given
 * after a run.
 */
#include "practice/SoundTestMarker.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace vx {
namespace {

// Follows a check to its end the way the window does: shows the messages (answered from `answers`), runs the
// test (whose result is `testWorks`) and falls back when told. Returns the last step and the messages shown.
struct Walk {
    // Message codes in the order they were shown, one style per message in styles.
    std::vector<Msg> messages;
    std::vector<BoxStyle> styles;
    CheckNext end = CheckNext::Done;
    int testsRun = 0;
    // Whether the last test run was the announced kind; a later run overwrites it.
    bool announced = false;
};

// Answers are taken by value so the walk can consume them front to back.
Walk Follow(CheckDecision d, bool recording, std::vector<Answer> answers, bool testWorks)
{
    Walk w;
    // Four rounds bound the walk, so a chain that keeps falling back fails the test instead of
    // looping forever.
    for (int guard = 0; guard < 4; ++guard) {
        CheckNext next = d.next;
        if (d.message) {
            w.messages.push_back(d.message->Code());
            w.styles.push_back(d.style);
            // A question consumes the next answer: Yes keeps d.next, No takes d.onNo; with none
            // left the expectation fails and No is assumed.
            if (d.question) {
                EXPECT_FALSE(answers.empty()) << "an unexpected question " << static_cast<int>(d.message->Code());
                const Answer a = answers.empty() ? Answer::No : answers.front();
                if (!answers.empty())
                    answers.erase(answers.begin());
                next = a == Answer::Yes ? d.next : d.onNo;
            }
        }
        // Either run kind counts as a test. A playback walk ignores the result and ends Done,
        // while a recording walk lets AfterRecordingTest turn testWorks into the next step.
        if (next == CheckNext::RunTest || next == CheckNext::RunTestAnnounced) {
            ++w.testsRun;
            w.announced = next == CheckNext::RunTestAnnounced;
            next = recording ? SoundTestMarker::AfterRecordingTest(testWorks) : CheckNext::Done;
        }
        // The fallback decision's message is appended after any earlier one, which is how
        // two-message rows arise.
        if (next == CheckNext::FallBack) {
            d = SoundTestMarker::FallbackDecision();
            continue;
        }
        w.end = next;
        return w;
    }
    ADD_FAILURE() << "the check did not end";
    return w;
}

// Capability 0 reports no device and turns sound off whatever the marker. With a device, only
// marker "p" asks a question: Yes runs an announced test, No turns sound off without a run.
TEST(SoundTestMarker, PlaybackCheckByCapabilityMarkerAndAnswer)
{
    const struct {
        int capability;
        const char* marker;
        std::vector<Answer> answers;
        std::vector<Msg> messages;
        int testsRun;
        bool announced;
        CheckNext end;
    } cases[] = {
        {0, "", {}, {Msg::NoPlaybackDevice}, 0, false, CheckNext::TurnSoundOff},
        {0, "p", {}, {Msg::NoPlaybackDevice}, 0, false, CheckNext::TurnSoundOff},
        {1, "", {}, {}, 1, false, CheckNext::Done},
        {2, "d", {}, {}, 1, false, CheckNext::Done},
        {1, "r", {}, {}, 1, false, CheckNext::Done},
        {1, "p", {Answer::Yes}, {Msg::PlaybackTestUnfinished}, 1, true, CheckNext::Done},
        {2, "p", {Answer::No}, {Msg::PlaybackTestUnfinished}, 0, false, CheckNext::TurnSoundOff},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "capability " << c.capability << ", marker '" << c.marker << "'");
        const Walk w =
            Follow(SoundTestMarker::PlaybackCheck(c.capability, QString::fromLatin1(c.marker)), false, c.answers, true);
        EXPECT_EQ(w.messages, c.messages);
        EXPECT_EQ(w.testsRun, c.testsRun);
        EXPECT_EQ(w.announced, c.announced);
        EXPECT_EQ(w.end, c.end);
    }
}

// Trace of row three: capability 2 with marker "d" runs the test silently. The test fails,
// AfterRecordingTest sends the walk to the fallback, RecordingUnavailable is shown, and Yes gives
// SkipSpeakingStage. No instead gives RestartClock. A capability below 2 shows CannotRecord before
// that same fallback.
TEST(SoundTestMarker, RecordingCheckByCapabilityMarkerAnswerAndTestResult)
{
    const struct {
        int capability;
        const char* marker;
        std::vector<Answer> answers;
        bool testWorks;
        std::vector<Msg> messages;
        int testsRun;
        CheckNext end;
    } cases[] = {
        {2, "d", {}, true, {}, 1, CheckNext::Done},
        {2, "p", {}, true, {}, 1, CheckNext::Done},
        {2, "d", {Answer::Yes}, false, {Msg::RecordingUnavailable}, 1, CheckNext::SkipSpeakingStage},
        {2, "r", {Answer::Yes}, true, {Msg::RecordingTestUnfinished}, 1, CheckNext::Done},
        {2,
         "r",
         {Answer::Yes, Answer::No},
         false,
         {Msg::RecordingTestUnfinished, Msg::RecordingUnavailable},
         1,
         CheckNext::RestartClock},
        {2,
         "r",
         {Answer::No, Answer::Yes},
         true,
         {Msg::RecordingTestUnfinished, Msg::RecordingUnavailable},
         0,
         CheckNext::SkipSpeakingStage},
        {1, "d", {Answer::No}, true, {Msg::CannotRecord, Msg::RecordingUnavailable}, 0, CheckNext::RestartClock},
        {0, "r", {Answer::Yes}, true, {Msg::CannotRecord, Msg::RecordingUnavailable}, 0, CheckNext::SkipSpeakingStage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "capability " << c.capability << ", marker '" << c.marker << "', test works "
                                        << c.testWorks);
        // Recording walks pass true so the recording test's result is consulted after each run.
        const Walk w = Follow(SoundTestMarker::RecordingCheck(c.capability, QString::fromLatin1(c.marker)), true,
                              c.answers, c.testWorks);
        EXPECT_EQ(w.messages, c.messages);
        EXPECT_EQ(w.testsRun, c.testsRun);
        EXPECT_EQ(w.end, c.end);
    }
}

// Questions share one style word, plain notices another, and the fallback question a third.
TEST(SoundTestMarker, QuestionsAndNoticesUseTheirBoxStyles)
{
    EXPECT_EQ(StyleWord(SoundTestMarker::PlaybackCheck(1, "p").style), 20);
    EXPECT_EQ(StyleWord(SoundTestMarker::RecordingCheck(2, "r").style), 20);
    EXPECT_EQ(StyleWord(SoundTestMarker::PlaybackCheck(0, "").style), 16);
    EXPECT_EQ(StyleWord(SoundTestMarker::RecordingCheck(1, "").style), 16);
    EXPECT_EQ(StyleWord(SoundTestMarker::FallbackDecision().style), 52);
}

TEST(SoundTestMarker, TestRunsMarkWhatRunsAndReportAsAnnounced)
{
    const TestRun play = SoundTestMarker::PlaybackRun();
    EXPECT_EQ(play.statusMessage, texts::PlaybackTestStatus);
    EXPECT_EQ(play.marker, "p");
    EXPECT_FALSE(play.record);
    // Both runs last the same 1000 milliseconds and differ in marker, status text and the record
    // flag.
    EXPECT_EQ(play.milliseconds, 1000);
    const TestRun rec = SoundTestMarker::RecordingRun();
    EXPECT_EQ(rec.statusMessage, texts::RecordingTestStatus);
    EXPECT_EQ(rec.marker, "r");
    EXPECT_TRUE(rec.record);
    EXPECT_EQ(rec.milliseconds, 1000);

    const struct {
        bool recording;
        bool announce;
        int lastError;
        // Message<0> names a catalog text as the tables elsewhere use it; nullopt means no message
        // is shown.
        std::optional<Message<0>> message;
        int style;
        bool failed; // with RecordingTestFailed
    } cases[] = {
        {false, false, 0, std::nullopt, 64, false},
        {false, true, 0, texts::PlaybackTestDone, 64, false},
        {false, true, 263, texts::PlaybackTestDone, 64, false},
        {true, false, 0, std::nullopt, 64, false},
        {true, true, 0, texts::RecordingTestPassed, 64, false},
        {true, false, 263, std::nullopt, 16, true},
        {true, true, 263, std::nullopt, 16, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "recording " << c.recording << ", announce " << c.announce << ", error "
                                        << c.lastError);
        const TestReport r = c.recording ? SoundTestMarker::RecordingReport(c.announce, c.lastError)
                                         : SoundTestMarker::PlaybackReport(c.announce);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.failure, c.failed ? std::optional(texts::RecordingTestFailed) : std::nullopt);
        // The style is asserted only when the report shows something, because with nothing to show
        // it is not pinned.
        if (r.message || r.failure) {
            EXPECT_EQ(StyleWord(r.style), c.style);
        }
    }
}

} // namespace
} // namespace vx
