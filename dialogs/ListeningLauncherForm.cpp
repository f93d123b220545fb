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
constexpr int kOfferFlag = 6;

bool OfferOn()
{
    return TheStageOptions && TheStageOptions->FlagOn(kOfferFlag);
}

} // namespace

ListeningLauncherForm::ListeningLauncherForm(QWidget* parent, ListeningForm::PlaybackCheck ensurePlaybackChecked)
    : QDialog(parent, FixedDialogFlags()), ensurePlaybackChecked_(std::move(ensurePlaybackChecked))
{
    InitPictures();
    setFont(DialogFont());
    // Design size 6540 x 2895 twips with its frame; this is the client area.
    SetFixedClientTwips(this, 6450, 2505);

    Picture = new PictureControl(this);
    Picture->SetStretch(true);
    SetTwipsGeometry(Picture, 120, 120, 735, 675);
    MainText = new QLabel(this);
    MainText->setTextFormat(Qt::PlainText); // catalog and course texts are never markup
    MainText->setFont(DialogFont(false));
    MainText->setWordWrap(true);
    MainText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetTwipsGeometry(MainText, 1020, 120, 5280, 1590);
    SecondText = new QLabel(this);
    SecondText->setTextFormat(Qt::PlainText);
    SecondText->setWordWrap(true);
    SetTwipsGeometry(SecondText, 420, 1590, 5880, 390);
    OfferCheck = new QCheckBox(this);
    SetTwipsGeometry(OfferCheck, 120, 2040, 3240, 330);
    LauncherCancelButton = new QPushButton(this);
    SetTwipsGeometry(LauncherCancelButton, 3480, 2040, 1350, 375);
    LauncherStartButton = new QPushButton(this);
    SetTwipsGeometry(LauncherStartButton, 4950, 2040, 1350, 375);
    for (QPushButton* button : {LauncherCancelButton, LauncherStartButton}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
    }
    // Enter presses the start button; Esc rejects the dialog, as the cancel button does.
    LauncherStartButton->setDefault(true);
    connect(LauncherCancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(LauncherStartButton, &QPushButton::clicked, this, &ListeningLauncherForm::Start);
    connect(OfferCheck, &QCheckBox::clicked, this, &ListeningLauncherForm::OfferClicked);

    OfferCheck->setChecked(OfferOn());
    FitFormToDisplay(this);
    setFixedSize(size());
    CentreOverLessonWindow(this);
    Picture->SetPicture(QStringLiteral(":/pictures/listen.svg"));
    setWindowIcon(LessonWindow() ? LessonWindow()->windowIcon() : ProgramIcon());
    setWindowTitle(texts::LauncherTitle());
    MainText->setText(LabelText(texts::LauncherText));
    SecondText->setText(LabelText(texts::LauncherHint));
    OfferCheck->setText(texts::LauncherOffer());
    LauncherCancelButton->setText(texts::Cancel());
    LauncherStartButton->setText(texts::LauncherListen());
    SetHandCursor(LauncherCancelButton);
    SetHandCursor(LauncherStartButton);
    SnapButtons(this);
}

void ListeningLauncherForm::OfferClicked()
{
    if (!TheStageOptions)
        return;
    if (OfferCheck->isChecked())
        TheStageOptions->SetFlag(kOfferFlag);
    else
        TheStageOptions->ClearFlag(kOfferFlag);
}

void ListeningLauncherForm::Start()
{
    if (SoundDisabled || SoundDeclined) {
        hide();
        ShowMessage(texts::ListeningRefused, kStyleExclamation);
        reject();
        return;
    }
    hide();
    repaint();
    platform::Platform().events->ProcessPending();
    {
        ListeningForm player(parentWidget(), ensurePlaybackChecked_);
        CentreOverLessonWindow(&player);
        player.exec();
    }
    accept();
}

void ShowListeningLauncher(QWidget* over, const ListeningForm::PlaybackCheck& ensurePlaybackChecked)
{
    ListeningLauncherForm launcher(over, ensurePlaybackChecked);
    PlaceOverLessonWindow(&launcher);
    launcher.exec();
}

bool OfferListeningAtUnitEnd(QWidget* over, const ListeningForm::PlaybackCheck& ensurePlaybackChecked)
{
    if (!OfferOn())
        return false;
    ShowListeningLauncher(over, ensurePlaybackChecked);
    return true;
}

} // namespace vx
