#include "ListeningForm.h"

#include "audio/SoundSystem.h"
#include "course/CardKind.h"
#include "course/CardText.h"
#include "dialogs/DialogLook.h"
#include "dialogs/InvertingBar.h"
#include "platform/EventPump.h"
#include "platform/Platform.h"
#include "support/ByteKit.h"
#include "text/Catalog.h"
#include "widgets/FormKit.h"
#include "widgets/PictureControl.h"
#include "widgets/Pictures.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace vx {

namespace {

constexpr Message<0> kItemTexts[] = {texts::ListeningThreeItems, texts::ListeningTwoItems, texts::ListeningOneItem};
constexpr BoxStyle kStyleExclamation = box::Exclamation;

const std::array<QString, ListeningRun::kPauseOptions> kPauseCaptions{
    QStringLiteral("0"),   QStringLiteral("0.5"), QStringLiteral("1.0"), QStringLiteral("2.0"),
    QStringLiteral("3.0"), QStringLiteral("5.0"), QStringLiteral("8.0")};
constexpr int kPauseDesignOption = 2; // "1.0"

const QColor kPausedFace = WindowsColour(0x80FFFF);
const QColor kRunningFace = WindowsColour(0x00FF00);
const QColor kBarFill = WindowsColour(0x00C0C0);

// The items of a card: English text, its translation.
constexpr std::array<CardKind, 3> kEnglishKinds{CardKind::Word, CardKind::Phrase, CardKind::Phrase2};
constexpr std::array<CardKind, 3> kTranslationKinds{CardKind::Translation, CardKind::PhraseTranslation,
                                                    CardKind::Phrase2Translation};

bool SoundGone()
{
    return SoundDisabled || SoundDeclined;
}

QLabel* MakeLine(QWidget* parent)
{
    auto* line = new QLabel(parent);
    line->setTextFormat(Qt::PlainText); // catalog and course texts are never markup
    line->setAlignment(Qt::AlignCenter);
    line->setFrameShape(QFrame::Box);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, Qt::white);
    line->setPalette(palette);
    return line;
}

} // namespace

ListeningForm::ListeningForm(QWidget* parent, PlaybackCheck ensurePlaybackChecked)
    : QDialog(parent, FixedDialogFlags()), ensurePlaybackChecked_(std::move(ensurePlaybackChecked))
{
    InitPictures();
    setFont(DialogFont());
    // The lesson window's icon (the program icon when there is none).
    setWindowIcon(LessonWindow() ? LessonWindow()->windowIcon() : ProgramIcon());
    // Design size 6810 x 4815 twips with its frame; this is the client area.
    SetFixedClientTwips(this, 6720, 4425);
    BuildControls();
    FitFormToDisplay(this);
    setFixedSize(size());

    // The progress text on a whole pixel, the bar inside the frame's border, empty.
    const double tpy = TwipsPerPixelY();
    SetTwipsTop(PlayerProgressText, std::round(TwipsTop(PlayerProgressText) / tpy) * tpy);
    const QRect frame = PlayerProgressFrame->geometry();
    PlayerProgressBar->setGeometry(frame.left() + 1, frame.top() + 1, 0, frame.height() - 1);

    setWindowTitle(texts::ListeningTitle());
    Heading->setText(LabelText(texts::ListeningHeading));
    Explanation->setText(LabelText(texts::ListeningIntro));
    SoundFrame->setTitle(texts::ListeningNow());
    PauseFrame->setTitle(texts::ListeningPauseLabel());
    ItemFrame->setTitle(texts::ListeningWhatLabel());
    for (std::size_t i = 0; i < ItemOptions.size(); ++i)
        ItemOptions[i]->setText(kItemTexts[i]());
    PlayerStartButton->setText(texts::ListeningStart());
    PlayerPauseButton->setText(texts::ListeningPause());
    PlayerStopButton->setText(texts::ListeningStop());
    SnapButtons(this);
}

void ListeningForm::BuildControls()
{
    auto* headingFrame = new QFrame(this);
    headingFrame->setFrameShape(QFrame::Box);
    SetTwipsGeometry(headingFrame, 60, 60, 6600, 840);
    Heading = new QLabel(this);
    Heading->setTextFormat(Qt::PlainText);
    Heading->setAlignment(Qt::AlignCenter);
    SetTwipsGeometry(Heading, 120, 105, 6480, 255);
    Explanation = new QLabel(this);
    Explanation->setTextFormat(Qt::PlainText);
    Explanation->setFont(DialogFont(false));
    Explanation->setAlignment(Qt::AlignCenter);
    Explanation->setWordWrap(true);
    SetTwipsGeometry(Explanation, 120, 375, 6480, 480);

    SoundFrame = new QGroupBox(this);
    SetTwipsGeometry(SoundFrame, 60, 960, 6600, 1200);
    EnglishLine = MakeLine(SoundFrame);
    SetTwipsGeometry(EnglishLine, 15, 330, 6570, 330);
    TranslationLine = MakeLine(SoundFrame);
    TranslationLine->setFont(DialogFont(false));
    SetTwipsGeometry(TranslationLine, 15, 750, 6570, 330);

    PauseFrame = new QGroupBox(this);
    SetTwipsGeometry(PauseFrame, 60, 2250, 4260, 690);
    for (std::size_t i = 0; i < PauseOptions.size(); ++i) {
        QRadioButton*& option = PauseOptions[i];
        option = new QRadioButton(kPauseCaptions[i], PauseFrame);
        SetTwipsGeometry(option, 120 + 585 * static_cast<double>(i), 330, 585, 285);
        option->setFocusPolicy(Qt::NoFocus);
        connect(option, &QRadioButton::clicked, this,
                [this, i] { run_.PauseSeconds = ListeningRun::PauseForOption(static_cast<int>(i)); });
    }
    PauseOptions[kPauseDesignOption]->setChecked(true);

    ItemFrame = new QGroupBox(this);
    SetTwipsGeometry(ItemFrame, 60, 3030, 2700, 1290);
    for (std::size_t i = 0; i < ItemOptions.size(); ++i) {
        QRadioButton*& option = ItemOptions[i];
        option = new QRadioButton(ItemFrame);
        SetTwipsGeometry(option, 120, 300 + 315 * static_cast<double>(i), 2520, 285);
        option->setFocusPolicy(Qt::NoFocus);
        connect(option, &QRadioButton::clicked, this,
                [this, i] { run_.LastItem = ListeningRun::LastItemForOption(static_cast<int>(i)); });
    }
    ItemOptions[0]->setChecked(true);

    // The decorated panel with the listening picture, the progress display under it.
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setLineWidth(2);
    SetTwipsGeometry(panel, 2850, 3090, 1470, 1230);
    Picture = new PictureControl(this);
    Picture->SetPicture(QStringLiteral(":/pictures/listen.svg"));
    SetTwipsGeometry(Picture, 3255, 3180, 660, 630);
    PlayerProgressFrame = new QFrame(this);
    PlayerProgressFrame->setFrameShape(QFrame::Box);
    PlayerProgressFrame->setAutoFillBackground(true);
    QPalette frame = PlayerProgressFrame->palette();
    frame.setColor(QPalette::Window, Qt::white);
    frame.setColor(QPalette::WindowText, Qt::gray);
    PlayerProgressFrame->setPalette(frame);
    SetTwipsGeometry(PlayerProgressFrame, 2955, 3930, 1260, 240);
    PlayerProgressText = new QLabel(this);
    PlayerProgressText->setTextFormat(Qt::PlainText);
    PlayerProgressText->setAlignment(Qt::AlignCenter);
    SetTwipsGeometry(PlayerProgressText, 2955, 3945, 1260, 210);
    PlayerProgressBar = new InvertingBar(this);
    PlayerProgressBar->SetFill(kBarFill);
    PlayerProgressBar->raise();

    PlayerStartButton = new QPushButton(this);
    PlayerPauseButton = new QPushButton(this);
    PlayerStopButton = new QPushButton(this);
    double top = 2355;
    for (QPushButton* button : {PlayerStartButton, PlayerPauseButton, PlayerStopButton}) {
        SetTwipsGeometry(button, 4455, top, 2145, 300);
        top += 420;
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
    }
    PlayerPauseButton->setEnabled(false);
    PlayerStopButton->setEnabled(false);
    SetHandCursor(PlayerStartButton);
    connect(PlayerStartButton, &QPushButton::clicked, this, &ListeningForm::StartRun);
    connect(PlayerPauseButton, &QPushButton::clicked, this, &ListeningForm::PauseClicked);
    connect(PlayerStopButton, &QPushButton::clicked, this, &ListeningForm::StopClicked);
}

bool ListeningForm::Paused() const
{
    return FaceColour(PlayerPauseButton) == kPausedFace;
}

void ListeningForm::Activated()
{
    // A window of the program that closes over the player (a sound diagnosis) activates it again: that must
    // not start a second run inside the first.
    if (run_.Running())
        return;
    if (SoundGone()) {
        EndDialog();
        return;
    }
    repaint();
    run_.Reset();
    ItemOptions[0]->setChecked(true);
    SetFaceColour(PlayerPauseButton, QColor());
    PlayerPauseButton->setEnabled(false);
    StartRun();
}

void ListeningForm::StartRun()
{
    if (run_.Running())
        return;
    if (ensurePlaybackChecked_)
        ensurePlaybackChecked_();
    if (SoundDisabled) {
        hide();
        ShowMessage(texts::ListeningRefused, kStyleExclamation);
        EndDialog();
        return;
    }

    std::vector<std::int16_t> order(ListeningRun::kCards);
    RandomOrder(order);

    PlayerProgressBar->resize(0, PlayerProgressBar->height());
    PlayerProgressText->setText(texts::ListeningPercent(0));
    PlayerProgressText->repaint();
    SetRunningLook(true);

    ListeningRun::Hooks hooks;
    hooks.present = [this](int item) { Present(item); };
    hooks.progress = [this](int done, int total) { ShowProgress(done, total); };
    hooks.waitStep = [] {
        Wait(ListeningRun::kStepSeconds);
        platform::Platform().events->ProcessPending();
    };
    hooks.soundGone = &SoundGone;
    run_.Run(order, hooks);

    SetRunningLook(false);
    // Closed during the run, or sound given up: the player does not stay.
    if (!isVisible() || SoundGone())
        EndDialog();
}

void ListeningForm::Present(int item)
{
    const auto k = static_cast<std::size_t>(item);
    TranslationLine->setText(CardText(kTranslationKinds[k]));
    TranslationLine->repaint();
    EnglishLine->setText(CardText(kEnglishKinds[k]));
    EnglishLine->repaint();
    SpeakCard(item);
}

void ListeningForm::ShowProgress(int done, int total)
{
    PlayerProgressText->setText(texts::ListeningPercent(ListeningRun::Percent(done, total)));
    const int room = PlayerProgressFrame->width() - 1;
    const int width = total > 0 ? static_cast<int>(static_cast<long long>(room) * done / total) : 0;
    PlayerProgressBar->resize(std::max(0, width), PlayerProgressBar->height());
}

void ListeningForm::SetRunningLook(bool running)
{
    PlayerStartButton->setEnabled(!running);
    SetFaceColour(PlayerStartButton, running ? kRunningFace : QColor());
    PlayerStartButton->repaint();
    PlayerPauseButton->setEnabled(running);
    PlayerStopButton->setEnabled(running);
    if (running) {
        SetHandCursor(PlayerPauseButton);
        SetHandCursor(PlayerStopButton);
        return;
    }
    SetHandCursor(PlayerStartButton);
    SetFaceColour(PlayerPauseButton, QColor());
    PlayerPauseButton->repaint();
    run_.Paused = false;
    ClearCustomCursor(PlayerPauseButton);
    ClearCustomCursor(PlayerStopButton);
}

void ListeningForm::PauseClicked()
{
    const bool pause = !Paused();
    SetFaceColour(PlayerPauseButton, pause ? kPausedFace : QColor());
    run_.Paused = pause;
}

void ListeningForm::StopClicked()
{
    run_.StopPressed = true;
    PlayerProgressBar->resize(0, PlayerProgressBar->height());
    PlayerProgressText->setText(texts::ListeningStopped());
}

void ListeningForm::EndDialog()
{
    done(QDialog::Rejected);
}

void ListeningForm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (!isActiveWindow()) {
        // By now the application knows the window that took over; none when it was another program's.
        leftForAnotherProgram_ = QApplication::activeWindow() == nullptr;
        return;
    }
    const bool back = leftForAnotherProgram_;
    leftForAnotherProgram_ = false;
    if (isVisible() && !back)
        Activated();
}

void ListeningForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ListeningForm::closeEvent(QCloseEvent* event)
{
    StopCue();
    run_.StopPressed = true;
    QDialog::closeEvent(event);
}

} // namespace vx
