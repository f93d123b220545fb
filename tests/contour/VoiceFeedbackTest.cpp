// The picture after the replay, over fake sound and a fake clock: what the recorder kept is judged against the
// card's sound, the panel shows the verdict during the pause, and the next step takes it away.
#include "tests/contour/ContourSounds.h"
#include "tests/lesson/SpeechFixture.h"

#include "audio/MciSound.h"
#include "lesson/ContourPanel.h"
#include "lesson/VoiceFeedback.h"
#include "voice/ContourOption.h"

#include <functional>
#include <optional>

namespace vx::test {
namespace {

// Tests run whole speaking cycles on the fake clock, turning the contour option on first and
// collecting the band of every Judged signal in `judged`, so each test can check how many verdicts
// the feedback reported for keeping.
class VoiceFeedbackTest : public SpeechFixture {
protected:
    void SetUp() override
    {
        SpeechFixture::SetUp();
        // The option is written to the settings, so a test that turns it off would otherwise leave
        // it off for the next test.
        ContourOption::Set(true);
        // One entry per report: a turn without voice, or with the option off, must add nothing
        // here.
        QObject::connect(&Form().Parts().Voice(), &VoiceFeedback::Judged, &Form(),
                         [this](const VoiceVerdict& v) { judged.push_back(v.band); });
    }

    // Whichever card the stage picked speaks the course phrase.
    void UseModel()
    {
        for (WordCard& card : Form().Session.Cards)
            card.PhraseSound = CourseSoundImage("001/01-phrase");
        Form().State.SpeakWhich = 1;
    }

    // The panel as it stood on the first pump in Pausing; the defaults (hidden, NoVoice, empty
    // hint, null rect) are what a cycle that never paused yields.
    struct AtThePause {
        bool showing = false;
        VoiceBand band = VoiceBand::NoVoice;
        QString hint;
        QRect panel;
    };

    // One cycle with `recording` in the recorder; what the panel showed during the pause, after which a step
    // ends the cycle.
    AtThePause Cycle(std::vector<std::int16_t> recording)
    {
        ShowSpeakingStage();
        UseModel();
        // The fake recorder hands back these samples when the feedback asks for the recording, and
        // logs each request in recordedAsked.
        fake_.mci.recorded = std::move(recording);
        Form().Parts().Speech().Speak();
        return ToThePause();
    }

    // The turn under way (its recording started) to its pause: `duringReplay` runs while the replay plays, and
    // `inPause` in the pause, after what the panel shows there is seen. Without a step in the pause the cycle
    // goes on to its next turn.
    AtThePause ToThePause(const std::function<void()>& duringReplay = {}, const std::function<void()>& inPause = {})
    {
        LessonForm& f = Form();
        // ListenTicks plus one tick lets the listening time run out, so the recording stops and
        // the replay starts.
        const int ticks = f.Parts().Speech().Cycle().ListenTicks();
        Ticks(ticks + 1); // the recording stops, the replay starts
        if (duringReplay)
            duringReplay();
        // Finishing the analysis while the replay still plays makes the verdict ready, so the
        // panel can show as soon as the pause begins.
        f.Parts().Voice().FinishAnalysis();
        std::optional<AtThePause> seen;
        // The `!seen` guard keeps only the first pump in Pausing, so a later turn's pause cannot
        // overwrite it; without `inPause` a step ends the cycle there.
        fake_.events.onPump = [&] {
            if (!seen && f.Parts().Speech().Cycle().State() == CycleState::Pausing) {
                seen = AtThePause{f.Parts().Voice().PanelShowing(), f.Parts().Voice().Panel().Verdict().band,
                                  f.Parts().Voice().Panel().HintText(), f.Parts().Voice().Panel().geometry()};
                if (inPause)
                    inPause();
                else
                    f.Parts().Speech().StepStarted();
            }
        };
        // A second run of ticks carries the replay to its end and into the pause, where the hook
        // fires.
        Ticks(ticks + 1);
        // Cleared before returning because the hook captures `seen`, `f` and the callbacks by
        // reference.
        fake_.events.onPump = {};
        EXPECT_TRUE(seen.has_value()) << "the cycle reached its pause";
        // After a failed expectation, the defaults make the caller's checks read as "not showing".
        return seen.value_or(AtThePause{});
    }

    std::vector<VoiceBand> judged;
};

// The model against itself is Close, a slowed copy is Fair with the speak-faster hint, and a
// monotone is Far with the flat-intonation hint.
TEST_F(VoiceFeedbackTest, AfterTheReplayThePanelShowsTheBandAndTheNextStepClearsIt)
{
    struct Case {
        const char* what;
        QByteArray learner;
        VoiceBand band;
        // Holds the text function, called in the check so both sides are texts from the catalog.
        Message<0> hint;
    };
    const Case cases[] = {
        {"the model itself", CourseSoundImage("001/01-phrase"), VoiceBand::Close, texts::VoiceHintWellDone},
        {"slowed down", DerivedSoundImage("phrase-slow"), VoiceBand::Fair, texts::VoiceHintSpeakFaster},
        {"a monotone", DerivedSoundImage("phrase-flat"), VoiceBand::Far, texts::VoiceHintIntonationFlat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        judged.clear();
        const AtThePause seen = Cycle(Recorded(c.learner));
        EXPECT_TRUE(seen.showing);
        EXPECT_EQ(seen.band, c.band);
        EXPECT_EQ(seen.hint, c.hint());
        // Exactly one report per judged cycle, and it matches the band on the panel.
        EXPECT_EQ(judged, std::vector<VoiceBand>{c.band}) << "reported once, for keeping";
        EXPECT_FALSE(Form().Parts().Voice().PanelShowing()) << "the step cleared it";
        // The feedback read the recording through the MCI sound's own alias.
        EXPECT_EQ(fake_.mci.recordedAsked.back(), MciSound::kAlias);
    }
}

// During the pause the panel stays inside the form and clear of the card line and the Step button,
// so the card can still be read and stepped past.
TEST_F(VoiceFeedbackTest, ThePanelLeavesTheCardLineAndTheStepButtonInSight)
{
    const AtThePause seen = Cycle(Recorded(CourseSoundImage("001/01-phrase")));
    ASSERT_TRUE(seen.showing);
    LessonForm& f = Form();
    EXPECT_TRUE(f.rect().contains(seen.panel));
    for (const QWidget* w : {f.CardRow().Item(RowItem::CardLine), f.ToolBar().Item(ToolItem::Step)})
        EXPECT_FALSE(seen.panel.intersects(w->geometry())) << w->objectName().toStdString();
}

TEST_F(VoiceFeedbackTest, ARecordingWithoutVoiceShowsTheMicrophoneTextAndReportsNothing)
{
    // 3 × 16000 = 48,000 zero samples, three seconds of silence. The clip is the phrase with no
    // lead, cut to 16000 / 5 = 3,200 samples.
    const std::vector<std::int16_t> silence(3 * 16000, 0);
    std::vector<std::int16_t> clip = Recorded(CourseSoundImage("001/01-phrase"), 0);
    clip.resize(16000 / 5); // 0.2 s
    for (const auto& recording : {silence, clip}) {
        const AtThePause seen = Cycle(recording);
        EXPECT_TRUE(seen.showing);
        EXPECT_EQ(seen.band, VoiceBand::NoVoice);
        EXPECT_EQ(seen.hint, texts::VoiceHintCheckMicrophone());
    }
    // NoVoice verdicts are shown but never sent through Judged.
    EXPECT_TRUE(judged.empty()) << "nothing to keep";
}

// With the option off, the recorder is never asked for its samples. Turning it back on takes
// effect on the next cycle without reloading the form.
TEST_F(VoiceFeedbackTest, TurnedOffInTheSettingsThereIsNoAnalysisAndNoPanel)
{
    ContourOption::Set(false);
    const AtThePause seen = Cycle(Recorded(CourseSoundImage("001/01-phrase")));
    EXPECT_FALSE(seen.showing);
    EXPECT_TRUE(fake_.mci.recordedAsked.isEmpty());
    EXPECT_TRUE(judged.empty());
    ContourOption::Set(true);
    EXPECT_TRUE(Cycle(Recorded(CourseSoundImage("001/01-phrase"))).showing);
}

// The first part turns the option off during the replay, so a verdict already being worked out
// must not appear. In the second part, the first turn's pause empties the recorder and takes no
// step, so the next turn keeps no samples and must not show the first turn's picture.
TEST_F(VoiceFeedbackTest, APictureNeverOutlivesItsTurn)
{
    const QByteArray model = CourseSoundImage("001/01-phrase");
    {
        SCOPED_TRACE("turned off while the replay plays");
        ShowSpeakingStage();
        UseModel();
        fake_.mci.recorded = Recorded(model);
        Form().Parts().Speech().Speak();
        EXPECT_FALSE(ToThePause([] { ContourOption::Set(false); }).showing);
        EXPECT_TRUE(judged.empty()) << "nothing shown, nothing reported";
        ContourOption::Set(true);
    }
    {
        SCOPED_TRACE("a second turn whose recording kept no samples");
        ShowSpeakingStage();
        UseModel();
        fake_.mci.recorded = Recorded(model);
        Form().Parts().Speech().Speak();
        // The first turn's picture shows in its pause; the learner lets the cycle go on.
        EXPECT_TRUE(ToThePause({}, [this] { fake_.mci.recorded.clear(); }).showing);
        // ToThePause expects a turn whose recording has started, so the test stops here if the
        // cycle moved elsewhere.
        ASSERT_EQ(Form().Parts().Speech().Cycle().State(), CycleState::Recording) << "the next turn records";
        EXPECT_FALSE(ToThePause().showing) << "the first turn's picture is not this turn's";
    }
}

TEST_F(VoiceFeedbackTest, WithoutARecorderThereIsNoPanel)
{
    Form().Session.Stage = 0;
    // The form is rebuilt from stage 0, and canRecord is cleared before ShowStage. The cycle
    // learns that recording is unavailable when the stage is shown.
    form_.reset();
    ASSERT_TRUE(Load());
    Form().show();
    LessonForm& f = Form();
    fake_.mci.canRecord = false;
    fake_.messageBox.answers = {static_cast<int>(Answer::Ok), static_cast<int>(Answer::No)};
    Form().Session.Stage = 4;
    f.Flow().ShowStage();
    ASSERT_TRUE(f.Parts().Speech().Cycle().RecordingUnavailable());
    EXPECT_FALSE(f.Parts().Voice().Enabled());
    UseModel();
    fake_.mci.recorded = Recorded(CourseSoundImage("001/01-phrase"));
    f.Parts().Speech().Speak();
    const int ticks = f.Parts().Speech().Cycle().ListenTicks();
    // The same two runs of ListenTicks + 1 ticks as ToThePause, with FinishAnalysis between them;
    // nothing may reach the panel or ask the recorder.
    Ticks(ticks + 1);
    f.Parts().Voice().FinishAnalysis();
    Ticks(ticks + 1);
    EXPECT_FALSE(f.Parts().Voice().PanelShowing());
    EXPECT_TRUE(fake_.mci.recordedAsked.isEmpty());
}

// The verdict is driven directly: if the replay ends before the analysis is done, the panel waits
// for FinishAnalysis. A step taken between Analyse and ReplayEnded drops that analysis.
TEST_F(VoiceFeedbackTest, AVerdictThatArrivesAfterTheReplayShowsAtOnceAndOneFromBeforeAStepIsDropped)
{
    LessonForm& f = Form();
    VoiceFeedback& voice = f.Parts().Voice();
    const QByteArray model = CourseSoundImage("001/01-phrase");
    // 16000 is the sample rate of the recorded samples.
    voice.Analyse(model, Recorded(model), 16000);
    voice.ReplayEnded();
    EXPECT_FALSE(voice.PanelShowing()) << "not yet analysed";
    voice.FinishAnalysis();
    EXPECT_TRUE(voice.PanelShowing());
    EXPECT_EQ(voice.Panel().Verdict().band, VoiceBand::Close);

    voice.Analyse(model, Recorded(model), 16000);
    f.Parts().Speech().StepStarted();
    voice.ReplayEnded();
    voice.FinishAnalysis();
    EXPECT_FALSE(voice.PanelShowing()) << "the step dropped the analysis of the card before";
}

TEST_F(VoiceFeedbackTest, TheContoursAreDrawnOnOneTimeAxisWithTheirGapsEmpty)
{
    LessonForm& f = Form();
    VoiceFeedback& voice = f.Parts().Voice();
    const QByteArray model = CourseSoundImage("001/01-phrase");
    voice.Analyse(model, Recorded(DerivedSoundImage("phrase-slow")), 16000);
    voice.ReplayEnded();
    voice.FinishAnalysis();
    ASSERT_TRUE(voice.PanelShowing());
    ContourPanel& panel = voice.Panel();
    const VoiceVerdict& v = panel.Verdict();
    ASSERT_FALSE(v.model.empty());
    ASSERT_FALSE(v.learner.empty());
    // The slowed copy is longer: the axis runs to its end, and the model's end lies short of it.
    EXPECT_GT(v.learner.back().seconds, v.model.back().seconds * 1.2f);
    // The axis is scaled to the longer contour, so the learner's end sits within 3% of the plot
    // width from the right edge. The model's end is at least 15% short of it.
    EXPECT_NEAR(panel.PointAt(v.learner.back()).x(), panel.PlotArea().right(), panel.PlotArea().width() * 0.03);
    EXPECT_LT(panel.PointAt(v.model.back()).x(), panel.PlotArea().right() - panel.PlotArea().width() * 0.15);

    const QImage image = panel.grab().toImage();
    const auto colourAt = [&](const ContourPoint& p) { return image.pixelColor(panel.PointAt(p).toPoint()); };
    int modelHits = 0;
    int voiced = 0;
    for (const ContourPoint& p : v.model) {
        if (!p.voiced)
            continue;
        ++voiced;
        // The learner's line may be drawn over the model's, so either colour counts as drawn. More
        // than 80% of the voiced frames must hit.
        modelHits += colourAt(p) == ContourPanel::kModelColour || colourAt(p) == ContourPanel::kLearnerColour;
    }
    EXPECT_GT(modelHits, voiced * 8 / 10) << "the model's voiced frames are drawn";
    // An unvoiced run inside the model's phrase: nothing drawn at its middle, at the median line's height.
    std::size_t gapStart = 0;
    std::size_t gapEnd = 0;
    // The search finds the first unvoiced run of at least five frames (gapStart through i, with i
    // − gapStart ≥ 4) that has voiced frames on both sides. `i + 1 < size` keeps `v.model[i + 1]`
    // in range, and the search stops once gapEnd is set.
    for (std::size_t i = 1; i + 1 < v.model.size() && !gapEnd; ++i) {
        if (v.model[i - 1].voiced && !v.model[i].voiced)
            gapStart = i;
        if (gapStart && !v.model[i].voiced && v.model[i + 1].voiced && i - gapStart >= 4)
            gapEnd = i;
    }
    ASSERT_GT(gapEnd, gapStart) << "the phrase has a pause in its voicing";
    const ContourPoint middle = v.model[(gapStart + gapEnd) / 2];
    // A voiced point at the gap's middle time, so PointAt maps it like a drawn frame.
    const QColor atGap = colourAt({middle.seconds, 3.0f, true});
    EXPECT_NE(atGap, ContourPanel::kModelColour);
}

} // namespace
} // namespace vx::test
