#pragma once
// The dialog shown when card sounds will not play and no decoder of the course's sound format is installed:
// the learner can go on without sound or read the help on setting sound up.
#include <QDialog>

class QLabel;
class QPushButton;

namespace vx {

class SoundErrorForm : public QDialog {
    Q_OBJECT
public:
    explicit SoundErrorForm(QWidget* parent = nullptr);

    QLabel* MessageLabel() const { return message_; }
    QPushButton* ContinueButton() const { return continue_; }
    QPushButton* HelpButton() const { return help_; }

protected:
    // The form sees keys before its controls: F1 and Esc act when released.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void ContinueWithoutSound();
    void HelpOrClose();

    QLabel* message_ = nullptr;
    QPushButton* continue_ = nullptr;
    QPushButton* help_ = nullptr;
};

// Shows the dialog modally over the lesson window.
void ShowSoundErrorForm();

} // namespace vx
