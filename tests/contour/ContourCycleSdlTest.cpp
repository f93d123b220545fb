// Whole speaking cycles in a real window on SDL's disk driver, at real speed: the card speaks a course phrase,
// the capture file holds a known sound, and after the replay the panel shows the band for that sound. With
// VOXTERA_CONTOUR_SHOTS set to a folder (and a display), each panel is also taken as a screenshot there.
#include "tests/contour/ContourSounds.h"
#include "tests/lesson/SdlSpeechFixture.h"

#include "lesson/ContourPanel.h"
#include "lesson/VoiceFeedback.h"
#include "platform/desktop/DesktopBasics.h"
#include "platform/desktop/SdlAudioServices.h"
#include "tests/common/SdlDiskAudio.h"
#include "voice/ContourOption.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace vx::test {
namespace {

class ContourCycleSdlTest : public SdlSpeechFixture {
protected:
    void SetUp() override
    {
        SdlSpeechFixture::SetUp();
        ContourOption::Set(true);
    }

    // One cycle with `learner` in the capture file; the panel as it was during the pause.
    VoiceVerdict Cycle(const QByteArray& learner, const char* shot)
    {
        LessonForm& f = Form();
        Form().Session.Stage = 4;
        f.Flow().ShowStage();
        for (WordCard& card : Form().Session.Cards)
            card.PhraseSound = CourseSoundImage("001/01-phrase");
        f.State.SpeakWhich = 1;
        WriteCapture(Recorded(learner, 0.3));

        VoiceVerdict seen;
        bool stepped = false;
        QEventLoop loop;
        QTimer watch;
        watch.setInterval(10);
        QElapsedTimer inPause;
        QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
            const CycleState state = f.Parts().Speech().Cycle().State();
            if (!stepped && state == CycleState::Pausing) {
                if (!inPause.isValid())
                    inPause.start();
                // The picture is wanted within 100 ms of the replay's end; give the worker that long.
                if (!f.Parts().Voice().PanelShowing() && inPause.elapsed() < 100)
                    return;
                stepped = true;
                seen = f.Parts().Voice().Panel().Verdict();
                EXPECT_TRUE(f.Parts().Voice().PanelShowing()) << "within 100 ms of the replay's end";
                if (shot && qEnvironmentVariableIsSet("VOXTERA_CONTOUR_SHOTS") &&
                    qEnvironmentVariableIsSet("DISPLAY")) {
                    const QString path =
                        qEnvironmentVariable("VOXTERA_CONTOUR_SHOTS") + QLatin1Char('/') + QString::fromLatin1(shot);
                    const QRect window = f.frameGeometry();
                    const QString crop = QStringLiteral("%1x%2+%3+%4")
                                             .arg(window.width())
                                             .arg(window.height())
                                             .arg(window.x())
                                             .arg(window.y());
                    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                                 QStringLiteral("-crop"), crop, path});
                }
                f.Parts().Speech().StepStarted();
            } else if (stepped && state == CycleState::Idle) {
                loop.quit();
            }
        });
        watch.start();
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        f.Parts().Speech().Speak();
        loop.exec();
        EXPECT_TRUE(stepped) << "the cycle reached its pause";
        EXPECT_FALSE(f.Parts().Voice().PanelShowing()) << "the step cleared the panel";
        return seen;
    }
};

TEST_F(ContourCycleSdlTest, AfterEachReplayThePanelShowsTheBandOfTheSoundInTheCaptureFile)
{
    struct Case {
        const char* what;
        QByteArray learner;
        VoiceBand band;
        const char* shot;
    };
    const Case cases[] = {
        {"the model itself", CourseSoundImage("001/01-phrase"), VoiceBand::Close, "contour-close.png"},
        {"slowed to 0.8", DerivedSoundImage("phrase-slow"), VoiceBand::Fair, "contour-fair.png"},
        {"a monotone", DerivedSoundImage("phrase-flat"), VoiceBand::Far, "contour-far.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const VoiceVerdict v = Cycle(c.learner, c.shot);
        EXPECT_EQ(v.band, c.band);
        std::printf("[ figures  ] %-16s band %d  melody %.2f  rhythm %.2f  coverage %.2f\n", c.what, int(v.band),
                    v.figures.melody, v.figures.rhythm, v.figures.coverage);
    }
}

} // namespace
} // namespace vx::test
