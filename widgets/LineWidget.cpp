/*
 * Draws a straight line between two end points kept in twips of the parent. Each setter stores its
 * value and calls UpdatePlacement, which converts the ends to pixels and sizes the widget to their
 * bounding box grown by the pen width on every side; paintEvent converts the ends again, relative
 * to that box.
 */
#include "widgets/LineWidget.h"

#include "widgets/FormKit.h"

#include <QPainter>

#include <algorithm>

namespace vx {

LineWidget::LineWidget(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void LineWidget::SetEnds(double x1, double y1, double x2, double y2)
{
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    UpdatePlacement();
}

void LineWidget::SetColour(const QColor& colour)
{
    colour_ = colour;
    update();
}

void LineWidget::SetBorderWidth(int pixels)
{
    // Widths below 1 become 1, so the pen and the margin are never zero.
    borderWidth_ = std::max(1, pixels);
    UpdatePlacement();
}

void LineWidget::UpdatePlacement()
{
    const QPoint a(TwipsToPixelsX(x1_), TwipsToPixelsY(y1_));
    const QPoint b(TwipsToPixelsX(x2_), TwipsToPixelsY(y2_));
    const int margin = borderWidth_;
    // Normalizing allows ends in any order; the margin keeps a horizontal or vertical line from
    // getting a zero-high or zero-wide box.
    setGeometry(QRect(a, b).normalized().adjusted(-margin, -margin, margin, margin));
    update();
}

void LineWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPen pen(colour_, borderWidth_);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    // The geometry is in parent pixels, so subtracting its corner gives the ends in the widget's
    // own coordinates.
    const QPoint origin = geometry().topLeft();
    const QPoint a = QPoint(TwipsToPixelsX(x1_), TwipsToPixelsY(y1_)) - origin;
    const QPoint b = QPoint(TwipsToPixelsX(x2_), TwipsToPixelsY(y2_)) - origin;
    painter.drawLine(a, b);
}

} // namespace vx
