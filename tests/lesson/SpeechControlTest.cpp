// Speaking, recording and replaying in the lesson window, over fake sound and a fake clock: the listen timer is
// ticked by hand, and the 2-second pause and the test runs wait on the fake clock.
#include "tests/lesson/SpeechFixture.h"

#include "lesson/CueImages.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <optional>

namespace vx::test {
namespace {

// Adds nothing to SpeechFixture, so each test starts with a loaded, shown window whose blocking
// sleeps are recorded in sleeps and move the fake clock instead of waiting.
class SpeechControlTest : public SpeechFixture { };

// With a 2340 ms card sound the listen count is 2340 / 100 = 23 tenths plus 10, giving 33; the
// recording and the replay each last one tick more, 34.
TEST_F(SpeechControlTest, ACardSoundOf2340MsRecordsAndReplaysFor34TicksThenSpeaksAgain)
{
    ShowSpeakingStage();
    LessonForm& f = Form();
    fake_.waveOut.playMilliseconds = 2340;
    f.Flow().CardLineTag = CardKind::Phrase; // the first phrase is on the card line
    // The marker starts as "r" so that the check after the recording ends shows the cycle itself
    // has set it to "d".
    WriteTestMarker(QStringLiteral("r"));

    f.Parts().Speech().Speak();
    EXPECT_EQ(f.Parts().Speech().Cycle().ListenTicks(), 33) << "23 tenths plus 10";
    EXPECT_EQ(fake_.waveOut.played.size(), 1);
    EXPECT_EQ(Visible(), SpeechIndicator::Recording);
    EXPECT_EQ(Words(), Recording());
    // The single 100 ms entry is the pause between opening the device and recording; the fixture
    // counts it instead of sleeping.
    EXPECT_EQ(sleeps, std::vector<std::uint32_t>{100}) << "between Open and record";
    EXPECT_TRUE(f.Parts().Speech().ClockRunning());
    EXPECT_TRUE(f.ToolBar().StepEnabled());

    // Cleared so that Words() afterwards holds only what the end of the recording sends.
    fake_.mci.commands.clear();
    // Thirty-three ticks send nothing; only the 34th switches to the replay's Stop, Seek and Play.
    Ticks(33);
    EXPECT_EQ(Visible(), SpeechIndicator::Recording);
    EXPECT_TRUE(Words().isEmpty());
    Ticks(1);
    EXPECT_EQ(Visible(), SpeechIndicator::Replay) << "the recording lasts 34 ticks";
    EXPECT_EQ(Words(), Replay());
    EXPECT_EQ(ReadTestMarker(), QStringLiteral("d"));

    fake_.mci.commands.clear();
    Ticks(33);
    EXPECT_EQ(Visible(), SpeechIndicator::Replay);
    EXPECT_EQ(fake_.waveOut.played.size(), 1);
    // The 34th replay tick runs the 2-second pause and the next Speak before it returns, so the
    // fake clock moves by at least 2000 + 2340 = 4340 ms.
    const std::uint32_t before = fake_.clock.now;
    Ticks(1);
    EXPECT_EQ(f.Flow().CardLineTag, CardKind::PhraseTranslation) << "the phrase's translation after the replay";
    EXPECT_EQ(f.CardRow().CardLineText(), Form().Session.Text(CardKind::PhraseTranslation));
    EXPECT_EQ(fake_.waveOut.played.size(), 2) << "the model again after the pause";
    EXPECT_GE(fake_.clock.now - before, 2000u + 2340u);
    EXPECT_EQ(Visible(), SpeechIndicator::Recording);
    EXPECT_EQ(Words(), Recording());
}

TEST_F(SpeechControlTest, WithSoundOffSpeakStillShowsItsIndicatorAndTheCycleRunsOnTenTicks)
{
    // Set before the stage is shown, so the stage's own checks also run with the sound off.
    Sound().Disabled = true;
    ShowSpeakingStage();
    LessonForm& f = Form();
    ShowCounter speaking(f.ToolBar().Item(ToolItem::SpeakingIndicator));

    // Speak still shows the speaking indicator and hides it again without playing anything, so the
    // listen count is ten ticks, as for a sound of no length.
    f.Parts().Speech().Speak();
    EXPECT_EQ(speaking.shows, 1);
    EXPECT_EQ(speaking.hides, 1);
    EXPECT_TRUE(fake_.waveOut.played.isEmpty());
    EXPECT_EQ(f.Parts().Speech().Cycle().ListenTicks(), 10);
    EXPECT_EQ(Visible(), SpeechIndicator::Recording);
    Ticks(10);
    EXPECT_EQ(Visible(), SpeechIndicator::Recording);
    Ticks(1);
    EXPECT_EQ(Visible(), SpeechIndicator::Replay);
    // Eleven replay ticks end the replay; the pause and the next Speak follow within that last
    // tick, so the indicator is shown a second time.
    Ticks(11);
    EXPECT_EQ(speaking.shows, 2) << "the cycle speaks again";
    EXPECT_EQ(Visible(), SpeechIndicator::Recording);
}

TEST_F(SpeechControlTest, WithoutARecorderTheFallbackAsksAndTheCycleRunsInSilence)
{
    const struct {
        Answer answer;
        bool skipped;
    } cases[] = {{Answer::No, false}, {Answer::Yes, true}};
    // Each case makes the window anew so that the recording check runs again at the first showing
    // of stage 4.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skipped ? "skip the stage" : "keep the stage");
        Form().Session.Stage = 0;
        form_.reset();
        ASSERT_TRUE(Load());
        Form().show();
        LessonForm& f = Form();
        fake_.messageBox.shown.clear();
        fake_.mci.canRecord = false;
        // The answers are used in order: Ok for the first message and the case's answer for the
        // second, which decides whether the stage is skipped.
        fake_.messageBox.answers = {static_cast<int>(Answer::Ok), static_cast<int>(c.answer)};
        Form().Session.Stage = 4;
        f.Flow().ShowStage();
        EXPECT_EQ(ShownTexts(), (QStringList{texts::CannotRecord(), texts::RecordingUnavailable()}));
        EXPECT_TRUE(f.Parts().Speech().Cycle().RecordingUnavailable());
        EXPECT_EQ(f.State.SpeakingStageSkipped, c.skipped);
        if (c.skipped) {
            // The step that follows finds no card left: the unit is finished, and stage 0 of the next one (here
            // the same, the only unit) is shown.
            EXPECT_EQ(Form().Session.Stage, 0);
            EXPECT_EQ(Form().Session.Unit, 1);
            continue;
        }
        // The check stops the clock while it asks, and keeping the stage starts it again.
        EXPECT_TRUE(f.Parts().Speech().ClockRunning()) << "the clock restarts";

        fake_.mci.commands.clear();
        fake_.settings.writes = 0;
        f.Parts().Speech().Speak();
        const int ticks = f.Parts().Speech().Cycle().ListenTicks();
        EXPECT_EQ(Visible(), SpeechIndicator::Recording);
        // The recording lasts ListenTicks + 1 ticks here too; the same count again ends the
        // replay, and the pause then starts the next round.
        Ticks(ticks + 1);
        EXPECT_EQ(Visible(), SpeechIndicator::Replay);
        Ticks(ticks + 1);
        EXPECT_EQ(Visible(), SpeechIndicator::Recording) << "round again";
        EXPECT_TRUE(Words().isEmpty()) << Words().join(' ').toStdString();
        // With no recorder the cycle sends no device command and writes no setting, so the test
        // marker stays as it was.
        EXPECT_EQ(fake_.settings.writes, 0) << "the marker is left alone";
    }
}

TEST_F(SpeechControlTest, AStopEndsARecordingAtOnceButLetsAReplayPlayOn)
{
    const struct {
        const char* name;
        int ticks;
        QStringList words; // sent after the stop
    } cases[] = {{"recording", 5, {ShortName(Short::StopWord)}}, {"replay", 34 + 5, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShowSpeakingStage();
        LessonForm& f = Form();
        fake_.waveOut.playMilliseconds = 2340;
        // The toolbar is set as it is while a cycle runs, so the checks after the click show that
        // the stop puts it back.
        f.ToolBar().Show(ToolItem::StopCycle, true);
        f.Parts().ToolBarActions().StopBlink();
        f.ToolBar().Show(ToolItem::Start, false);
        f.Parts().Speech().Speak();
        Ticks(c.ticks);
        fake_.mci.commands.clear();

        QTest::mouseClick(f.ToolBar().Item(ToolItem::StopCycle), Qt::LeftButton);
        EXPECT_FALSE(f.ToolBar().Item(ToolItem::StopCycle)->isVisible());
        // The click only hides the stop button; the indicator goes at the next tick.
        EXPECT_NE(Visible(), SpeechIndicator::None) << "the next tick ends it";
        Ticks(1);
        EXPECT_EQ(Visible(), SpeechIndicator::None);
        EXPECT_FALSE(f.Parts().Speech().ClockRunning());
        EXPECT_TRUE(f.ToolBar().Item(ToolItem::Start)->isVisible());
        EXPECT_TRUE(f.Parts().ToolBarActions().Blinking());
        EXPECT_FALSE(f.ToolBar().StepEnabled());
        EXPECT_EQ(Words(), c.words);
        // The model played once and was not played again, so the stop also ended the cycle.
        EXPECT_EQ(fake_.waveOut.played.size(), 1);
    }
}

TEST_F(SpeechControlTest, AStepDuringThePauseCancelsTheNextSpeak)
{
    ShowSpeakingStage();
    LessonForm& f = Form();
    f.Parts().Speech().Speak();
    const int ticks = f.Parts().Speech().Cycle().ListenTicks();
    Ticks(ticks + 1);
    fake_.mci.commands.clear();
    bool stepped = false;
    // The pump is called while the pause waits on the fake clock, so the step comes in during the
    // pause, once.
    fake_.events.onPump = [&] {
        if (!stepped && f.Parts().Speech().Cycle().State() == CycleState::Pausing) {
            stepped = true;
            f.Parts().Speech().StepStarted();
        }
    };
    const std::uint32_t before = fake_.clock.now;
    Ticks(ticks + 1);
    EXPECT_TRUE(stepped);
    // The pause runs its full 2000 ms even after the step, but the Speak that would follow is
    // dropped.
    EXPECT_GE(fake_.clock.now - before, 2000u) << "the pause ran";
    EXPECT_EQ(fake_.waveOut.played.size(), 1);
    EXPECT_EQ(Visible(), SpeechIndicator::None);
    EXPECT_TRUE(Words().isEmpty());
}

TEST_F(SpeechControlTest, AMarkerLeftByATestThatNeverReturnedAsksFirst)
{
    const struct {
        bool recording;
        QString marker;
        Message<0> question;
        Message<0> afterNo;
        QString testWord;
    } cases[] = {
        {true, QStringLiteral("r"), texts::RecordingTestUnfinished, texts::RecordingUnavailable,
         ShortName(Short::RecordWord)},
        {false, QStringLiteral("p"), texts::PlaybackTestUnfinished, texts::SoundOffForRun, ShortName(Short::PlayWord)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.marker.toStdString());
        // Resets the window's sound so that Disabled from the case before does not carry over.
        ResetRunFlags();
        fake_.messageBox.shown.clear();
        fake_.mci.commands.clear();
        WriteTestMarker(c.marker);
        // No to the question that asks about the unfinished test, then No again to the message
        // that follows.
        fake_.messageBox.answers = {static_cast<int>(Answer::No), static_cast<int>(Answer::No)};
        if (c.recording)
            Form().Parts().Speech().RecordingCheck();
        else
            Form().Parts().Speech().PlaybackCheck();
        const QStringList shown = ShownTexts();
        ASSERT_EQ(shown.size(), 2);
        EXPECT_EQ(shown[0], c.question());
        EXPECT_EQ(shown[1], c.afterNo());
        EXPECT_FALSE(Words().contains(c.testWord)) << "no second try of the test";
        // The marker is left unchanged because the test is not run again.
        EXPECT_EQ(ReadTestMarker(), c.marker);
        // A recording check marks recording as unavailable, and a playback check turns the sound
        // off for the run.
        EXPECT_EQ(c.recording ? Form().Parts().Speech().Cycle().RecordingUnavailable() : Sound().Disabled, true);
    }
}

TEST_F(SpeechControlTest, ATestRunMarksItselfWhileItRunsAndShowsItsStatus)
{
    const struct {
        bool recording;
        QString marker;
        Message<0> status;
        QString word;
    } cases[] = {
        {true, QStringLiteral("r"), texts::RecordingTestStatus, ShortName(Short::RecordWord)},
        {false, QStringLiteral("p"), texts::PlaybackTestStatus, ShortName(Short::PlayWord)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.marker.toStdString());
        ResetRunFlags();
        LessonForm& f = Form();
        fake_.messageBox.shown.clear();
        fake_.mci.commands.clear();
        // "d" before the check, so that any other letter read during the run must come from the
        // check.
        WriteTestMarker(QStringLiteral("d"));
        QString markerWhileRunning;
        bool statusShown = false;
        bool bottomHidden = false;
        fake_.mci.onCommand = [&](const QString& command) {
            // The device hook takes its readings only at the command that starts with the test
            // word followed by a space.
            if (command.startsWith(c.word + ' ')) {
                markerWhileRunning = ReadTestMarker();
                statusShown =
                    f.Bottom().Item(BottomItem::StatusLabel)->isVisible() && f.Bottom().StatusText() == c.status();
                bottomHidden = !f.Bottom().Item(BottomItem::BottomLine)->isVisible();
            }
        };
        const std::uint32_t before = fake_.clock.now;
        if (c.recording)
            f.Parts().Speech().RecordingCheck();
        else
            f.Parts().Speech().PlaybackCheck();
        // Cleared because the hook holds references to locals of this loop pass.
        fake_.mci.onCommand = {};
        EXPECT_TRUE(fake_.messageBox.shown.empty());
        EXPECT_EQ(markerWhileRunning, c.marker);
        EXPECT_TRUE(statusShown);
        EXPECT_TRUE(bottomHidden);
        EXPECT_EQ(ReadTestMarker(), QStringLiteral("d"));
        EXPECT_FALSE(f.Bottom().Item(BottomItem::StatusLabel)->isVisible());
        EXPECT_TRUE(f.Bottom().Item(BottomItem::BottomLine)->isVisible());
        // The test run waits at least 1000 ms on the fake clock.
        EXPECT_GE(fake_.clock.now - before, 1000u);
        const QStringList words = Words();
        ASSERT_GE(words.size(), 3);
        // The run ends with Open, the test word and Stop, in that order.
        EXPECT_EQ(words.mid(words.size() - 3),
                  (QStringList{ShortName(Short::OpenWord), c.word, ShortName(Short::StopWord)}));
    }
}

TEST_F(SpeechControlTest, TheChecksRunOncePerRun)
{
    LessonForm& f = Form();
    // The second call sends nothing, because the check runs once per run.
    f.Parts().Speech().PlaybackCheck();
    f.Parts().Speech().PlaybackCheck();
    EXPECT_EQ(Words().count(ShortName(Short::PlayWord)), 1);
    EXPECT_TRUE(f.Parts().Speech().PlaybackChecked());

    fake_.mci.commands.clear();
    // Showing 4, 3 and then 4 again sends Record only the first time.
    for (int stage : {4, 3, 4}) {
        Form().Session.Stage = static_cast<std::int16_t>(stage);
        f.Flow().ShowStage();
    }
    EXPECT_EQ(Words().count(ShortName(Short::RecordWord)), 1) << "at the first showing of the speaking stage only";
}

TEST_F(SpeechControlTest, TheCueToggleTurnsCuesOnOnlyWhenTheTestCuePlays)
{
    const struct {
        const char* name;
        bool soundOff, cueWorks, startOn;
        std::optional<Message<0>> message;
        bool onAfter;
        Message<0> tip;
    } cases[] = {
        {"sound off", true, true, false, texts::CuesNeedSound, false, texts::TipCuesOff},
        {"cue fails", false, false, false, texts::CueFailed, false, texts::TipCuesOff},
        {"on", false, true, false, std::nullopt, true, texts::TipCuesOn},
        {"off again", false, true, true, std::nullopt, false, texts::TipCuesOff},
    };
    Form().Session.Stage = 3;
    Form().Flow().ShowStage();
    LessonForm& f = Form();
    ASSERT_TRUE(f.CardRow().Item(RowItem::CueToggle)->isVisible());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sound().Disabled = c.soundOff;
        fake_.waveOut.works = c.cueWorks;
        fake_.messageBox.shown.clear();
        fake_.waveOut.played.clear();
        // When the cues are not already as the case needs, one click with the sound on and a
        // working cue sets them, and the case's settings are then put back.
        if (Sound().CuesOn != c.startOn) {
            Sound().Disabled = false;
            fake_.waveOut.works = true;
            f.Parts().Speech().CueToggleClicked();
            Sound().Disabled = c.soundOff;
            fake_.waveOut.works = c.cueWorks;
            fake_.waveOut.played.clear();
        }
        QTest::mouseClick(f.CardRow().Item(RowItem::CueToggle), Qt::LeftButton);
        EXPECT_EQ(Sound().CuesOn, c.onAfter);
        EXPECT_EQ(ShownTexts(), c.message ? QStringList{(*c.message)()} : QStringList{});
        EXPECT_EQ(f.CardRow().Item(RowItem::CueToggle)->toolTip(), c.tip());
        EXPECT_EQ(f.CardRow().CueTogglePicture().contains(QStringLiteral("cue-on")), c.onAfter);
        // The test cue is played only when the sound is on and the cues are being turned on; in
        // the "cue fails" case the play is still recorded, but CuesOn stays off.
        const bool testCuePlayed = !c.soundOff && !c.startOn;
        EXPECT_EQ(fake_.waveOut.played, testCuePlayed ? QList<QByteArray>{f.Parts().Cues().Test} : QList<QByteArray>{});
    }
}

TEST_F(SpeechControlTest, TheAnswerClockOfTheChoiceStagesRunsOutAfterItsTicks)
{
    Form().Session.Stage = 1;
    Form().Flow().ShowStage();
    LessonForm& f = Form();
    // The clock runs out on the 151st tick: 150 ticks leave it running.
    f.Parts().Speech().StartAnswerClock(150);
    Ticks(150);
    EXPECT_FALSE(f.State.AnswerTimedOut);
    EXPECT_TRUE(f.Parts().Speech().ClockRunning());
    Ticks(1);
    EXPECT_TRUE(f.State.AnswerTimedOut);
    EXPECT_FALSE(f.Parts().Speech().ClockRunning());

    // Starting work: the clock of the start action replaces the card sound's.
    f.Parts().Speech().WorkStarting();
    EXPECT_FALSE(f.State.AnswerTimedOut);
    fake_.waveOut.playMilliseconds = 2340;
    f.Parts().Speech().Speak();
    EXPECT_EQ(f.Parts().Speech().Cycle().ListenTicks(), 100);
    EXPECT_EQ(Visible(), SpeechIndicator::None);
    // Hearing the word again during the answer (Ctrl, the speak button) leaves the answer clock as it runs.
    f.Parts().Speech().StartAnswerClock(150);
    Ticks(40);
    f.Parts().Speech().Speak();
    EXPECT_EQ(f.Parts().Speech().Cycle().ListenTicks(), 150);
    Ticks(110);
    EXPECT_FALSE(f.State.AnswerTimedOut) << "still within the 15 seconds";
    Ticks(1);
    EXPECT_TRUE(f.State.AnswerTimedOut);
}

TEST_F(SpeechControlTest, OutsideTheChoiceStagesSpeakingSetsTheClockToTheSoundsLength)
{
    fake_.waveOut.playMilliseconds = 2340;
    for (const int stage : {0, 3}) {
        SCOPED_TRACE(stage);
        Form().Session.Stage = stage;
        Form().Flow().ShowStage();
        Form().Parts().Speech().Speak();
        // In stages 0 and 3 a 2340 ms sound gives 23 + 10 = 33 ticks, the same as in the speaking
        // stage.
        EXPECT_EQ(Form().Parts().Speech().Cycle().ListenTicks(), 33);
        // Stopped so that the next stage starts without a running cycle.
        Form().Parts().Speech().StopSpeech();
    }
}

} // namespace
} // namespace vx::test
