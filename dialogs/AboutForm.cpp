#include "AboutForm.h"

#include "dialogs/BuildInfo.h"
#include "dialogs/DialogLook.h"
#include "support/SystemKit.h"
#include "text/Catalog.h"
#include "widgets/FormKit.h"
#include "widgets/LineWidget.h"
#include "widgets/PictureControl.h"
#include "widgets/Pictures.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace vx {

namespace {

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
    return link;
}

} // namespace

AboutForm::AboutForm(QWidget* parent) : AboutForm(parent, BuiltWebAddress(), BuiltFeedbackAddress()) { }

AboutForm::AboutForm(QWidget* parent, const QString& webAddress, const QString& feedbackAddress)
    : QDialog(parent, FixedDialogFlags()), feedbackAddress_(feedbackAddress)
{
    InitPictures();
    setFont(DialogFont(false));
    // Design size 5790 x 3030 twips with its frame; this is the client area.
    SetFixedClientTwips(this, 5700, 2640);

    auto* bannerFrame = new QFrame(this);
    bannerFrame->setFrameShape(QFrame::Box);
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
    hatched.setBrush(QPalette::Window, QBrush(QColor(0xE4, 0xE4, 0xE4), Qt::BDiagPattern));
    panel->setPalette(hatched);
    SetTwipsGeometry(panel, 36, 1104, 5628, 870);
    ProductName = new QLabel(kAppTitle, this);
    ProductName->setTextFormat(Qt::PlainText); // catalog and course texts are never markup
    QFont nameFont(QStringLiteral("Arial"));
    nameFont.setPointSizeF(18);
    nameFont.setBold(true);
    ProductName->setFont(nameFont);
    QPalette red = ProductName->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    ProductName->setPalette(red);
    SetTwipsGeometry(ProductName, 180, 1140, 2700, 480);
    VersionLabel = new QLabel(this);
    VersionLabel->setTextFormat(Qt::PlainText);
    VersionLabel->setFont(DialogFont());
    VersionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetTwipsGeometry(VersionLabel, 3000, 1230, 2520, 300);
    Subtitle = new QLabel(this);
    Subtitle->setTextFormat(Qt::PlainText);
    QFont subtitleFont = DialogFont();
    subtitleFont.setPointSizeF(9.75);
    Subtitle->setFont(subtitleFont);
    SetTwipsGeometry(Subtitle, 180, 1620, 5340, 300);

    WebCaption = new QLabel(this);
    WebCaption->setTextFormat(Qt::PlainText);
    SetTwipsGeometry(WebCaption, 180, 2070, 1800, 255);
    WebLink = MakeLink(this);
    WebLink->setText(webAddress);
    SetTwipsGeometry(WebLink, 2040, 2070, 3480, 255);
    FeedbackCaption = new QLabel(this);
    FeedbackCaption->setTextFormat(Qt::PlainText);
    SetTwipsGeometry(FeedbackCaption, 180, 2340, 1800, 255);
    FeedbackLink = MakeLink(this);
    SetTwipsGeometry(FeedbackLink, 2040, 2340, 3480, 255);
    // A build without an address shows no row for it rather than a made-up one.
    WebCaption->setVisible(!webAddress.isEmpty());
    WebLink->setVisible(!webAddress.isEmpty());
    FeedbackCaption->setVisible(!feedbackAddress.isEmpty());
    FeedbackLink->setVisible(!feedbackAddress.isEmpty());
    WebLink->installEventFilter(this);
    FeedbackLink->installEventFilter(this);

    auto* closing = new LineWidget(this);
    closing->SetEnds(36, 2610, 5664, 2610);
    closing->SetColour(Qt::gray);

    FitFormToDisplay(this);
    setFixedSize(size());
    setWindowTitle(texts::AboutTitle());
    Subtitle->setText(LabelText(texts::AboutTagline));
    VersionLabel->setText(texts::AboutVersion(BuildVersion()));
    WebCaption->setText(texts::AboutWebLabel());
    FeedbackCaption->setText(texts::AboutFeedbackLabel());
    FeedbackLink->setText(texts::AboutWriteUs());
    setWindowIcon(LessonWindow() ? LessonWindow()->windowIcon() : ProgramIcon());
}

QString AboutForm::BuildVersion()
{
    return QString::fromLatin1(build::kVersion);
}

QString AboutForm::BuiltWebAddress()
{
    return QString::fromUtf8(build::kWebAddress).trimmed();
}

QString AboutForm::BuiltFeedbackAddress()
{
    return QString::fromUtf8(build::kFeedbackAddress).trimmed();
}

bool AboutForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == WebLink) {
            OpenDocument(WebLink->text());
            return true;
        }
        if (watched == FeedbackLink) {
            OpenDocument(feedbackAddress_);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ShowAbout(QWidget* over)
{
    AboutForm form(over);
    PlaceOverLessonWindow(&form);
    form.exec();
}

} // namespace vx
