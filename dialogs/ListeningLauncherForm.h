#pragma once
// The listening launcher: introduces the listening player, offers it at the end of every unit, and starts it.
#include "dialogs/ListeningForm.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace vx {

class StageOptions;

class PictureControl;

class ListeningLauncherForm : public QDialog {
    Q_OBJECT
public:
    // `session`: the unit the player reads; it must outlive the launcher.
    // `options` keep the offer at the unit's end (none: the box starts clear and keeps nothing).
    ListeningLauncherForm(const LessonSession& session, StageOptions* options, SoundSystem& sound,
                          QWidget* parent = nullptr, ListeningForm::PlaybackCheck ensurePlaybackChecked = {});

    // Refuses while sound is off or declined (ListeningRefused); otherwise hides itself, runs the player modally
    // over the lesson window and closes when the player has closed.
    void Start();
    // Clicks from the program, as the learner's would be: the start button, the offer's check box.
    void ClickStart();
    void ClickOffer();

private:
    void OfferClicked();

    const LessonSession& session_;
    StageOptions* options_;
    SoundSystem& sound_;
    ListeningForm::PlaybackCheck ensurePlaybackChecked_;
    PictureControl* picture_ = nullptr;
    QLabel* mainText_ = nullptr;
    QLabel* secondText_ = nullptr;
    QCheckBox* offerCheck_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* startButton_ = nullptr;
};

// The listening button: the launcher, placed over `over` (the lesson window), modal.
void ShowListeningLauncher(QWidget* over, const LessonSession& session, StageOptions* options, SoundSystem& sound,
                           const ListeningForm::PlaybackCheck& ensurePlaybackChecked);
// The end of a unit: the launcher as above when the stage options offer it (flag 6). True when it came up.
bool OfferListeningAtUnitEnd(QWidget* over, const LessonSession& session, StageOptions* options, SoundSystem& sound,
                             const ListeningForm::PlaybackCheck& ensurePlaybackChecked);

} // namespace vx
