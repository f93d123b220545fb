#pragma once
// Window routines that every window shares: twips geometry, scaling to the display, placement over the
// lesson window, snapping buttons to whole pixels, the hand cursor, tool tips from the catalog and fitting a
// label's font to its width.
//
// Geometry model. Windows are designed in twips (1/1440 inch). One pixel is 1440 / the logical pixels per
// inch of the screen (platform ScreenMetrics), per axis: 15 twips at 96, 12 at 120. A widget's twips geometry
// is kept exactly in a dynamic property beside the pixel geometry it was last applied as, so values that fall
// between pixels (a 1008-twip button is 67.2 pixels) survive until they are snapped; when the pixel geometry
// was changed by other means, the twips are derived from the pixels again.
//  - A child widget's rectangle is relative to its parent's client area (like a control on a form).
//  - A window's (top-level widget's) rectangle is its outer frame in screen twips.
//  - Font sizes are the widget's font point size.
//  - Lines are `LineWidget`s (widgets/LineWidget.h): their end points X1, Y1, X2, Y2 are twips in the parent.
#include "text/CatalogCodes.h"

#include <QRectF>
#include <QString>

class QCursor;
class QFont;
class QIcon;
class QLabel;
class QWidget;

namespace vx {

// The point size of the word labels before the lesson window has taken its card line's (at load).
inline constexpr double kDefaultWordPoints = 8.25;

// Logical pixels per inch of the display / 96, per axis; 1 where the display does not tell (as the start-up
// check takes an unreadable resolution for 96).
double DpiScaleX();
double DpiScaleY();

// The icon ScaleForm gives every window; the start-up code sets it once. Until then, the program icon.
void SetProgramIcon(const QIcon& icon);
const QIcon& FormIcon();
// The font in which TextFits measures captions; FitLabelText changes it as it shrinks. The start-up code sets
// it once; until then, the application font.
void SetMeasuringFont(const QFont& font);
const QFont& MeasuringFont();

// Twips per pixel of the screen in force, per axis (1440 / logical dpi; 96 dpi when the screen cannot say).
double TwipsPerPixelX();
double TwipsPerPixelY();

// Pixels <-> twips on each axis; twips to pixels rounds to the nearest pixel.
int TwipsToPixelsX(double twips);
int TwipsToPixelsY(double twips);
double PixelsToTwipsX(int pixels);
double PixelsToTwipsY(int pixels);

// The screen in twips.
double ScreenWidthTwips();
double ScreenHeightTwips();

// Left, top, width and height of a widget in twips (see the model above).
QRectF TwipsGeometry(const QWidget* widget);
void SetTwipsGeometry(QWidget* widget, const QRectF& twips);
double TwipsLeft(const QWidget* widget);
double TwipsTop(const QWidget* widget);
double TwipsWidth(const QWidget* widget);
double TwipsHeight(const QWidget* widget);
void SetTwipsLeft(QWidget* widget, double left);
void SetTwipsTop(QWidget* widget, double top);
void SetTwipsWidth(QWidget* widget, double width);
void SetTwipsHeight(QWidget* widget, double height);
// Moves and sizes a widget in twips in one call.
void SetTwipsGeometry(QWidget* widget, double left, double top, double width, double height);

// The integer division of the window routines: both operands rounded to whole numbers, the fraction of the
// quotient dropped.
long long IntegerDivide(double dividend, double divisor);

// The lesson window, over which dialogs are placed; the lesson window registers itself when it loads.
// Without one, dialogs are placed over the screen.
void SetLessonWindow(QWidget* window);
QWidget* LessonWindow();

// Scales a dialog up on a display below 96 logical pixels per inch (DpiScaleX/DpiScaleY); otherwise leaves it.
void FitFormToDisplay(QWidget* form);
// Grows the window by the larger of the two ratios, gives it the program icon, then moves, resizes and re-fonts
// every control by the ratios of the client areas after and before. Lines are snapped to whole pixels.
// Widgets inside a layout keep their geometry (the layout owns it); a widget with the dynamic property
// "vxNoScale" set is left alone with its children.
void ScaleForm(QWidget* form, double rx, double ry);
// Centres the window over the lesson window; nothing keeps it on the screen.
void CentreOverLessonWindow(QWidget* form);
// Centres the window over the lesson window, then moves it back onto the screen where it sticks out at the
// bottom or the right.
void PlaceOverLessonWindow(QWidget* form);
// Rounds the width and height of every push button on the window down to whole pixels.
void SnapButtons(QWidget* form);

// The program's 32 x 32 pointing hand, hot spot (5, 0).
const QCursor& HandCursor();
// Gives the widget a custom cursor and marks it as custom, so SetHandCursor leaves it.
void SetCustomCursor(QWidget* widget, const QCursor& cursor);
bool HasCustomCursor(const QWidget* widget);
// Back to the default pointer; the widget no longer counts as having a custom cursor.
void ClearCustomCursor(QWidget* widget);
// Gives the widget the hand cursor unless it already has a custom cursor.
void SetHandCursor(QWidget* widget);

// Tool tip <- the catalog text of the message.
void SetToolTipByCode(QWidget* widget, Message<0> message);

// Sets the label to `points` and shrinks its font (to 5 points at the least) until its caption fits its width.
// The label is visible afterwards.
void FitLabelText(QLabel* label, double points);
// True when the label's caption, in the measuring font (see SetMeasuringFont), is narrower than the label.
bool TextFits(const QLabel* label);

// Maps the faces the windows are designed with ("MS Sans Serif", "Arial", "Tahoma") to installed faces with
// Cyrillic glyphs. Called once at start.
void RegisterFontSubstitutions();

} // namespace vx
