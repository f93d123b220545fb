/*
 * Lays out forms in twips, 1440 to the inch, over Qt's pixels, using the screen's logical DPI read
 * on each call. A widget's exact twips rectangle is kept in dynamic properties along with the
 * pixel rectangle it produced. Reading it back then returns the same twips instead of a rounded
 * conversion, until something else moves the widget. ScaleForm builds on this to enlarge a form
 * with its controls and fonts. The rest places dialogs over the lesson window and fits label text,
 * and holds the form icon, measuring font and lesson window in function-local statics, set by
 * their setters or filled on first read.
 */
#include "widgets/FormKit.h"

#include "platform/Platform.h"
#include "platform/ScreenMetrics.h"
#include "support/ByteKit.h"
#include "text/Catalog.h"
#include "widgets/LineWidget.h"
#include "widgets/Pictures.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QSvgRenderer>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace vx {

namespace {

// Holds the twips rectangle last applied; kTwipsPixelsProperty holds the pixel rectangle that
// produced it, which TwipsGeometry compares to spot a move made by other means.
constexpr char kTwipsProperty[] = "vxTwips";
constexpr char kTwipsPixelsProperty[] = "vxTwipsPx";
// Marks a cursor set through SetCustomCursor. kNoScaleProperty keeps a widget and everything
// inside it out of ScaleForm, and kContainerProperty makes ScaleForm descend into a widget it
// would otherwise skip.
constexpr char kCustomCursorProperty[] = "vxCustomCursor";
constexpr char kNoScaleProperty[] = "vxNoScale";
constexpr char kContainerProperty[] = "vxContainer";

// An inch is 1440 twips, so 96 dpi gives 15 twips a pixel and 120 dpi gives 12; a DPI of zero or
// less counts as 96.
double TwipsPerPixel(int dpi)
{
    return 1440.0 / (dpi > 0 ? dpi : 96);
}

double RoundHalfUpToWhole(double value)
{
    return RoundHalfUp(value);
}

// Where a widget is in pixels: a window by its outer frame on the screen, a control within its parent.
QRect PixelRect(const QWidget* widget)
{
    return widget->isWindow() ? widget->frameGeometry() : widget->geometry();
}

// For a window the rectangle is the outer frame: with a 16 × 39 frame, an 800 × 600 rectangle
// leaves a client of 784 × 561, never below zero.
void ApplyPixelRect(QWidget* widget, const QRect& rect)
{
    if (!widget->isWindow()) {
        widget->setGeometry(rect);
        return;
    }
    // The frame keeps its size: the client area takes what is left of the outer size.
    const QSize frame = widget->frameGeometry().size() - widget->geometry().size();
    widget->move(rect.topLeft());
    widget->resize(std::max(0, rect.width() - frame.width()), std::max(0, rect.height() - frame.height()));
}

std::optional<QIcon>& FormIconSlot()
{
    static std::optional<QIcon> icon;
    return icon;
}

std::optional<QFont>& MeasuringFontSlot()
{
    static std::optional<QFont> font;
    return font;
}

// A QPointer, so LessonWindow returns null once the window is destroyed.
QPointer<QWidget>& LessonWindowSlot()
{
    static QPointer<QWidget> window;
    return window;
}

// ScaleForm leaves the geometry of such widgets to the layout and scales only their font.
bool IsInLayout(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    return parent && parent->layout() && parent->layout()->indexOf(const_cast<QWidget*>(widget)) >= 0;
}

// Plain containers hold controls of their own; the inner widgets of composite controls (a combo box's list,
// a scroll area's viewport) belong to those controls and are not scaled one by one.
bool IsContainer(const QWidget* widget)
{
    const QMetaObject* meta = widget->metaObject();
    return meta == &QWidget::staticMetaObject || meta == &QFrame::staticMetaObject ||
           qobject_cast<const QGroupBox*>(widget) || widget->property(kContainerProperty).toBool();
}

// A control's state before scaling; the QPointer lets ScaleForm skip a control destroyed in the
// meantime.
struct ControlBefore {
    QPointer<QWidget> widget;
    QRectF twips;
    double pointSize;
    bool inLayout;
};

// Parents come before their children in the list. Windows and widgets marked kNoScaleProperty are
// left out with all they hold, and only containers are descended into.
void CollectControls(QWidget* parent, std::vector<ControlBefore>& controls)
{
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isWindow() || widget->property(kNoScaleProperty).toBool())
            continue;
        controls.push_back({widget, TwipsGeometry(widget), widget->font().pointSizeF(), IsInLayout(widget)});
        if (IsContainer(widget))
            CollectControls(widget, controls);
    }
}

// Rounds down to a whole number of pixels: 100 twips at 15 a pixel is 6 pixels, or 90 twips. Both
// operands are rounded to whole numbers first, so a fractional twips-per-pixel is rounded too.
double SnapToPixels(double twips, double twipsPerPixel)
{
    return static_cast<double>(IntegerDivide(twips, twipsPerPixel)) * twipsPerPixel;
}

// Draws a 32 × 32 pointer, from the resource picture when it loads. The hot spot (5, 0) is the top
// of the raised finger, whose rectangle is centred on x = 5.
QCursor MakeHandCursor()
{
    QPixmap image(32, 32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QSvgRenderer svg(QStringLiteral(":/pictures/hand-cursor.svg"));
    if (svg.isValid()) {
        svg.render(&painter, QRectF(0, 0, 32, 32));
    } else {
        // Without the picture, draw the hand: a raised index finger over a fist, white with a black outline.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::white);
        QPainterPath hand;
        hand.addRoundedRect(QRectF(2.5, 0.5, 5, 18), 2.5, 2.5);
        hand.addRoundedRect(QRectF(2.5, 11, 18, 16), 3, 3);
        hand.addRect(QRectF(7.5, 26, 10, 4.5));
        painter.drawPath(hand.simplified());
    }
    painter.end();
    return QCursor(image, 5, 0);
}

} // namespace

// The screen is read on every call, so a change of DPI takes effect at once; without a screen 96
// dpi is assumed.
double TwipsPerPixelX()
{
    auto* screen = platform::Platform().screen;
    return TwipsPerPixel(screen ? screen->LogicalDpiX() : 96);
}

double TwipsPerPixelY()
{
    auto* screen = platform::Platform().screen;
    return TwipsPerPixel(screen ? screen->LogicalDpiY() : 96);
}

// Rounds to the nearest pixel, halves away from zero: 1000 twips at 15 a pixel is 66.7, so 67.
int TwipsToPixelsX(double twips)
{
    return static_cast<int>(std::lround(twips / TwipsPerPixelX()));
}

int TwipsToPixelsY(double twips)
{
    return static_cast<int>(std::lround(twips / TwipsPerPixelY()));
}

double PixelsToTwipsX(int pixels)
{
    return pixels * TwipsPerPixelX();
}

double PixelsToTwipsY(int pixels)
{
    return pixels * TwipsPerPixelY();
}

// Zero when there is no screen.
double ScreenWidthTwips()
{
    auto* screen = platform::Platform().screen;
    return PixelsToTwipsX(screen ? screen->WidthPixels() : 0);
}

double ScreenHeightTwips()
{
    auto* screen = platform::Platform().screen;
    return PixelsToTwipsY(screen ? screen->HeightPixels() : 0);
}

// A width of 1000 twips applied at 15 a pixel becomes 67 pixels, which would convert back to 1005.
// While the pixel rectangle is unchanged, the kept 1000 is returned instead.
QRectF TwipsGeometry(const QWidget* widget)
{
    const QRect pixels = PixelRect(widget);
    const QVariant kept = widget->property(kTwipsProperty);
    if (kept.isValid() && widget->property(kTwipsPixelsProperty).toRect() == pixels)
        return kept.toRectF();
    return {PixelsToTwipsX(pixels.x()), PixelsToTwipsY(pixels.y()), PixelsToTwipsX(pixels.width()),
            PixelsToTwipsY(pixels.height())};
}

// Widths and heights below zero become zero pixels; the twips are kept only when the widget took
// the pixel rectangle exactly.
void SetTwipsGeometry(QWidget* widget, const QRectF& twips)
{
    const QRect wanted(TwipsToPixelsX(twips.x()), TwipsToPixelsY(twips.y()), std::max(0, TwipsToPixelsX(twips.width())),
                       std::max(0, TwipsToPixelsY(twips.height())));
    ApplyPixelRect(widget, wanted);
    const QRect applied = PixelRect(widget);
    if (applied == wanted) {
        widget->setProperty(kTwipsProperty, twips);
        widget->setProperty(kTwipsPixelsProperty, applied);
    } else {
        // A minimum or maximum size won: the pixels are the truth now.
        widget->setProperty(kTwipsProperty, QVariant());
        widget->setProperty(kTwipsPixelsProperty, QVariant());
    }
}

void SetTwipsGeometry(QWidget* widget, double left, double top, double width, double height)
{
    SetTwipsGeometry(widget, QRectF(left, top, width, height));
}

double TwipsLeft(const QWidget* widget)
{
    return TwipsGeometry(widget).x();
}
double TwipsTop(const QWidget* widget)
{
    return TwipsGeometry(widget).y();
}
double TwipsWidth(const QWidget* widget)
{
    return TwipsGeometry(widget).width();
}
double TwipsHeight(const QWidget* widget)
{
    return TwipsGeometry(widget).height();
}

// Each setter changes one value of the current twips rectangle, kept or converted, and reapplies
// the whole rectangle. Moving the left edge keeps the width, and setting the width keeps the left
// edge.
void SetTwipsLeft(QWidget* widget, double left)
{
    QRectF t = TwipsGeometry(widget);
    t.moveLeft(left);
    SetTwipsGeometry(widget, t);
}

void SetTwipsTop(QWidget* widget, double top)
{
    QRectF t = TwipsGeometry(widget);
    t.moveTop(top);
    SetTwipsGeometry(widget, t);
}

void SetTwipsWidth(QWidget* widget, double width)
{
    QRectF t = TwipsGeometry(widget);
    t.setWidth(width);
    SetTwipsGeometry(widget, t);
}

void SetTwipsHeight(QWidget* widget, double height)
{
    QRectF t = TwipsGeometry(widget);
    t.setHeight(height);
    SetTwipsGeometry(widget, t);
}

// Division truncates toward zero: 7.5 over 2 becomes 8 / 2 = 4, and -7 over 2 gives -3; a divisor
// that rounds to zero gives 0.
long long IntegerDivide(double dividend, double divisor)
{
    // Whole-number operands as the system's integer conversion gives them (halves to even).
    const long long a = std::llrint(dividend);
    const long long b = std::llrint(divisor);
    return b == 0 ? 0 : a / b;
}

void SetLessonWindow(QWidget* window)
{
    LessonWindowSlot() = window;
}

QWidget* LessonWindow()
{
    return LessonWindowSlot().data();
}

namespace {

// The display's logical pixels per inch / 96 on one axis; 1 when either axis is unreadable.
double DpiScale(bool horizontal)
{
    auto* screen = platform::Platform().screen;
    const int x = screen ? screen->LogicalDpiX() : 0;
    const int y = screen ? screen->LogicalDpiY() : 0;
    if (x <= 0 || y <= 0)
        return 1.0;
    return (horizontal ? x : y) / 96.0;
}

} // namespace

double DpiScaleX()
{
    return DpiScale(true);
}

double DpiScaleY()
{
    return DpiScale(false);
}

// Only ever enlarges: below 96 dpi the form grows by 96 over the DPI, so 72 dpi gives a factor of
// 1.33 on that axis. At 96 dpi or more nothing changes.
void FitFormToDisplay(QWidget* form)
{
    const double sx = DpiScaleX();
    const double sy = DpiScaleY();
    const double fx = sx < 1 ? 1 / sx : 1;
    const double fy = sy < 1 ? 1 / sy : 1;
    if (fx > 1 || fy > 1)
        ScaleForm(form, fx, fy);
}

// The outer size grows by the larger ratio on both axes, but the controls follow the client size
// actually reached, dx and dy, so a size limit or the window frame carries through to them. A
// client of 400 × 300 that becomes 600 × 420 gives dx 1.5, dy 1.4, and an 8-point font is set from
// 8 × 1.4 = 11.2.
void ScaleForm(QWidget* form, double rx, double ry)
{
    const double r = std::max(rx, ry);
    const QSize before = form->size();

    // Everything is read before anything changes: children inherit fonts and move with their containers.
    std::vector<ControlBefore> controls;
    CollectControls(form, controls);

    QRectF outer = TwipsGeometry(form);
    outer.setHeight(outer.height() * r);
    outer.setWidth(outer.width() * r);
    SetTwipsGeometry(form, outer);
    // Applied here, so every scaled form carries the form icon.
    form->setWindowIcon(FormIcon());

    const QSize after = form->size();
    const double dx = before.width() > 0 ? double(after.width()) / before.width() : r;
    const double dy = before.height() > 0 ? double(after.height()) / before.height() : r;
    const double fontRatio = std::min(dx, dy);

    for (const ControlBefore& c : controls) {
        if (!c.widget)
            continue;
        // Line widgets are scaled by their end points, floored to whole pixels, and their font is
        // left alone.
        if (auto* line = qobject_cast<LineWidget*>(c.widget.data())) {
            const double tx = TwipsPerPixelX();
            const double ty = TwipsPerPixelY();
            line->SetEnds(SnapToPixels(line->X1() * dx, tx), SnapToPixels(line->Y1() * dy, ty),
                          SnapToPixels(line->X2() * dx, tx), SnapToPixels(line->Y2() * dy, ty));
            continue;
        }
        // A control placed by a layout keeps the layout's geometry; its font is still scaled
        // below.
        if (!c.inLayout) {
            SetTwipsGeometry(c.widget, RoundHalfUpToWhole(c.twips.x() * dx), RoundHalfUpToWhole(c.twips.y() * dy),
                             RoundHalfUpToWhole(c.twips.width() * dx), RoundHalfUpToWhole(c.twips.height() * dy));
        }
        // A font set in pixels reports a point size of -1 in Qt, and such fonts are left unscaled.
        if (c.pointSize > 0) {
            QFont font = c.widget->font();
            font.setPointSizeF(std::max(1.0, RoundHalfUpToWhole(c.pointSize * fontRatio)));
            c.widget->setFont(font);
        }
    }
    form->update();
}

// With no lesson window the form is centred on the whole screen.
void CentreOverLessonWindow(QWidget* form)
{
    QWidget* lesson = LessonWindow();
    const QRectF over = lesson ? TwipsGeometry(lesson) : QRectF(0, 0, ScreenWidthTwips(), ScreenHeightTwips());
    QRectF t = TwipsGeometry(form);
    t.moveTop(over.y() + (over.height() - t.height()) / 2);
    t.moveLeft(over.x() + (over.width() - t.width()) / 2);
    SetTwipsGeometry(form, t);
}

// After centring, a form that still runs past the screen's bottom or right edge is centred on the
// screen on that axis instead: a 4000-twip form on a 10800-twip screen gets a top of 3400.
void PlaceOverLessonWindow(QWidget* form)
{
    CentreOverLessonWindow(form);
    QRectF t = TwipsGeometry(form);
    const double screenHeight = ScreenHeightTwips();
    const double screenWidth = ScreenWidthTwips();
    if (t.y() + t.height() > screenHeight)
        t.moveTop(static_cast<double>(IntegerDivide(std::llrint(screenHeight - t.height()), 2)));
    if (t.x() + t.width() > screenWidth)
        t.moveLeft(static_cast<double>(IntegerDivide(std::llrint(screenWidth - t.width()), 2)));
    SetTwipsGeometry(form, t);
}

// Widths and heights are floored to whole pixels and positions stay as they are; every push button
// under the form is included, however deeply it is nested.
void SnapButtons(QWidget* form)
{
    const double tx = TwipsPerPixelX();
    const double ty = TwipsPerPixelY();
    for (QPushButton* button : form->findChildren<QPushButton*>()) {
        QRectF t = TwipsGeometry(button);
        t.setWidth(SnapToPixels(t.width(), tx));
        t.setHeight(SnapToPixels(t.height(), ty));
        SetTwipsGeometry(button, t);
    }
}

// Built at the first call, which must come after the GUI application exists because it paints a
// pixmap.
const QCursor& HandCursor()
{
    static const QCursor cursor = MakeHandCursor();
    return cursor;
}

void SetCustomCursor(QWidget* widget, const QCursor& cursor)
{
    widget->setCursor(cursor);
    widget->setProperty(kCustomCursorProperty, true);
}

// Either sign counts: SetCustomCursor's property, or a bitmap pointer set directly on this widget.
bool HasCustomCursor(const QWidget* widget)
{
    if (widget->property(kCustomCursorProperty).toBool())
        return true;
    // A pointer image set by other means counts as custom as well.
    return widget->testAttribute(Qt::WA_SetCursor) && widget->cursor().shape() == Qt::BitmapCursor;
}

void ClearCustomCursor(QWidget* widget)
{
    widget->unsetCursor();
    widget->setProperty(kCustomCursorProperty, false);
}

// A pointer set by other code is left in place.
void SetHandCursor(QWidget* widget)
{
    if (!HasCustomCursor(widget))
        SetCustomCursor(widget, HandCursor());
}

void SetToolTipByCode(QWidget* widget, Message<0> message)
{
    widget->setToolTip(message());
}

void SetProgramIcon(const QIcon& icon)
{
    FormIconSlot() = icon;
}

// Falls back to ProgramIcon() at the first read and keeps it; SetProgramIcon can replace it at any
// time.
const QIcon& FormIcon()
{
    std::optional<QIcon>& icon = FormIconSlot();
    if (!icon)
        icon = ProgramIcon();
    return *icon;
}

void SetMeasuringFont(const QFont& font)
{
    MeasuringFontSlot() = font;
}

// The application font is taken at the first read and kept, so a later change of application font
// is not seen here until SetMeasuringFont is called.
const QFont& MeasuringFont()
{
    std::optional<QFont>& font = MeasuringFontSlot();
    if (!font)
        font = QApplication::font();
    return *font;
}

// Measured with the shared measuring font, not the label's own, and the label must be strictly
// wider than the text.
bool TextFits(const QLabel* label)
{
    const QFontMetrics metrics(MeasuringFont());
    const int measured = metrics.horizontalAdvance(label->text());
    return TwipsWidth(label) > measured * TwipsPerPixelX();
}

// The fitted font stays set as the shared measuring font, so later TextFits calls measure with it.
// The label is hidden while its font changes and shown again at the end.
void FitLabelText(QLabel* label, double points)
{
    label->hide();

    QFont font = label->font();
    font.setPointSizeF(points);
    label->setFont(font);

    QFont measuring = font;
    SetMeasuringFont(measuring);

    // Steps go by whole points from the rounded size. If the text fits at once, the label keeps
    // the unrounded size asked for, such as 10.5; a 12-point label that first fits at 9 tries 11,
    // 10 and 9 and ends at 9.
    int n = static_cast<int>(std::lround(font.pointSizeF()));
    // The face that was asked for: a substituted face (one without the glyphs, or not installed) still
    // reports the requested family, so only a real change of face counts below.
    const QString face = font.family();
    // Stops at 5 points even if the text still overflows.
    while (!TextFits(label) && n > 5) {
        --n;
        measuring.setPointSize(n);
        SetMeasuringFont(measuring);
        // While the measuring face differs from the one asked for, shrinks a further point at a
        // time, down to 6, resetting the face at each step.
        while (measuring.family() != face && n > 6) {
            --n;
            measuring.setPointSize(n);
            measuring.setFamily(face);
            SetMeasuringFont(measuring);
        }
    }

    QFont fitted = label->font();
    fitted.setPointSizeF(measuring.pointSizeF());
    fitted.setFamily(measuring.family());
    label->setFont(fitted);
    label->show();
    label->update();
}

// Each of the three designed faces gets the same list, which Qt tries in order when the face
// itself is not installed.
void RegisterFontSubstitutions()
{
    // Faces with Cyrillic glyphs, narrowest first: Liberation Sans keeps Arial's widths. Not looked up first:
    // listing the installed faces reads every font on the machine, a large part of the start, and a
    // substitute that is not installed is passed over.
    const QStringList candidates{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    for (const QString& designed : {QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"), QStringLiteral("Tahoma")})
        QFont::insertSubstitutions(designed, candidates);
}

} // namespace vx
