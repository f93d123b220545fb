/*
 * A fixed-size dialog laid out in twips, with a picture, a white framed message panel and two
 * buttons that take no focus. Continue sets the SoundSystem's Declined and WarningsOff flags and
 * turns the dialog into a plain notice: the message changes, Continue hides and Help's caption
 * becomes OK. After that, Help closes the dialog instead of opening the help document, and
 * HelpOrClose tells the two states apart by that caption alone. F1 and Esc act on key release, and
 * ShowSoundErrorForm runs the dialog modally.
 */
#include "SoundErrorForm.h"

#include "audio/SoundSystem.h"
#include "support/Globals.h"
#include "support/SystemKit.h"
#include "text/Catalog.h"
#include "text/FixedNames.h"
#include "widgets/FormKit.h"
#include "widgets/Pictures.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace vx {

namespace {

// Marks the second state: HelpOrClose compares Help's caption with this same string, so the two
// have to stay equal.
const QString kOk = QStringLiteral("OK");

// Catalog texts break lines with a carriage return.
QString LabelText(Message<0> message)
{
    QString text = message();
    // The pair is replaced before any lone carriage return: "A\r\nB" gives "A\nB", whereas the
    // reverse order would give "A\n\nB".
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\r', '\n');
}

} // namespace

SoundErrorForm::SoundErrorForm(SoundSystem& sound, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      sound_(sound)
{
    InitPictures();
    setWindowTitle(texts::SoundErrorTitle());
    // Takes the lesson window's icon when there is one, otherwise the application's.
    setWindowIcon(LessonWindow() ? LessonWindow()->windowIcon() : QApplication::windowIcon());
    // Design size 5880 x 2220 twips with its frame; the client area is what is laid out here.
    setFixedSize(TwipsToPixelsX(5790), TwipsToPixelsY(1830));

    auto* picture = new QLabel(this);
    picture->setTextFormat(Qt::PlainText); // catalog and course texts are never markup
    SetTwipsGeometry(picture, 120, 120, 600, 600);
    picture->setPixmap(RenderPicture(QStringLiteral(":/pictures/sound-error.svg"), picture->size()));
    picture->setAccessibleName(texts::A11ySoundErrorPicture());

    // Made before the message label, so the label, a later sibling, is stacked above it and sits
    // inside its bounds (960..5550 within 840..5670).
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::Box);
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    SetTwipsGeometry(panel, 840, 120, 4830, 1140);

    message_ = new QLabel(this);
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    message_->setText(LabelText(texts::SoundErrorText));
    message_->setAccessibleName(texts::A11ySoundErrorMessage());
    // The accessible description mirrors the text; ContinueWithoutSound updates both for the same
    // reason.
    message_->setAccessibleDescription(message_->text());
    SetTwipsGeometry(message_, 960, 180, 4590, 1020);

    // Picture-like buttons: they take no focus, so every key reaches the form.
    continue_ = new QPushButton(texts::SoundErrorContinue(), this);
    SetTwipsGeometry(continue_, 840, 1380, 3000, 375);
    help_ = new QPushButton(texts::SoundErrorHelp(), this);
    SetTwipsGeometry(help_, 4230, 1380, 1440, 375);
    // With no focus and autoDefault off, no button becomes the default, so Enter presses neither
    // button.
    for (QPushButton* button : {continue_, help_}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
        SetHandCursor(button);
    }
    connect(continue_, &QPushButton::clicked, this, &SoundErrorForm::ContinueWithoutSound);
    connect(help_, &QPushButton::clicked, this, &SoundErrorForm::HelpOrClose);

    CentreOverLessonWindow(this);
    SnapButtons(this);
}

QString SoundErrorForm::ShownText() const
{
    return message_->text();
}

QString SoundErrorForm::Caption(Button button) const
{
    return ButtonOf(button)->text();
}

bool SoundErrorForm::Showing(Button button) const
{
    return ButtonOf(button)->isVisible();
}

void SoundErrorForm::Click(Button button)
{
    ButtonOf(button)->click();
}

void SoundErrorForm::ContinueWithoutSound()
{
    // Declined records the choice, and WarningsOff makes Speak return after a failed sound without
    // showing any diagnosis.
    sound_.Declined = true;
    sound_.WarningsOff = true;
    message_->setText(LabelText(texts::ContinueWithoutSound));
    message_->setAccessibleDescription(message_->text());
    continue_->hide();
    help_->setText(kOk);
}

void SoundErrorForm::HelpOrClose()
{
    // Second state, after Continue: the OK caption closes the dialog with accept.
    if (help_->text() == kOk) {
        accept();
        return;
    }
    // First state: the help document opens and the dialog stays up.
    OpenDocument(ProgramFolder() + FixedName(Fixed::SoundHelpDocument));
}

void SoundErrorForm::keyPressEvent(QKeyEvent* event)
{
    // Esc closes on release, not here.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F1) {
        // Swallowing the press stops QDialog from rejecting on the Esc press, which leaves the
        // action to the release.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SoundErrorForm::keyReleaseEvent(QKeyEvent* event)
{
    // Auto-repeat releases go to the base class, so holding F1 does not open the help again and
    // again.
    if (event->isAutoRepeat()) {
        QDialog::keyReleaseEvent(event);
        return;
    }
    if (event->key() == Qt::Key_F1) {
        HelpOrClose();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        // Closing with Esc leaves the sound flags as they were, so they stay unset unless Continue
        // was clicked first.
        reject();
        return;
    }
    QDialog::keyReleaseEvent(event);
}

void ShowSoundErrorForm(SoundSystem& sound)
{
    // Built on the stack; exec blocks until the dialog closes. The parent is null when there is no
    // lesson window.
    SoundErrorForm form(sound, LessonWindow());
    form.exec();
}

} // namespace vx
