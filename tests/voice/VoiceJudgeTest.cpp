// The verdict on the course's own sounds: the model against itself, against copies changed in tempo, pitch
// and melody, against another card, and against recordings that hold no voice.
#include "voice/VoiceJudge.h"
#include "tests/voice/VoiceSounds.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace vx::test {
namespace {

// The model of every fixture test: a course sound named relative to the sounds folder, without its
// extension.
const QString kModel = QStringLiteral("001/01-phrase");

class VoiceJudgeTest : public ::testing::Test {
protected:
    // Each test gets a fresh model track. If the sound cannot be read, the fatal failure in SetUp
    // keeps the test body from running.
    void SetUp() override
    {
        const DecodedWave wave = CourseSound(kModel);
        ASSERT_TRUE(wave.Ok());
        model_ = VoiceTrack::Analyse(wave.samples.data(), wave.samples.size(), wave.rate);
    }
    // EXPECT rather than ASSERT, because this returns a value; a failed decode is reported and
    // still goes on to Judge.
    VoiceVerdict Against(const DecodedWave& learner) const
    {
        EXPECT_TRUE(learner.Ok());
        return VoiceJudge::Judge(model_,
                                 VoiceTrack::Analyse(learner.samples.data(), learner.samples.size(), learner.rate));
    }
    // Raw samples are always analysed at 16000 Hz, the rate that Noise uses by default and that
    // the silence case counts in.
    VoiceVerdict Against(const std::vector<float>& learner) const
    {
        return VoiceJudge::Judge(model_, VoiceTrack::Analyse(learner.data(), learner.size(), 16000));
    }
    // Writes the figures into the test output, so a change to a threshold can be compared against
    // real values.
    static void Print(const char* what, const VoiceVerdict& v)
    {
        const VoiceFigures& f = v.figures;
        std::printf("[ figures  ] %-14s band %d hint %d  melody %.2f (%.2f st)  rhythm %.2f (ratio %.2f, off the "
                    "diagonal %.3f)  coverage %.2f\n",
                    what, int(v.band), int(v.hint), f.melody, f.pitchDifference, f.rhythm, f.lengthRatio,
                    f.pathDeviation, f.coverage);
    }

    VoiceTrack model_;
};

TEST_F(VoiceJudgeTest, TheModelAgainstItselfIsCloseWithEveryFigureAtItsBest)
{
    const VoiceVerdict v = Against(CourseSound(kModel));
    Print("itself", v);
    EXPECT_EQ(v.band, VoiceBand::Close);
    EXPECT_EQ(v.hint, VoiceHint::WellDone);
    EXPECT_DOUBLE_EQ(v.figures.melody, 1.0);
    EXPECT_DOUBLE_EQ(v.figures.rhythm, 1.0);
    EXPECT_DOUBLE_EQ(v.figures.coverage, 1.0);
    EXPECT_DOUBLE_EQ(v.figures.pitchDifference, 0.0);
    EXPECT_FALSE(v.model.empty());
    EXPECT_EQ(v.model.size(), v.learner.size());
}

TEST_F(VoiceJudgeTest, AChangeOfTempoWorsensTheRhythmOnlyAndTheHintNamesTheWayToGo)
{
    struct Case {
        const char* sound;
        VoiceHint hint;
    };
    // Slowed down, the learner is too slow: faster. Sped up: slower.
    for (const Case& c : {Case{"phrase-slow", VoiceHint::SpeakFaster}, Case{"phrase-fast", VoiceHint::SpeakSlower}}) {
        SCOPED_TRACE(c.sound);
        const VoiceVerdict v = Against(Derived(QString::fromLatin1(c.sound)));
        Print(c.sound, v);
        // Melody and coverage are above their marks, so a rhythm under its Close mark of 0.75 but
        // not under 0.4 is what yields Fair (see VoiceBandTest).
        EXPECT_EQ(v.band, VoiceBand::Fair);
        EXPECT_LT(v.figures.rhythm, 0.75);
        EXPECT_GT(v.figures.melody, 0.9) << "the melody is the model's";
        EXPECT_GT(v.figures.coverage, 0.9);
        EXPECT_EQ(v.hint, c.hint);
    }
}

TEST_F(VoiceJudgeTest, ARaisedVoiceKeepsTheMelodyBecauseEachVoiceIsMeasuredFromItsOwnMedian)
{
    const VoiceVerdict v = Against(Derived(QStringLiteral("phrase-up4")));
    Print("up 4 semitones", v);
    EXPECT_EQ(v.band, VoiceBand::Close);
    EXPECT_GT(v.figures.melody, 0.8);
}

TEST_F(VoiceJudgeTest, AMonotoneIsFarAndTheHintIsAboutIntonation)
{
    const VoiceVerdict v = Against(Derived(QStringLiteral("phrase-flat")));
    Print("monotone", v);
    EXPECT_EQ(v.band, VoiceBand::Far);
    EXPECT_EQ(v.hint, VoiceHint::IntonationFlat);
    // A melody under 0.2 is below the Far mark of 0.4 on its own, while the rhythm stays at the
    // model's.
    EXPECT_LT(v.figures.melody, 0.2);
    EXPECT_GT(v.figures.rhythm, 0.9) << "the timing is the model's";
}

TEST_F(VoiceJudgeTest, AnotherCardsPhraseIsFar)
{
    for (const char* other : {"001/02-phrase", "001/06-phrase", "002/04-phrase", "001/01-phrase2"}) {
        SCOPED_TRACE(other);
        const VoiceVerdict v = Against(CourseSound(QString::fromLatin1(other)));
        Print(other, v);
        // Each of these sounds must land in Far and get some hint other than WellDone.
        EXPECT_EQ(v.band, VoiceBand::Far);
        EXPECT_NE(v.hint, VoiceHint::WellDone);
    }
}

TEST_F(VoiceJudgeTest, ARecordingWithoutVoiceGetsNoScoreAndTheMicrophoneHint)
{
    const DecodedWave model = CourseSound(kModel);
    // One fifth of a second in samples, 3200 at 16000 Hz. The clip takes the third fifth, from 0.4
    // s to 0.6 s of the model.
    const auto fifth = static_cast<std::ptrdiff_t>(model.rate / 5);
    const std::vector<float> clip(model.samples.begin() + fifth * 2, model.samples.begin() + fifth * 3);
    struct Case {
        const char* what;
        std::vector<float> samples;
    };
    // Each case must be unscored: silence, noise at -45 and -15 dB, speech too short to judge, and
    // no samples at all.
    const Case cases[] = {
        {"silence", std::vector<float>(3 * 16000, 0.0f)},
        {"low noise", Noise(3.0, -45)},
        {"loud noise", Noise(3.0, -15)},
        {"0.2 s of the model", clip},
        {"nothing", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const VoiceVerdict v = Against(c.samples);
        EXPECT_FALSE(v.Scored());
        EXPECT_EQ(v.band, VoiceBand::NoVoice);
        EXPECT_EQ(v.hint, VoiceHint::CheckMicrophone);
        EXPECT_EQ(HintMessage(v.hint), texts::VoiceHintCheckMicrophone);
        // An unscored verdict carries no learner frames.
        EXPECT_TRUE(v.learner.empty());
    }
}

TEST_F(VoiceJudgeTest, TheModelPlayedIntoARoomIsStillClose)
{
    // A recording has room before and after the voice, and some hiss: only the speech is compared.
    const DecodedWave wave = CourseSound(kModel);
    // The recording is 0.7 s of -60 dB noise, then the model, then 1.1 s of noise, with hiss added
    // over the whole length.
    std::vector<float> recording = Noise(0.7, -60);
    recording.insert(recording.end(), wave.samples.begin(), wave.samples.end());
    const std::vector<float> tail = Noise(1.1, -60);
    recording.insert(recording.end(), tail.begin(), tail.end());
    // Noise restarts from the same seed on each call. The hiss therefore repeats the lead-in's
    // samples and doubles them there, making the lead-in about 6 dB louder.
    const std::vector<float> hiss = Noise(double(recording.size()) / 16000.0, -60);
    for (std::size_t i = 0; i < recording.size(); ++i)
        recording[i] += hiss[i];
    const VoiceVerdict v = Against(recording);
    Print("in a room", v);
    EXPECT_EQ(v.band, VoiceBand::Close);
    EXPECT_GT(v.figures.rhythm, 0.9);
}

TEST(VoiceBandTest, EveryFigureMustReachItsMarkForCloseAndAnyLowOneMakesFar)
{
    struct Case {
        double melody, rhythm, coverage;
        VoiceBand band;
    };
    // The marks are: Close needs melody ≥ 0.70, rhythm ≥ 0.75 and coverage ≥ 0.80; Far follows any
    // figure under 0.40, 0.40 or 0.50 in turn. The last case is Far even though each figure alone
    // is above its Far mark.
    const Case cases[] = {
        {1.0, 1.0, 1.0, VoiceBand::Close}, {0.70, 0.75, 0.80, VoiceBand::Close}, {0.69, 1.0, 1.0, VoiceBand::Fair},
        {1.0, 0.74, 1.0, VoiceBand::Fair}, {1.0, 1.0, 0.79, VoiceBand::Fair},    {0.39, 1.0, 1.0, VoiceBand::Far},
        {1.0, 0.39, 1.0, VoiceBand::Far},  {1.0, 1.0, 0.49, VoiceBand::Far},     {0.6, 0.6, 0.8, VoiceBand::Far},
    };
    for (const Case& c : cases) {
        VoiceFigures f;
        f.melody = c.melody;
        f.rhythm = c.rhythm;
        f.coverage = c.coverage;
        EXPECT_EQ(VoiceJudge::BandFor(f), c.band) << c.melody << " " << c.rhythm << " " << c.coverage;
    }
}

TEST(VoiceHintTest, TheFigureFurthestFromItsMarkChoosesTheHint)
{
    struct Case {
        double melody, rhythm, coverage, ratio, modelSpread, learnerSpread;
        VoiceHint hint;
    };
    // A low melody is told apart by the spreads: a learner spread of 0.1 against the model's 1.2
    // is flat, 1.5 is different. A low rhythm goes by the length ratio: 0.8 gives SpeakSlower, 1.3
    // SpeakFaster (the slowed copy's hint above), and 1.02 RhythmUneven.
    const Case cases[] = {
        {0.9, 0.9, 0.9, 1.0, 1.2, 1.2, VoiceHint::WellDone},
        {0.1, 0.9, 0.9, 1.0, 1.2, 0.1, VoiceHint::IntonationFlat},
        {0.3, 0.9, 0.9, 1.0, 1.2, 1.5, VoiceHint::IntonationDifferent},
        {0.9, 0.5, 0.9, 0.8, 1.2, 1.2, VoiceHint::SpeakSlower},
        {0.9, 0.5, 0.9, 1.3, 1.2, 1.2, VoiceHint::SpeakFaster},
        {0.9, 0.5, 0.9, 1.02, 1.2, 1.2, VoiceHint::RhythmUneven},
        {0.9, 0.9, 0.4, 1.0, 1.2, 1.2, VoiceHint::PartMissing},
    };
    for (const Case& c : cases) {
        VoiceFigures f;
        f.melody = c.melody;
        f.rhythm = c.rhythm;
        f.coverage = c.coverage;
        f.lengthRatio = c.ratio;
        f.modelSpread = c.modelSpread;
        f.learnerSpread = c.learnerSpread;
        EXPECT_EQ(VoiceJudge::HintFor(f), c.hint) << int(c.hint);
        // The microphone message stays distinct from every hint that the figures choose.
        EXPECT_NE(HintMessage(c.hint), texts::VoiceHintCheckMicrophone);
    }
}

} // namespace
} // namespace vx::test
