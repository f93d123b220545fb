#include "ListeningForm.h"

#include "audio/SoundSystem.h"
#include "course/CardKind.h"
#include "course/CardText.h"
#include "dialogs/DialogLook.h"
#include "dialogs/InvertingBar.h"
#include "platform/EventPump.h"
#include "platform/Platform.h"
#include "practice/LessonSession.h"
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

// A group of options is one stop of the Tab chain, on its checked option; the arrows move within the group.
// Qt narrows the chain so only after an option has had the focus, and does not follow a check by the program.
template <std::size_t N> void TabStopOnChecked(const std::array<QRadioButton*, N>& options)
{
    const auto follow = [options] {
        for (QRadioButton* option : options)
            option->setFocusPolicy(option->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    };
    for (QRadioButton* option : options)
        QObject::connect(option, &QRadioButton::toggled, option, follow);
    follow();
}

} // namespace

ListeningForm::ListeningForm(const LessonSession& session, SoundSystem& sound, QWidget* parent,
                             PlaybackCheck ensurePlaybackChecked)
    : QDialog(parent, FixedDialogFlags()),
      session_(session),
      sound_(sound),
      ensurePlaybackChecked_(std::move(ensurePlaybackChecked))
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
    SetTwipsTop(progressText_, std::round(TwipsTop(progressText_) / tpy) * tpy);
    const QRect frame = progressFrame_->geometry();
    progressBar_->setGeometry(frame.left() + 1, frame.top() + 1, 0, frame.height() - 1);

    // The picture, the bar and the two lines are named by what they are; the lines are described by what
    // they show. Named before the texts: the last catalog text read keys the generator the card order
    // draws from, and that stays as it was.
    picture_->setAccessibleName(texts::A11yListeningPicture());
    progressBar_->setAccessibleName(texts::A11yListeningProgress());
    englishLine_->setAccessibleName(texts::A11yListeningEnglish());
    translationLine_->setAccessibleName(texts::A11yListeningTranslation());
    setWindowTitle(texts::ListeningTitle());
    heading_->setText(LabelText(texts::ListeningHeading));
    explanation_->setText(LabelText(texts::ListeningIntro));
    soundFrame_->setTitle(texts::ListeningNow());
    pauseFrame_->setTitle(texts::ListeningPauseLabel());
    itemFrame_->setTitle(texts::ListeningWhatLabel());
    for (std::size_t i = 0; i < itemOptions_.size(); ++i)
        itemOptions_[i]->setText(kItemTexts[i]());
    startButton_->setText(texts::ListeningStart());
    pauseButton_->setText(texts::ListeningPause());
    stopButton_->setText(texts::ListeningStop());
    SnapButtons(this);
}

void ListeningForm::BuildControls()
{
    auto* headingFrame = new QFrame(this);
    headingFrame->setFrameShape(QFrame::Box);
    SetTwipsGeometry(headingFrame, 60, 60, 6600, 840);
    heading_ = new QLabel(this);
    heading_->setTextFormat(Qt::PlainText);
    heading_->setAlignment(Qt::AlignCenter);
    SetTwipsGeometry(heading_, 120, 105, 6480, 255);
    explanation_ = new QLabel(this);
    explanation_->setTextFormat(Qt::PlainText);
    explanation_->setFont(DialogFont(false));
    explanation_->setAlignment(Qt::AlignCenter);
    explanation_->setWordWrap(true);
    SetTwipsGeometry(explanation_, 120, 375, 6480, 480);

    soundFrame_ = new QGroupBox(this);
    SetTwipsGeometry(soundFrame_, 60, 960, 6600, 1200);
    englishLine_ = MakeLine(soundFrame_);
    SetTwipsGeometry(englishLine_, 15, 330, 6570, 330);
    translationLine_ = MakeLine(soundFrame_);
    translationLine_->setFont(DialogFont(false));
    SetTwipsGeometry(translationLine_, 15, 750, 6570, 330);

    pauseFrame_ = new QGroupBox(this);
    SetTwipsGeometry(pauseFrame_, 60, 2250, 4260, 690);
    for (std::size_t i = 0; i < pauseOptions_.size(); ++i) {
        QRadioButton*& option = pauseOptions_[i];
        option = new QRadioButton(kPauseCaptions[i], pauseFrame_);
        SetTwipsGeometry(option, 120 + 585 * static_cast<double>(i), 330, 585, 285);
        connect(option, &QRadioButton::clicked, this,
                [this, i] { run_.PauseSeconds = ListeningRun::PauseForOption(static_cast<int>(i)); });
    }
    pauseOptions_[kPauseDesignOption]->setChecked(true);

    itemFrame_ = new QGroupBox(this);
    SetTwipsGeometry(itemFrame_, 60, 3030, 2700, 1290);
    for (std::size_t i = 0; i < itemOptions_.size(); ++i) {
        QRadioButton*& option = itemOptions_[i];
        option = new QRadioButton(itemFrame_);
        SetTwipsGeometry(option, 120, 300 + 315 * static_cast<double>(i), 2520, 285);
        connect(option, &QRadioButton::clicked, this,
                [this, i] { run_.LastItem = ListeningRun::LastItemForOption(static_cast<int>(i)); });
    }
    itemOptions_[0]->setChecked(true);
    TabStopOnChecked(pauseOptions_);
    TabStopOnChecked(itemOptions_);

    // The decorated panel with the listening picture, the progress display under it.
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setLineWidth(2);
    SetTwipsGeometry(panel, 2850, 3090, 1470, 1230);
    picture_ = new PictureControl(this);
    picture_->SetPicture(QStringLiteral(":/pictures/listen.svg"));
    SetTwipsGeometry(picture_, 3255, 3180, 660, 630);
    progressFrame_ = new QFrame(this);
    progressFrame_->setFrameShape(QFrame::Box);
    progressFrame_->setAutoFillBackground(true);
    QPalette frame = progressFrame_->palette();
    frame.setColor(QPalette::Window, Qt::white);
    frame.setColor(QPalette::WindowText, Qt::gray);
    progressFrame_->setPalette(frame);
    SetTwipsGeometry(progressFrame_, 2955, 3930, 1260, 240);
    progressText_ = new QLabel(this);
    progressText_->setTextFormat(Qt::PlainText);
    progressText_->setAlignment(Qt::AlignCenter);
    SetTwipsGeometry(progressText_, 2955, 3945, 1260, 210);
    progressBar_ = new InvertingBar(this);
    progressBar_->SetFill(kBarFill);
    progressBar_->raise();

    startButton_ = new QPushButton(this);
    pauseButton_ = new QPushButton(this);
    stopButton_ = new QPushButton(this);
    double top = 2355;
    for (QPushButton* button : {startButton_, pauseButton_, stopButton_}) {
        SetTwipsGeometry(button, 4455, top, 2145, 300);
        top += 420;
        // No default: Enter reads nothing by accident; a focused button takes Space.
        button->setAutoDefault(false);
    }
    // The left column from the top, then the buttons beside it; the pause group, first, has the focus on opening.
    setTabOrder(pauseOptions_.back(), itemOptions_.front());
    setTabOrder(itemOptions_.back(), startButton_);
    setTabOrder(startButton_, pauseButton_);
    setTabOrder(pauseButton_, stopButton_);
    pauseButton_->setEnabled(false);
    stopButton_->setEnabled(false);
    SetHandCursor(startButton_);
    connect(startButton_, &QPushButton::clicked, this, &ListeningForm::StartRun);
    connect(pauseButton_, &QPushButton::clicked, this, &ListeningForm::PauseClicked);
    connect(stopButton_, &QPushButton::clicked, this, &ListeningForm::StopClicked);
}

bool ListeningForm::Paused() const
{
    return FaceColour(pauseButton_) == kPausedFace;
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
    itemOptions_[0]->setChecked(true);
    SetFaceColour(pauseButton_, QColor());
    pauseButton_->setEnabled(false);
    StartRun();
}

void ListeningForm::StartRun()
{
    if (run_.Running())
        return;
    if (ensurePlaybackChecked_)
        ensurePlaybackChecked_();
    if (sound_.Disabled) {
        hide();
        ShowMessage(texts::ListeningRefused, kStyleExclamation);
        EndDialog();
        return;
    }

    // A review fills only its first cards: the empty ones after them have nothing to read.
    int cards = ListeningRun::kCards;
    while (cards > 0 && session_.Cards[static_cast<std::size_t>(cards - 1)].Word.trimmed().isEmpty())
        --cards;
    std::vector<std::int16_t> order(static_cast<std::size_t>(cards));
    RandomOrder(order);

    progressBar_->resize(0, progressBar_->height());
    progressText_->setText(texts::ListeningPercent(0));
    progressText_->repaint();
    SetRunningLook(true);

    ListeningRun::Hooks hooks;
    hooks.present = [this](int card, int item) { Present(card, item); };
    hooks.progress = [this](int done, int total) { ShowProgress(done, total); };
    hooks.waitStep = [] {
        Wait(ListeningRun::kStepSeconds);
        platform::Platform().events->ProcessPending();
    };
    hooks.soundGone = [this] { return SoundGone(); };
    run_.Run(order, hooks);

    SetRunningLook(false);
    // Closed during the run, or sound given up: the player does not stay.
    if (!isVisible() || SoundGone())
        EndDialog();
}

void ListeningForm::Present(int card, int item)
{
    const auto k = static_cast<std::size_t>(item);
    const WordCard& shown = session_.Cards[static_cast<std::size_t>(card)];
    translationLine_->setText(CardText(shown, kTranslationKinds[k], session_.TranslationIndex));
    translationLine_->setAccessibleDescription(translationLine_->text());
    translationLine_->repaint();
    englishLine_->setText(CardText(shown, kEnglishKinds[k], session_.TranslationIndex));
    englishLine_->setAccessibleDescription(englishLine_->text());
    englishLine_->repaint();
    sound_.Speak(CardSound(shown, item));
}

void ListeningForm::ShowProgress(int done, int total)
{
    progressText_->setText(texts::ListeningPercent(ListeningRun::Percent(done, total)));
    progressBar_->setAccessibleDescription(progressText_->text());
    const int room = progressFrame_->width() - 1;
    const int width = total > 0 ? static_cast<int>(static_cast<long long>(room) * done / total) : 0;
    progressBar_->resize(std::max(0, width), progressBar_->height());
}

void ListeningForm::SetRunningLook(bool running)
{
    // The buttons of the new state are on before the others go off, so that the focus on a button going off
    // moves to them: from start to pause when a run begins, back to start when it ends.
    if (running) {
        pauseButton_->setEnabled(true);
        stopButton_->setEnabled(true);
        startButton_->setEnabled(false);
    } else {
        startButton_->setEnabled(true);
        if (pauseButton_->hasFocus() || stopButton_->hasFocus())
            startButton_->setFocus();
        pauseButton_->setEnabled(false);
        stopButton_->setEnabled(false);
    }
    SetFaceColour(startButton_, running ? kRunningFace : QColor());
    startButton_->repaint();
    if (running) {
        SetHandCursor(pauseButton_);
        SetHandCursor(stopButton_);
        return;
    }
    SetHandCursor(startButton_);
    SetFaceColour(pauseButton_, QColor());
    pauseButton_->repaint();
    run_.Paused = false;
    ClearCustomCursor(pauseButton_);
    ClearCustomCursor(stopButton_);
}

void ListeningForm::PauseClicked()
{
    const bool pause = !Paused();
    SetFaceColour(pauseButton_, pause ? kPausedFace : QColor());
    run_.Paused = pause;
}

void ListeningForm::StopClicked()
{
    run_.StopPressed = true;
    progressBar_->resize(0, progressBar_->height());
    progressText_->setText(texts::ListeningStopped());
}

QPushButton* ListeningForm::ButtonOf(Button button) const
{
    switch (button) {
    case Button::Start: return startButton_;
    case Button::Pause: return pauseButton_;
    case Button::Stop: break;
    }
    return stopButton_;
}

void ListeningForm::Click(Button button)
{
    ButtonOf(button)->click();
}

bool ListeningForm::Enabled(Button button) const
{
    return ButtonOf(button)->isEnabled();
}

void ListeningForm::ChooseItems(int option)
{
    itemOptions_.at(static_cast<std::size_t>(option))->click();
}

QString ListeningForm::EnglishText() const
{
    return englishLine_->text();
}

QString ListeningForm::TranslationText() const
{
    return translationLine_->text();
}

QString ListeningForm::ProgressText() const
{
    return progressText_->text();
}

int ListeningForm::ProgressWidth() const
{
    return progressBar_->width();
}

int ListeningForm::FullProgressWidth() const
{
    return progressFrame_->width() - 1;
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
