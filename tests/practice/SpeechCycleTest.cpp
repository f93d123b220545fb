/*
 * Tests SpeechCycle, a tick-driven state machine for speaking practice. In the speaking stage a
 * finished speak starts a recording phase, then a replay phase of the same length, then a pause
 * with the card line switched, after which the cycle asks to speak again. Each call returns a
 * SpeechAction listing the device commands, timer changes, indicator and line switch the caller
 * must apply. Quiet and TouchesDevice summarise an action, and TicksUntilChange advances the clock
 * and demands silence until its last tick. The tests also cover stop and step requests, the answer
 * clock of stages 1 to 3, and stage 0.
 */
#include "practice/SpeechCycle.h"

#include <gtest/gtest.h>

#include <vector>

namespace vx {
namespace {

// The stage in which a speak leads to recording and replay; tests pass it wherever the cycle must
// run.
constexpr int kStage4 = kSpeakingStage;

// An action that touches nothing: no device command, no timer change, no marker, no line switch.
bool Quiet(const SpeechAction& a)
{
    // The indicator is not part of this check, so a quiet tick may still keep an indicator shown.
    return !a.hideStopButton && !a.sendStop && !a.sendClose && !a.startRecording && !a.startReplay &&
           !a.writeDoneMarker && !a.startTimer && !a.stopTimer && !a.enableStepButton && !a.focusStepButton &&
           !a.showStartAndBlink && a.cardLine == CardKind::None && !a.startPause && !a.speakAgain;
}

bool TouchesDevice(const SpeechAction& a)
{
    // Only the four fields that reach the sound device; timer and display fields do not count.
    return a.sendStop || a.sendClose || a.startRecording || a.startReplay;
}

// Ticks `count` times; every tick but the last must be quiet and keep `indicator` up. Returns the last.
SpeechAction TicksUntilChange(SpeechCycle& cycle, int count, SpeechIndicator indicator, CardKind tag = CardKind::Phrase)
{
    // Only count minus one ticks run here; the count-th tick's action is returned, so a phase of
    // 34 ticks changes on the 34th call.
    for (int i = 1; i < count; ++i) {
        const SpeechAction a = cycle.Tick(kStage4, tag);
        EXPECT_TRUE(Quiet(a)) << "tick " << i;
        EXPECT_EQ(a.indicator, indicator) << "tick " << i;
    }
    return cycle.Tick(kStage4, tag);
}

// Speaks in stage 4 with the sound system's answer `listenTicks`, and returns the action of the speak's end.
SpeechAction Speak(SpeechCycle& cycle, std::int16_t listenTicks)
{
    // SpeakStarted must precede SpeakFinished; the finish action is what decides whether recording
    // begins.
    const SpeechAction before = cycle.SpeakStarted();
    EXPECT_EQ(before.indicator, SpeechIndicator::Speaking);
    return cycle.SpeakFinished(kStage4, listenTicks);
}

TEST(SpeechCycle, ListenTicksAreTenthsRoundedHalfUpPlusTen)
{
    const struct {
        std::uint32_t ms;
        std::int16_t ticks;
    } cases[] = {{2340, 33}, {2349, 33}, {2350, 34}, {0, 10}, {49, 10}, {50, 11}, {999, 20}, {4000000000u, 32767}};
    for (const auto& c : cases)
        EXPECT_EQ(SpeechCycle::ListenTicksFor(c.ms), c.ticks) << c.ms << " ms";
}

TEST(SpeechCycle, ACardSoundOf234SecondsRecordsAndReplaysFor34TicksThenPausesAndSpeaksAgain)
{
    SpeechCycle cycle;
    const SpeechAction rec = Speak(cycle, SpeechCycle::ListenTicksFor(2340));
    // ListenTicks holds 33, yet the phase changes on the 34th tick, one tick past the listen
    // count.
    EXPECT_EQ(cycle.ListenTicks(), 33);
    EXPECT_EQ(rec.indicator, SpeechIndicator::Recording);
    EXPECT_TRUE(rec.sendClose && rec.startRecording && rec.startTimer && rec.enableStepButton);
    EXPECT_FALSE(rec.focusStepButton || rec.startReplay || rec.sendStop);

    const SpeechAction toReplay = TicksUntilChange(cycle, 34, SpeechIndicator::Recording);
    EXPECT_EQ(toReplay.indicator, SpeechIndicator::Replay);
    EXPECT_TRUE(toReplay.writeDoneMarker && toReplay.sendStop && toReplay.startReplay && toReplay.startTimer);
    EXPECT_FALSE(toReplay.sendClose || toReplay.startRecording);
    // The tick count restarts at the switch so the replay is timed from zero, again for 34 ticks.
    EXPECT_EQ(cycle.TickCount(), 0);

    const SpeechAction toPause = TicksUntilChange(cycle, 34, SpeechIndicator::Replay);
    EXPECT_EQ(toPause.indicator, SpeechIndicator::None);
    EXPECT_EQ(toPause.cardLine, CardKind::PhraseTranslation);
    EXPECT_TRUE(toPause.startPause);
    // The pause leaves the timer running and the device untouched; speaking again waits for
    // PauseEnded.
    EXPECT_FALSE(TouchesDevice(toPause) || toPause.stopTimer || toPause.speakAgain);
    EXPECT_EQ(cycle.State(), CycleState::Pausing);

    // The timer keeps running through the pause and does nothing.
    EXPECT_TRUE(Quiet(cycle.Tick(kStage4, CardKind::PhraseTranslation)));
    // Ending the pause both asks for a new speak and returns the cycle to Idle.
    EXPECT_TRUE(cycle.PauseEnded().speakAgain);
    EXPECT_EQ(cycle.State(), CycleState::Idle);
}

TEST(SpeechCycle, WithSoundOffTheSpeakingIndicatorStillShowsAndTheCycleRunsWithTenTicks)
{
    SpeechCycle cycle;
    EXPECT_EQ(cycle.SpeakStarted().indicator, SpeechIndicator::Speaking);
    const SpeechAction rec = cycle.SpeakFinished(kStage4, SpeechCycle::kSilentListenTicks);
    EXPECT_EQ(rec.indicator, SpeechIndicator::Recording);
    // Phases of 11 ticks follow from the one-past rule, so kSilentListenTicks is 10.
    EXPECT_EQ(TicksUntilChange(cycle, 11, SpeechIndicator::Recording).indicator, SpeechIndicator::Replay);
    EXPECT_TRUE(TicksUntilChange(cycle, 11, SpeechIndicator::Replay).startPause);

    // Outside stage 4 the speak only shows and hides the indicator.
    SpeechCycle choice;
    EXPECT_EQ(choice.SpeakStarted().indicator, SpeechIndicator::Speaking);
    // Stage 1 is not the speaking stage, so the finish only clears the indicator and starts no
    // timer.
    const SpeechAction done = choice.SpeakFinished(1, SpeechCycle::kSilentListenTicks);
    EXPECT_EQ(done.indicator, SpeechIndicator::None);
    EXPECT_FALSE(TouchesDevice(done) || done.startTimer);
}

TEST(SpeechCycle, SpeakEnablesTheStepButtonAndFocusesItOnlyInStageZero)
{
    // The step button is enabled after a speak in every stage, but focused only in stage 0.
    for (int stage = 0; stage <= 4; ++stage) {
        SpeechCycle cycle;
        cycle.SpeakStarted();
        const SpeechAction a = cycle.SpeakFinished(stage, 20);
        EXPECT_TRUE(a.enableStepButton) << "stage " << stage;
        EXPECT_EQ(a.focusStepButton, stage == 0) << "stage " << stage;
    }
}

TEST(SpeechCycle, WithRecordingUnavailableTheIndicatorsAlternateInSilenceAndNoMarkerIsWritten)
{
    SpeechCycle cycle;
    // With recording unavailable the phases still run on the timer and switch indicators, but no
    // device command or done marker is issued. The two rounds show this lasts past a pause.
    cycle.SetRecordingUnavailable();
    for (int round = 0; round < 2; ++round) {
        const SpeechAction rec = Speak(cycle, 12);
        EXPECT_EQ(rec.indicator, SpeechIndicator::Recording);
        EXPECT_TRUE(rec.startTimer);
        EXPECT_FALSE(TouchesDevice(rec));
        const SpeechAction replay = TicksUntilChange(cycle, 13, SpeechIndicator::Recording);
        EXPECT_EQ(replay.indicator, SpeechIndicator::Replay);
        EXPECT_FALSE(TouchesDevice(replay) || replay.writeDoneMarker);
        // The Phrase2 tag switches to Phrase2Translation at the pause, the same way Phrase
        // switches to PhraseTranslation.
        const SpeechAction pause = TicksUntilChange(cycle, 13, SpeechIndicator::Replay, CardKind::Phrase2);
        EXPECT_EQ(pause.cardLine, CardKind::Phrase2Translation);
        EXPECT_TRUE(pause.startPause);
        EXPECT_TRUE(cycle.PauseEnded().speakAgain);
    }
    EXPECT_FALSE(TouchesDevice(cycle.StopSpeech()));
}

TEST(SpeechCycle, AStopEndsARecordingAtOnceButLetsAReplayRunToItsEnd)
{
    struct Case {
        int ticksBeforeStop; // into the cycle of 10 + 1 recording and 10 + 1 replay ticks
        bool unavailable;
        bool sendsStop;
    };
    // With 10 listen ticks, ticks 1 to 11 record and the 11th starts the replay. So after 3 ticks
    // a stop ends a recording with sendStop, after 11 or 15 ticks a replay is left alone, and with
    // recording unavailable nothing is sent.
    const Case cases[] = {{3, false, true}, {11, false, false}, {15, false, false}, {3, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "after " << c.ticksBeforeStop << " ticks, unavailable " << c.unavailable);
        SpeechCycle cycle;
        if (c.unavailable)
            cycle.SetRecordingUnavailable();
        Speak(cycle, 10);
        for (int i = 0; i < c.ticksBeforeStop; ++i)
            cycle.Tick(kStage4, CardKind::Phrase);
        const SpeechAction click = cycle.StopClicked();
        EXPECT_TRUE(click.hideStopButton);
        EXPECT_TRUE(cycle.StopRequested());
        // The click only hides the button and sets the request; the stop itself is carried out on
        // the next tick.
        const SpeechAction stop = cycle.Tick(kStage4, CardKind::Phrase);
        EXPECT_EQ(stop.sendStop, c.sendsStop);
        EXPECT_FALSE(stop.sendClose || stop.startReplay || stop.startPause);
        EXPECT_EQ(stop.indicator, SpeechIndicator::None);
        EXPECT_TRUE(stop.stopTimer && stop.showStartAndBlink);
        EXPECT_EQ(cycle.State(), CycleState::Idle);
    }
}

// A step or a stop during the pause cancels the next speak; a step made before the pause is
// cleared when the pause starts.
TEST(SpeechCycle, AStepOrAStopDuringThePausePreventsTheNextSpeak)
{
    enum class During { Nothing, Step, Stop, StepBeforePause };
    const struct {
        During during;
        bool speaks;
    } cases[] = {{During::Nothing, true},
                 {During::Step, false},
                 {During::Stop, false},
                 {During::StepBeforePause, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.during));
        SpeechCycle cycle;
        Speak(cycle, 10);
        TicksUntilChange(cycle, 11, SpeechIndicator::Recording);
        if (c.during == During::StepBeforePause)
            cycle.StepStarted(); // the pause clears the flag
        ASSERT_TRUE(TicksUntilChange(cycle, 11, SpeechIndicator::Replay).startPause);
        // Even with the early step, the cycle does not count as interrupted once the pause has
        // begun.
        EXPECT_FALSE(cycle.CycleInterrupted());
        if (c.during == During::Step)
            cycle.StepStarted();
        if (c.during == During::Stop) {
            cycle.StopClicked();
            const SpeechAction stop = cycle.Tick(kStage4, CardKind::PhraseTranslation);
            EXPECT_TRUE(stop.showStartAndBlink && stop.stopTimer);
            // No stop is sent during a pause because neither recording nor replay is active then.
            EXPECT_FALSE(stop.sendStop);
        }
        EXPECT_EQ(cycle.PauseEnded().speakAgain, c.speaks);
    }
}

TEST(SpeechCycle, TheCardLineSwitchesBetweenAPhraseAndItsTranslation)
{
    const struct {
        CardKind tag;
        CardKind shows;
    } cases[] = {{CardKind::Phrase, CardKind::PhraseTranslation},
                 {CardKind::PhraseTranslation, CardKind::Phrase},
                 {CardKind::Phrase2, CardKind::Phrase2Translation},
                 {CardKind::Phrase2Translation, CardKind::Phrase2},
                 {CardKind::Translation, CardKind::None},
                 {CardKind::None, CardKind::None},
                 {CardKind::Word, CardKind::None}};
    // Only the two phrase lines and their translations switch into each other; every other tag
    // switches to None.
    for (const auto& c : cases)
        EXPECT_EQ(SpeechCycle::SwitchedCardLine(c.tag), c.shows) << "tag " << static_cast<int>(c.tag);
}

// WorkStarted replaces ListenTicks with the stage's answer limit: after a speak of 25 ticks this
// is 100 for stages 1 and 2 and 150 for stage 3. The clock stays quiet for that many ticks and
// times out on the next.
TEST(SpeechCycle, TheAnswerClockOfStagesOneToThreeTimesOutAfterListenTicksPlusOneTicks)
{
    const struct {
        int stage;
        int limit;
    } cases[] = {{1, 100}, {2, 100}, {3, 150}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        SpeechCycle cycle;
        cycle.WorkStarting(c.stage);
        cycle.SpeakStarted();
        cycle.SpeakFinished(c.stage, 25);
        // The count is reset before work starts so the speak's own ticks do not eat into the
        // answer limit.
        cycle.ResetTickCount();
        cycle.WorkStarted(c.stage);
        EXPECT_EQ(cycle.ListenTicks(), c.limit);
        for (int i = 0; i < c.limit; ++i) {
            const SpeechAction a = cycle.Tick(c.stage, CardKind::Translation);
            ASSERT_TRUE(Quiet(a)) << "tick " << i + 1;
            ASSERT_FALSE(cycle.AnswerTimedOut()) << "tick " << i + 1;
        }
        const SpeechAction last = cycle.Tick(c.stage, CardKind::Translation);
        EXPECT_TRUE(cycle.AnswerTimedOut());
        EXPECT_TRUE(last.stopTimer);
        // A timeout only stops the timer and flags AnswerTimedOut; it neither pauses nor touches
        // the device.
        EXPECT_FALSE(TouchesDevice(last) || last.startPause);
        // A tick after a restart clears it again.
        cycle.ResetTickCount();
        cycle.Tick(c.stage, CardKind::Translation);
        EXPECT_FALSE(cycle.AnswerTimedOut());
    }
}

TEST(SpeechCycle, StageZeroTicksDoNothing)
{
    SpeechCycle cycle;
    cycle.SpeakStarted();
    cycle.SpeakFinished(0, 10);
    for (int i = 0; i < 50; ++i)
        EXPECT_TRUE(Quiet(cycle.Tick(0, CardKind::Translation)));
    // Stage 0 ticks do not even advance the count, so the answer clock can never time out there.
    EXPECT_EQ(cycle.TickCount(), 0);
    EXPECT_FALSE(cycle.AnswerTimedOut());
}

TEST(SpeechCycle, StopSpeechEndsOnlyARecordingOrReplayInProgress)
{
    SpeechCycle idle;
    EXPECT_TRUE(Quiet(idle.StopSpeech()));

    // 0 ticks stops during recording and 11 stops at the start of replay; either way both stop and
    // close are sent.
    for (int ticks : {0, 11}) {
        SpeechCycle cycle;
        Speak(cycle, 10);
        for (int i = 0; i < ticks; ++i)
            cycle.Tick(kStage4, CardKind::Phrase);
        const SpeechAction a = cycle.StopSpeech();
        EXPECT_TRUE(a.sendStop && a.sendClose) << ticks;
        EXPECT_EQ(a.indicator, SpeechIndicator::None);
        EXPECT_EQ(cycle.State(), CycleState::Idle);
        // The timer runs on and does nothing until the next recording.
        EXPECT_TRUE(Quiet(cycle.Tick(kStage4, CardKind::Phrase)));
    }
}

// A stop request survives WorkStarting for stage 3, but is cleared by WorkStarting for the
// speaking stage or by StageShown.
TEST(SpeechCycle, AStopRequestLastsUntilAStageIsShownOrStageFourWorkStarts)
{
    SpeechCycle cycle;
    cycle.StopClicked();
    cycle.WorkStarting(3);
    EXPECT_TRUE(cycle.StopRequested());
    cycle.WorkStarting(kStage4);
    EXPECT_FALSE(cycle.StopRequested());
    cycle.StopClicked();
    cycle.StageShown();
    EXPECT_FALSE(cycle.StopRequested());
}

} // namespace
} // namespace vx
