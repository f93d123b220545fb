/*
 * Builds the About box as a fixed-size dialog laid out in twips. It has a framed picture band, a
 * hatched panel carrying the product name, version and tagline, and two rows of caption and link.
 * The links are plain labels made to act like buttons: the dialog filters their events, opening
 * the address on a left-button release or on Return, Enter or Space. It draws a focus frame only
 * when the keyboard moved the focus. The web link opens the text it shows, while the feedback link
 * shows a catalog phrase and opens the stored feedback address instead.
 */
#include "AboutForm.h"

#include "dialogs/BuildInfo.h"
#include "dialogs/DialogLook.h"
#include "support/SystemKit.h"
#include "text/Catalog.h"
#include "widgets/FormKit.h"
#include "widgets/LineWidget.h"
#include "widgets/PictureControl.h"
#include "widgets/Pictures.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace vx {

namespace {

// The sunken panel frame draws its edges with the Light and Dark roles. Setting both to the text
// colour shows a plain box, and setting both to the window colour blends it into the background,
// so the frame keeps its width either way.
void ShowFocusBox(QLabel* link, bool focused)
{
    QPalette palette = link->palette();
    const QColor edge = focused ? palette.color(QPalette::WindowText) : palette.color(QPalette::Window);
    palette.setColor(QPalette::Light, edge);
    palette.setColor(QPalette::Dark, edge);
    link->setPalette(palette);
}

// The caller sets the text and geometry and must install the dialog's event filter, since a label
// opens nothing by itself.
QLabel* MakeLink(QWidget* parent)
{
    auto* link = new QLabel(parent);
    QFont font = DialogFont(false);
    font.setUnderline(true);
    link->setFont(font);
    QPalette blue = link->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    link->setPalette(blue);
    SetHandCursor(link);
    // Reached with Tab and opened with Enter or Space like a button. Its frame is always there, in the
    // background colour unless it shows the focus, so the text does not move when the focus comes.
    link->setFocusPolicy(Qt::TabFocus);
    link->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    link->setIndent(0);
    ShowFocusBox(link, false);
    return link;
}

// Auto-repeated presses are ignored, so holding a key down opens the address once rather than once
// per repeat.
bool OpensLink(const QKeyEvent& key)
{
    return !key.isAutoRepeat() &&
           (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Space);
}

} // namespace

// Both addresses come from the build settings, trimmed, so a blank setting hides its row.
AboutForm::AboutForm(QWidget* parent) : AboutForm(parent, BuiltWebAddress(), BuiltFeedbackAddress()) { }

// The feedback address is kept because its link shows a catalog phrase rather than the address
// itself.
AboutForm::AboutForm(QWidget* parent, const QString& webAddress, const QString& feedbackAddress)
    : QDialog(parent, FixedDialogFlags()), feedbackAddress_(feedbackAddress)
{
    InitPictures();
    setFont(DialogFont(false));
    // Design size 5790 x 3030 twips with its frame; this is the client area.
    SetFixedClientTwips(this, 5700, 2640);

    auto* bannerFrame = new QFrame(this);
    bannerFrame->setFrameShape(QFrame::Box);
    // The band sits 15 twips inside this box on every side (51 = 36 + 15, 5598 = 5628 - 30, 978 =
    // 1008 - 30), so the box line stays visible around the picture.
    SetTwipsGeometry(bannerFrame, 36, 36, 5628, 1008);
    auto* band = new PictureControl(this);
    band->SetStretch(true);
    band->SetPicture(QStringLiteral(":/pictures/strip.svg"));
    SetTwipsGeometry(band, 51, 51, 5598, 978);
    auto* emblem = new PictureControl(this);
    emblem->SetPicture(QStringLiteral(":/pictures/splash.svg"));
    SetTwipsGeometry(emblem, 180, 90, 900, 900);

    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAutoFillBackground(true);
    QPalette hatched = panel->palette();
    // With autoFillBackground the panel paints its Window brush, here a light grey diagonal hatch,
    // behind the name, version and tagline laid over it.
    hatched.setBrush(QPalette::Window, QBrush(QColor(0xE4, 0xE4, 0xE4), Qt::BDiagPattern));
    panel->setPalette(hatched);
    SetTwipsGeometry(panel, 36, 1104, 5628, 870);
    productName_ = new QLabel(kAppTitle, this);
    productName_->setTextFormat(Qt::PlainText); // catalog and course texts are never markup
    QFont nameFont(QStringLiteral("Arial"));
    nameFont.setPointSizeF(18);
    nameFont.setBold(true);
    productName_->setFont(nameFont);
    QPalette red = productName_->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    productName_->setPalette(red);
    SetTwipsGeometry(productName_, 180, 1140, 2700, 480);
    versionLabel_ = new QLabel(this);
    versionLabel_->setTextFormat(Qt::PlainText);
    versionLabel_->setFont(DialogFont());
    versionLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetTwipsGeometry(versionLabel_, 3000, 1230, 2520, 300);
    subtitle_ = new QLabel(this);
    subtitle_->setTextFormat(Qt::PlainText);
    QFont subtitleFont = DialogFont();
    subtitleFont.setPointSizeF(9.75);
    subtitle_->setFont(subtitleFont);
    SetTwipsGeometry(subtitle_, 180, 1620, 5340, 300);

    webCaption_ = new QLabel(this);
    webCaption_->setTextFormat(Qt::PlainText);
    SetTwipsGeometry(webCaption_, 180, 2070, 1800, 255);
    webLink_ = MakeLink(this);
    // The web link shows its address as given; the feedback link gets a catalog phrase further
    // down.
    webLink_->setText(webAddress);
    SetTwipsGeometry(webLink_, 2040, 2070, 3480, 255);
    feedbackCaption_ = new QLabel(this);
    feedbackCaption_->setTextFormat(Qt::PlainText);
    SetTwipsGeometry(feedbackCaption_, 180, 2340, 1800, 255);
    feedbackLink_ = MakeLink(this);
    SetTwipsGeometry(feedbackLink_, 2040, 2340, 3480, 255);
    // A build without an address shows no row for it rather than a made-up one.
    webCaption_->setVisible(!webAddress.isEmpty());
    webLink_->setVisible(!webAddress.isEmpty());
    feedbackCaption_->setVisible(!feedbackAddress.isEmpty());
    feedbackLink_->setVisible(!feedbackAddress.isEmpty());
    // Without these filters a click or key on a link would do nothing; eventFilter turns both into
    // Open.
    webLink_->installEventFilter(this);
    feedbackLink_->installEventFilter(this);
    // The links are the box's only controls; a hidden one drops out of the chain by itself.
    setTabOrder(webLink_, feedbackLink_);

    auto* closing = new LineWidget(this);
    // A grey rule across the box, at 2610 twips, 30 above the bottom of the 2640-twip client area.
    closing->SetEnds(36, 2610, 5664, 2610);
    closing->SetColour(Qt::gray);

    FitFormToDisplay(this);
    // Whatever size fitting to the display leaves becomes the fixed size.
    setFixedSize(size());
    // The pictures have no text of their own; the labels and links are read as their texts.
    band->setAccessibleName(texts::A11yAboutBanner());
    emblem->setAccessibleName(texts::A11yAboutEmblem());
    setWindowTitle(texts::AboutTitle());
    subtitle_->setText(LabelText(texts::AboutTagline));
    versionLabel_->setText(texts::AboutVersion(BuildVersion()));
    webCaption_->setText(texts::AboutWebLabel());
    feedbackCaption_->setText(texts::AboutFeedbackLabel());
    feedbackLink_->setText(texts::AboutWriteUs());
    // The icon follows the lesson window when one exists, otherwise the program's own.
    setWindowIcon(LessonWindow() ? LessonWindow()->windowIcon() : ProgramIcon());
}

QString AboutForm::BuildVersion()
{
    return QString::fromLatin1(build::kVersion);
}

QString AboutForm::BuiltWebAddress()
{
    // Read as UTF-8 and trimmed, so a setting of only spaces counts as empty and its row is
    // hidden.
    return QString::fromUtf8(build::kWebAddress).trimmed();
}

QString AboutForm::BuiltFeedbackAddress()
{
    return QString::fromUtf8(build::kFeedbackAddress).trimmed();
}

QString AboutForm::VersionText() const
{
    return versionLabel_->text();
}

QLabel* AboutForm::LinkLabel(Link link) const
{
    return link == Link::Web ? webLink_ : feedbackLink_;
}

QString AboutForm::LinkText(Link link) const
{
    return LinkLabel(link)->text();
}

bool AboutForm::ShowsRow(Link link) const
{
    const QLabel* caption = link == Link::Web ? webCaption_ : feedbackCaption_;
    return caption->isVisible() || LinkLabel(link)->isVisible();
}

// Sends a press and a release one pixel inside the label, so the click takes the learner's path
// through eventFilter, where the release opens the link. The release reports no button held, as a
// real one would.
void AboutForm::ClickLink(Link link)
{
    QLabel* label = LinkLabel(link);
    const QPointF inside(1, 1);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, inside, label->mapToGlobal(inside), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(label, &click);
    }
}

void AboutForm::Open(Link link)
{
    // The web link opens its own text, which is the address it was given; the feedback link opens
    // the stored address, since its label shows a phrase.
    OpenDocument(link == Link::Web ? webLink_->text() : feedbackAddress_);
}

bool AboutForm::eventFilter(QObject* watched, QEvent* event)
{
    // Only the two links are handled here; events of anything else go straight to the base.
    if (watched != webLink_ && watched != feedbackLink_)
        return QDialog::eventFilter(watched, event);
    const Link link = watched == webLink_ ? Link::Web : Link::Feedback;
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            break;
        Open(link);
        // Returning true stops the label from handling the event as well; a release of any other
        // button falls through to the base.
        return true;
    case QEvent::KeyPress:
        if (!OpensLink(*static_cast<QKeyEvent*>(event)))
            break;
        // Other keys, and auto-repeats, fall through unhandled.
        Open(link);
        return true;
    // As the style does for buttons: the focus is shown once the keyboard has moved it.
    case QEvent::FocusIn: ShowFocusBox(LinkLabel(link), testAttribute(Qt::WA_KeyboardFocusChange)); break;
    // Losing the focus always hides the frame, however the focus came.
    case QEvent::FocusOut: ShowFocusBox(LinkLabel(link), false); break;
    default: break;
    }
    return QDialog::eventFilter(watched, event);
}

void ShowAbout(QWidget* over)
{
    // The form lives on the stack and is destroyed when the modal exec returns.
    AboutForm form(over);
    PlaceOverLessonWindow(&form);
    form.exec();
}

} // namespace vx
