#include "app/SplashForm.h"

#include "app/SharedObjects.h"
#include "course/UnitPrefetch.h"
#include "lesson/SharedUnits.h"
#include "platform/EventPump.h"
#include "platform/Platform.h"
#include "text/Catalog.h"
#include "widgets/FormKit.h"
#include "widgets/PictureControl.h"

#include <QLabel>
#include <QPainter>

namespace vx {

namespace {
constexpr qint64 kStatusRepaintMs = 40;

QLabel* MakeLabel(QWidget* parent, const QString& face, double points, bool bold, const QColor& colour,
                  Qt::Alignment alignment)
{
    auto* label = new QLabel(parent);
    QFont font(face);
    font.setPointSizeF(points);
    font.setBold(bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setAlignment(alignment);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setTextFormat(Qt::PlainText);
    return label;
}
} // namespace

SplashForm::SplashForm() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("SplashForm"));
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    setWindowTitle(kAppTitle);
    setCursor(Qt::WaitCursor);

    picture_ = new PictureControl(this);
    picture_->SetStretch(true);
    picture_->SetPicture(QStringLiteral(":/pictures/splash.svg"));
    const QColor darkGrey(0x40, 0x40, 0x40);
    shadow_ = MakeLabel(this, QStringLiteral("Arial"), 24, true, darkGrey, Qt::AlignLeft | Qt::AlignVCenter);
    name_ = MakeLabel(this, QStringLiteral("Arial"), 24, true, QColor(0xFF, 0, 0), Qt::AlignLeft | Qt::AlignVCenter);
    title_ = MakeLabel(this, QStringLiteral("MS Sans Serif"), 8.25, true, QColor(0, 0, 0x80),
                       Qt::AlignRight | Qt::AlignVCenter);
    status_ =
        MakeLabel(this, QStringLiteral("MS Sans Serif"), 8.25, false, Qt::black, Qt::AlignLeft | Qt::AlignVCenter);
    shadow_->setText(QStringLiteral("Voxtera"));
    name_->setText(QStringLiteral("Voxtera"));

    // Design layout in twips; the shadow lies 45 twips right and 30 down, under the name.
    SetTwipsGeometry(this, 0, 0, kWidthTwips, kHeightTwips);
    SetTwipsGeometry(picture_, 180, 240, 1080, 1080);
    SetTwipsGeometry(title_, 1440, 120, 3600, 300);
    SetTwipsGeometry(name_, 1560, 480, 3300, 630);
    SetTwipsGeometry(shadow_, 1560 + 45, 480 + 30, 3300, 630);
    SetTwipsGeometry(status_, 1440, 1200, 3600, 270);
    shadow_->lower();
    name_->raise();
}

void SplashForm::Load()
{
    FitFormToDisplay(this);
    setCursor(Qt::WaitCursor);
    title_->setText(texts::SplashTitle());
    ShowStatus(texts::SplashStarting());
    // Centred on the screen.
    QRectF t = TwipsGeometry(this);
    t.moveLeft((ScreenWidthTwips() - t.width()) / 2);
    t.moveTop((ScreenHeightTwips() - t.height()) / 2);
    SetTwipsGeometry(this, t);
}

void SplashForm::ShowAndSetUp()
{
    Load();
    show();
    raise();
    activateWindow();
    if (auto* events = platform::Platform().events)
        events->ProcessPending();
    // Runs here, not when the splash first gets the focus: another program may hold the focus, and the start
    // must not depend on it.
    SetUp();
}

void SplashForm::SetUp()
{
    ShowStatus(texts::StatusSettings());
    CreateFileStoreAndOptions();
    ShowStatus(texts::StatusCodec());
    CreateCodec();
    // The unit the lesson window will show (the first, when the saved one is gone) is loaded meanwhile.
    const int saved = SavedUnitNumber();
    const RunServices services = SharedServices();
    const UnitLibrary units = SharedUnits(services);
    const int unit = units.Exists(saved) ? saved : 1;
    services.prefetch->Start(unit, units.FileName(unit));
    active_ = true;
}

void SplashForm::ShowStatus(const QString& text)
{
    status_->setText(text);
    // Loading a unit reports each of its sections with no event processing in between. Every repaint
    // waits for the display server to take the previous picture, so a repaint for each would hold up the
    // start; one every kStatusRepaintMs looks the same. A text not repainted here is painted with the
    // next events (setText asked for it).
    if (!statusRepainted_.isValid() || statusRepainted_.elapsed() >= kStatusRepaintMs) {
        status_->repaint();
        statusRepainted_.start();
    }
}

QString SplashForm::StatusText() const
{
    return status_->text();
}

QString SplashForm::TitleText() const
{
    return title_->text();
}

void SplashForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace vx
