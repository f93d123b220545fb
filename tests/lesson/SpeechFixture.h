#pragma once
// A loaded, shown lesson window over fake sound: card sounds move the fake clock by their length, the pauses
// wait on the fake clock, and the 100 ms after opening the recorder is counted instead of slept.
#include "tests/lesson/LessonFixture.h"

#include "audio/SoundSystem.h"
#include "lesson/SpeechControl.h"
#include "support/RegistryStore.h"

#include <QEvent>

namespace vx::test {

// Counts the times a widget was shown and hidden.
class ShowCounter : public QObject {
public:
    explicit ShowCounter(QWidget* w) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            ++shows;
        if (e->type() == QEvent::Hide)
            ++hides;
        return false;
    }
    int shows = 0;
    int hides = 0;
};

class SpeechFixture : public LessonFixture {
protected:
    void SetUp() override
    {
        LessonFixture::SetUp();
        WriteUnit(1);
        ASSERT_TRUE(Load());
        Form().show();
        Form().Parts().Speech().BlockingSleep = [this](std::uint32_t ms) {
            sleeps.push_back(ms);
            fake_.clock.Advance(ms);
        };
        fake_.mci.commands.clear();
    }
    // The window's sound as at the start of a run.
    void ResetRunFlags() { Sound() = SoundSystem{}; }

    // Shows the speaking stage; its first showing runs the recording check, whose commands are forgotten.
    void ShowSpeakingStage()
    {
        Form().Session.Stage = 4;
        Form().Flow().ShowStage();
        fake_.mci.commands.clear();
        fake_.settings.writes = 0;
        fake_.waveOut.played.clear();
    }

    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            Form().Parts().Speech().Tick();
    }

    // The command words sent to the voice device, in order.
    QStringList Words() const
    {
        QStringList words;
        for (const QString& c : fake_.mci.commands)
            words << c.section(QLatin1Char(' '), 0, 0);
        return words;
    }
    static QString W(Short s) { return ShortName(s); }
    static QStringList Recording() { return {W(Short::CloseWord), W(Short::OpenWord), W(Short::RecordWord)}; }
    static QStringList Replay() { return {W(Short::StopWord), W(Short::SeekWord), W(Short::PlayWord)}; }

    SpeechIndicator Visible() const
    {
        LessonForm& f = const_cast<SpeechFixture*>(this)->Form();
        const int shown = f.ToolBar().Item(ToolItem::SpeakingIndicator)->isVisible() +
                          f.ToolBar().Item(ToolItem::RecordingIndicator)->isVisible() +
                          f.ToolBar().Item(ToolItem::ReplayIndicator)->isVisible();
        EXPECT_LE(shown, 1) << "at most one indicator at a time";
        if (f.ToolBar().Item(ToolItem::SpeakingIndicator)->isVisible())
            return SpeechIndicator::Speaking;
        if (f.ToolBar().Item(ToolItem::RecordingIndicator)->isVisible())
            return SpeechIndicator::Recording;
        if (f.ToolBar().Item(ToolItem::ReplayIndicator)->isVisible())
            return SpeechIndicator::Replay;
        return SpeechIndicator::None;
    }

    std::vector<std::uint32_t> sleeps;
};

} // namespace vx::test
