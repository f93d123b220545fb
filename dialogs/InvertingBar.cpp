#include "InvertingBar.h"

#include <QPainter>

namespace vx {

InvertingBar::InvertingBar(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void InvertingBar::SetFill(const QColor& fill)
{
    fill_ = fill;
    update();
}

void InvertingBar::paintEvent(QPaintEvent*)
{
    if (width() <= 0)
        return;
    QPainter painter(this);
    // NOT source OR NOT destination is NOT (source AND destination).
    painter.setCompositionMode(QPainter::RasterOp_NotSourceOrNotDestination);
    painter.fillRect(rect(), fill_);
}

} // namespace vx
