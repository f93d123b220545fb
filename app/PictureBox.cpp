/*
 * Draws an SVG picture scaled into the whole widget rectangle with antialiasing, and repaints
 * whenever the picture changes.
 */
#include "app/PictureBox.h"

#include "app/Pictures.h"

#include <QPainter>

namespace vx {

PictureBox::PictureBox(const QString& picturePath, QWidget* parent) : QWidget(parent)
{
    SetPicture(picturePath);
}

void PictureBox::SetPicture(const QString& picturePath)
{
    InitPictures();
    svg_.load(picturePath);
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    // A path that failed to load leaves the box blank.
    if (!svg_.isValid())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    svg_.render(&painter, QRectF(rect()));
}

} // namespace vx
