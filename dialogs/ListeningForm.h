#pragma once
// The listening player: reads the whole unit aloud in a random order, each item as English text with its
// translation while its recording plays, then a chosen pause. Opened by the listening launcher; a run starts
// as soon as the window is activated.
#include "practice/ListeningRun.h"

#include "audio/SoundSystem.h"

#include <QDialog>
#include <array>
#include <functional>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vx {

class SoundSystem;

struct LessonSession;

class InvertingBar;
class PictureControl;

class ListeningForm : public QDialog {
    Q_OBJECT
public:
    enum class Button { Start, Pause, Stop };

    // Runs the lesson window's playback check unless it has run already in this run of the program (it tests
    // and sets the lesson's flag itself). Empty: no check.
    using PlaybackCheck = std::function<void()>;

    // `session`: the unit whose cards are read aloud; it and `sound` must outlive the player.
    ListeningForm(const LessonSession& session, SoundSystem& sound, QWidget* parent = nullptr,
                  PlaybackCheck ensurePlaybackChecked = {});

    // The window came to the front: starts a run unless sound is gone (then it closes) or a run is going on.
    void Activated();
    // The start button: one run over the whole unit.
    void StartRun();
    bool Running() const { return run_.Running(); }
    const ListeningRun& Run() const { return run_; }
    bool Paused() const;

    // A click from the program, as the learner's would be, and whether the button takes one.
    void Click(Button button);
    bool Enabled(Button button) const;
    // The learner's choice of what is read for each card: 0 the word and both phrases, 1 the word and a
    // phrase, 2 the word only.
    void ChooseItems(int option);
    // What the player shows: the item's English text and its translation, the progress in words and the
    // progress bar's width in pixels, which is FullProgressWidth() at the end of a run.
    QString EnglishText() const;
    QString TranslationText() const;
    QString ProgressText() const;
    int ProgressWidth() const;
    int FullProgressWidth() const;

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void PauseClicked();
    void StopClicked();
    void Present(int card, int item);
    void ShowProgress(int done, int total);
    void SetRunningLook(bool running);
    void EndDialog();
    QPushButton* ButtonOf(Button button) const;

    ListeningRun run_;
    // Sound is off for the run, or the learner chose to go on without it.
    bool SoundGone() const { return sound_.Disabled || sound_.Declined; }

    const LessonSession& session_;
    SoundSystem& sound_;
    PlaybackCheck ensurePlaybackChecked_;
    // The player lost the activation to another program, not to a window of this one: its return is not an
    // activation that reads the unit again.
    bool leftForAnotherProgram_ = false;

    QLabel* heading_ = nullptr;
    QLabel* explanation_ = nullptr;
    QGroupBox* soundFrame_ = nullptr;
    QLabel* englishLine_ = nullptr;
    QLabel* translationLine_ = nullptr;
    QGroupBox* pauseFrame_ = nullptr;
    std::array<QRadioButton*, ListeningRun::kPauseOptions> pauseOptions_{};
    QGroupBox* itemFrame_ = nullptr;
    std::array<QRadioButton*, 3> itemOptions_{};
    PictureControl* picture_ = nullptr;
    QPushButton* startButton_ = nullptr;
    QPushButton* pauseButton_ = nullptr;
    QPushButton* stopButton_ = nullptr;
    QFrame* progressFrame_ = nullptr;
    InvertingBar* progressBar_ = nullptr;
    QLabel* progressText_ = nullptr;
};

} // namespace vx
