/*
 * Shows a fixed-size dialog that introduces the listening player and starts it. A check box
 * mirrors one stage options flag and writes it back on each click. Start either refuses while
 * sound is off or declined, or hides the launcher, runs a ListeningForm modally under the
 * launcher's parent, and accepts once the player has closed. ShowListeningLauncher opens the
 * launcher from the listening button. OfferListeningAtUnitEnd opens it only when that flag is set.
 */
#include "ListeningLauncherForm.h"

#include "audio/SoundSystem.h"
#include "dialogs/DialogLook.h"
#include "platform/EventPump.h"
#include "platform/Platform.h"
#include "support/Globals.h"
#include "support/StageOptions.h"
#include "text/Catalog.h"
#include "widgets/FormKit.h"
#include "widgets/PictureControl.h"
#include "widgets/Pictures.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace vx {

namespace {

constexpr BoxStyle kStyleExclamation = box::Exclamation;
// The stage options flag behind the offer check box, tested again by OfferListeningAtUnitEnd.
constexpr int kOfferFlag = 6;

// No options count as the offer being off, so the unit end then never brings the launcher up.
bool OfferOn(const StageOptions* options)
{
    return options && options->FlagOn(kOfferFlag);
}

} // namespace

ListeningLauncherForm::ListeningLauncherForm(const LessonSession& session, StageOptions* options, SoundSystem& sound,
                                             QWidget* parent, ListeningForm::PlaybackCheck ensurePlaybackChecked)
    : QDialog(parent, FixedDialogFlags()),
      session_(session),
      options_(options),
      sound_(sound),
      ensurePlaybackChecked_(std::move(ensurePlaybackChecked))
{
    InitPictures();
    setFont(DialogFont());
    // Design size 6540 x 2895 twips with its frame; this is the client area.
    SetFixedClientTwips(this, 6450, 2505);

    // Every child is placed in twips before FitFormToDisplay, which then scales the whole form.
    picture_ = new PictureControl(this);
    picture_->SetStretch(true);
    SetTwipsGeometry(picture_, 120, 120, 735, 675);
    mainText_ = new QLabel(this);
    mainText_->setTextFormat(Qt::PlainText); // catalog and course texts are never markup
    mainText_->setFont(DialogFont(false));
    mainText_->setWordWrap(true);
    mainText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetTwipsGeometry(mainText_, 1020, 120, 5280, 1590);
    secondText_ = new QLabel(this);
    secondText_->setTextFormat(Qt::PlainText);
    secondText_->setWordWrap(true);
    SetTwipsGeometry(secondText_, 420, 1590, 5880, 390);
    offerCheck_ = new QCheckBox(this);
    SetTwipsGeometry(offerCheck_, 120, 2040, 3240, 330);
    cancelButton_ = new QPushButton(this);
    SetTwipsGeometry(cancelButton_, 3480, 2040, 1350, 375);
    startButton_ = new QPushButton(this);
    SetTwipsGeometry(startButton_, 4950, 2040, 1350, 375);
    // Enter presses the start button, or the button that has the focus; Esc rejects the dialog, as the cancel
    // button does.
    startButton_->setDefault(true);
    setTabOrder(offerCheck_, cancelButton_);
    setTabOrder(cancelButton_, startButton_);
    // The start button has the focus on opening, so Space and Enter both start the player.
    startButton_->setFocus();
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(startButton_, &QPushButton::clicked, this, &ListeningLauncherForm::Start);
    connect(offerCheck_, &QCheckBox::clicked, this, &ListeningLauncherForm::OfferClicked);

    // Set through setChecked, which does not emit clicked, so loading the flag never writes it
    // back.
    offerCheck_->setChecked(OfferOn(options_));
    FitFormToDisplay(this);
    setFixedSize(size());
    // ShowListeningLauncher places the launcher again with PlaceOverLessonWindow after
    // construction.
    CentreOverLessonWindow(this);
    picture_->SetPicture(QStringLiteral(":/pictures/listen.svg"));
    setWindowIcon(LessonWindow() ? LessonWindow()->windowIcon() : ProgramIcon());
    picture_->setAccessibleName(texts::A11yLauncherPicture());
    setWindowTitle(texts::LauncherTitle());
    mainText_->setText(LabelText(texts::LauncherText));
    secondText_->setText(LabelText(texts::LauncherHint));
    offerCheck_->setText(texts::LauncherOffer());
    cancelButton_->setText(texts::Cancel());
    startButton_->setText(texts::LauncherListen());
    SetHandCursor(cancelButton_);
    SetHandCursor(startButton_);
    SnapButtons(this);
}

void ListeningLauncherForm::ClickStart()
{
    // click() emits clicked, so this goes through Start exactly as the learner's click does.
    startButton_->click();
}

void ListeningLauncherForm::ClickOffer()
{
    // Emits clicked, so OfferClicked stores the new state just as it would for the learner.
    offerCheck_->click();
}

void ListeningLauncherForm::OfferClicked()
{
    // Without options the box still toggles, but nothing is stored.
    if (!options_)
        return;
    if (offerCheck_->isChecked())
        options_->SetFlag(kOfferFlag);
    else
        options_->ClearFlag(kOfferFlag);
}

void ListeningLauncherForm::Start()
{
    // The same condition as the player's SoundGone, checked here so the player is never built in
    // vain.
    if (sound_.Disabled || sound_.Declined) {
        hide();
        ShowMessage(texts::ListeningRefused, kStyleExclamation);
        // Rejected: the launcher's exec returns without the player having opened.
        reject();
        return;
    }
    hide();
    repaint();
    // Pending events are handled so the hidden launcher is gone from the screen before the
    // player's modal loop starts.
    platform::Platform().events->ProcessPending();
    {
        // The player's parent is the launcher's parent, not the hidden launcher. The block ends
        // the player before the launcher accepts.
        ListeningForm player(session_, sound_, parentWidget(), ensurePlaybackChecked_);
        CentreOverLessonWindow(&player);
        player.exec();
    }
    // Reached only after the player's exec has returned, whatever the reason it closed.
    accept();
}

void ShowListeningLauncher(QWidget* over, const LessonSession& session, StageOptions* options, SoundSystem& sound,
                           const ListeningForm::PlaybackCheck& ensurePlaybackChecked)
{
    ListeningLauncherForm launcher(session, options, sound, over, ensurePlaybackChecked);
    PlaceOverLessonWindow(&launcher);
    launcher.exec();
}

bool OfferListeningAtUnitEnd(QWidget* over, const LessonSession& session, StageOptions* options, SoundSystem& sound,
                             const ListeningForm::PlaybackCheck& ensurePlaybackChecked)
{
    // With the flag clear or no options, nothing is shown and the caller learns that from false.
    if (!OfferOn(options))
        return false;
    ShowListeningLauncher(over, session, options, sound, ensurePlaybackChecked);
    return true;
}

} // namespace vx
