/*
 * Paints a rectangle the size of the widget, either as a sunken edge of dark and white lines over
 * the fill, or as a filled rounded rectangle with an optional border pen. Each setter stores its
 * value and calls update(), and paintEvent draws from the fields on the next repaint.
 */
#include "lesson/RoundedShape.h"

#include <QPainter>

namespace vx {

RoundedShape::RoundedShape(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RoundedShape::SetFill(const QColor& colour)
{
    fill_ = colour;
    update();
}

void RoundedShape::SetBorder(const QColor& colour, int widthPixels)
{
    border_ = colour;
    borderWidth_ = widthPixels;
    update();
}

void RoundedShape::SetRadius(double pixels)
{
    radius_ = pixels;
    update();
}

void RoundedShape::SetSunken(bool sunken)
{
    sunken_ = sunken;
    update();
}

void RoundedShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Antialiasing is used only for rounded corners, so square edges stay crisp.
    painter.setRenderHint(QPainter::Antialiasing, radius_ > 0);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (sunken_) {
        painter.fillRect(rect(), fill_);
        painter.setPen(QColor(0x40, 0x40, 0x40));
        painter.drawLine(box.topLeft(), box.topRight());
        painter.drawLine(box.topLeft(), box.bottomLeft());
        painter.setPen(Qt::white);
        painter.drawLine(box.bottomLeft(), box.bottomRight());
        painter.drawLine(box.topRight(), box.bottomRight());
        return;
    }
    if (borderWidth_ > 0) {
        QPen pen(border_, borderWidth_);
        painter.setPen(pen);
    } else {
        painter.setPen(Qt::NoPen);
    }
    painter.setBrush(fill_);
    // The pen straddles the outline, so an inset of half its width keeps the stroke inside the
    // widget: a width of 2 gives an inset of 1 pixel on each side.
    const double inset = borderWidth_ / 2.0;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), radius_, radius_);
}

} // namespace vx
