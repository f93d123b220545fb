#pragma once
// The dialog shown when card sounds will not play and no decoder of the course's sound format is installed:
// the learner can go on without sound or read the help on setting sound up.
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace vx {

class SoundSystem;

class SoundErrorForm : public QDialog {
    Q_OBJECT
public:
    enum class Button { Continue, Help };

    // `sound` learns the learner's choice to go on without sound.
    explicit SoundErrorForm(SoundSystem& sound, QWidget* parent = nullptr);

    // What the dialog shows: its message, a button's caption and whether the button is shown.
    QString ShownText() const;
    QString Caption(Button button) const;
    bool Showing(Button button) const;
    // A click from the program, as the learner's would be.
    void Click(Button button);

protected:
    // The form sees keys before its controls: F1 and Esc act when released.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void ContinueWithoutSound();
    void HelpOrClose();
    QPushButton* ButtonOf(Button button) const { return button == Button::Continue ? continue_ : help_; }

    SoundSystem& sound_;
    QLabel* message_ = nullptr;
    QPushButton* continue_ = nullptr;
    QPushButton* help_ = nullptr;
};

// Shows the dialog modally over the lesson window.
void ShowSoundErrorForm(SoundSystem& sound);

} // namespace vx
