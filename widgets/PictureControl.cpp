#include "widgets/PictureControl.h"

#include "widgets/Pictures.h"

#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

namespace vx {

PictureControl::PictureControl(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void PictureControl::SetPicture(const QString& resourcePath)
{
    if (resourcePath == path_ && renderer_)
        return;
    InitPictures();
    QFile file(resourcePath);
    QByteArray svg;
    if (file.open(QIODevice::ReadOnly))
        svg = file.readAll();
    SetPictureData(svg);
    path_ = resourcePath;
}

void PictureControl::SetPictureData(const QByteArray& svg)
{
    path_.clear();
    data_ = svg;
    if (!renderer_)
        renderer_ = new QSvgRenderer(this);
    renderer_->load(data_);
    rendered_ = QPixmap();
    update();
}

void PictureControl::CopyPicture(const PictureControl& other)
{
    SetPictureData(other.data_);
    path_ = other.path_;
}

void PictureControl::SetStretch(bool stretch)
{
    stretch_ = stretch;
    rendered_ = QPixmap();
    update();
}

void PictureControl::paintEvent(QPaintEvent*)
{
    if (!renderer_ || !renderer_->isValid() || size().isEmpty())
        return;
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (rendered_.size() != pixels) {
        rendered_ = QPixmap(pixels);
        rendered_.setDevicePixelRatio(ratio);
        rendered_.fill(Qt::transparent);
        QPainter picture(&rendered_);
        picture.setRenderHint(QPainter::Antialiasing);
        QRectF target = rect();
        if (!stretch_) {
            const QSizeF natural = renderer_->viewBoxF().size();
            if (!natural.isEmpty()) {
                const QSizeF fitted = natural.scaled(target.size(), Qt::KeepAspectRatio);
                target =
                    QRectF(QPointF(target.center().x() - fitted.width() / 2, target.center().y() - fitted.height() / 2),
                           fitted);
            }
        }
        renderer_->render(&picture, target);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, rendered_);
}

void PictureControl::mousePressEvent(QMouseEvent* event)
{
    emit Pressed(event->button());
}

void PictureControl::mouseReleaseEvent(QMouseEvent* event)
{
    const bool inside = rect().contains(event->position().toPoint());
    emit Released(event->button(), inside);
    if (inside && event->button() == Qt::LeftButton)
        emit Clicked();
}

} // namespace vx
