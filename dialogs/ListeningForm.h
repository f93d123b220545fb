#pragma once
// The listening player: reads the whole unit aloud in a random order, each item as English text with its
// translation while its recording plays, then a chosen pause. Opened by the listening launcher; a run starts
// as soon as the window is activated.
#include "practice/ListeningRun.h"

#include <QDialog>
#include <array>
#include <functional>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vx {

class InvertingBar;
class PictureControl;

class ListeningForm : public QDialog {
    Q_OBJECT
public:
    // Runs the lesson window's playback check unless it has run already in this run of the program (it tests
    // and sets the lesson's flag itself). Empty: no check.
    using PlaybackCheck = std::function<void()>;

    explicit ListeningForm(QWidget* parent = nullptr, PlaybackCheck ensurePlaybackChecked = {});

    // The window came to the front: starts a run unless sound is gone (then it closes) or a run is going on.
    void Activated();
    // The start button: one run over the whole unit.
    void StartRun();
    bool Running() const { return run_.Running(); }
    const ListeningRun& Run() const { return run_; }
    bool Paused() const;

    QLabel* Heading = nullptr;
    QLabel* Explanation = nullptr;
    QGroupBox* SoundFrame = nullptr;
    QLabel* EnglishLine = nullptr;
    QLabel* TranslationLine = nullptr;
    QGroupBox* PauseFrame = nullptr;
    std::array<QRadioButton*, ListeningRun::kPauseOptions> PauseOptions{};
    QGroupBox* ItemFrame = nullptr;
    std::array<QRadioButton*, 3> ItemOptions{};
    PictureControl* Picture = nullptr;
    QPushButton* PlayerStartButton = nullptr;
    QPushButton* PlayerPauseButton = nullptr;
    QPushButton* PlayerStopButton = nullptr;
    QFrame* PlayerProgressFrame = nullptr;
    InvertingBar* PlayerProgressBar = nullptr;
    QLabel* PlayerProgressText = nullptr;

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void PauseClicked();
    void StopClicked();
    void Present(int item);
    void ShowProgress(int done, int total);
    void SetRunningLook(bool running);
    void EndDialog();

    ListeningRun run_;
    PlaybackCheck ensurePlaybackChecked_;
    // The player lost the activation to another program, not to a window of this one: its return is not an
    // activation that reads the unit again.
    bool leftForAnotherProgram_ = false;
};

} // namespace vx
