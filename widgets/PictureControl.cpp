/*
 * Shows an SVG picture scaled into the control. Pictures come from a resource path or raw data;
 * renderers are shared by SVG bytes through ReadPicture. Each paint compares the wanted drawing
 * (pixel size, device ratio, stretch, data) with the cached pixmap, redrawing only when it is out
 * of date. RenderAhead can draw that pixmap early on a worker thread, which the next paint takes
 * when it still matches. Mouse releases over the control emit Clicked for the left button.
 */
#include "widgets/PictureControl.h"

#include "widgets/Pictures.h"

#include <QFile>
#include <QHash>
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
    // The same path with a renderer already in place leaves everything as it is, including the
    // cached drawing.
    if (resourcePath == path_ && renderer_)
        return;
    InitPictures();
    QFile file(resourcePath);
    QByteArray svg;
    // An unreadable file leaves the data empty, giving an invalid renderer, so nothing is painted.
    if (file.open(QIODevice::ReadOnly))
        svg = file.readAll();
    SetPictureData(svg);
    // Set after SetPictureData, which clears the path.
    path_ = resourcePath;
}

namespace {
// Pictures read once and shared: one picture stands in many controls (the 22 done marks), and the stage
// buttons change between two pictures at every stage. Kept while a control shows them.
std::shared_ptr<QSvgRenderer> ReadPicture(const QByteArray& svg)
{
    // Weak pointers let a renderer go once no control holds it; the next request for the same
    // bytes reads it again.
    static QHash<QByteArray, std::weak_ptr<QSvgRenderer>> read;
    std::weak_ptr<QSvgRenderer>& slot = read[svg];
    std::shared_ptr<QSvgRenderer> renderer = slot.lock();
    if (!renderer) {
        renderer = std::make_shared<QSvgRenderer>(svg);
        slot = renderer;
    }
    return renderer;
}
} // namespace

void PictureControl::SetPictureData(const QByteArray& svg)
{
    path_.clear();
    data_ = svg;
    renderer_ = ReadPicture(data_);
    // A null pixmap never matches a wanted size, so the next paint redraws.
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

PictureControl::Drawing PictureControl::Wanted() const
{
    const qreal ratio = devicePixelRatioF();
    // A 100 × 40 control at ratio 1.5 asks for 150 × 60 pixels.
    return {(QSizeF(size()) * ratio).toSize(), ratio, stretch_, data_};
}

QImage PictureControl::Draw(QSvgRenderer& renderer, const Drawing& drawing)
{
    QImage image(drawing.pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(drawing.ratio);
    image.fill(Qt::transparent);
    if (!renderer.isValid())
        return image;
    QPainter picture(&image);
    picture.setRenderHint(QPainter::Antialiasing);
    // The target is in device-independent units: 150 × 60 pixels at ratio 1.5 give 100 × 40.
    QRectF target(QPointF(0, 0), QSizeF(drawing.pixels) / drawing.ratio);
    if (!drawing.stretch) {
        const QSizeF natural = renderer.viewBoxF().size();
        if (!natural.isEmpty()) {
            // A 50 × 50 view box in a 100 × 40 target fits as 40 × 40, placed at x 30.
            const QSizeF fitted = natural.scaled(target.size(), Qt::KeepAspectRatio);
            target = QRectF(
                QPointF(target.center().x() - fitted.width() / 2, target.center().y() - fitted.height() / 2), fitted);
        }
    }
    renderer.render(&picture, target);
    return image;
}

void PictureControl::RenderAhead()
{
    const Drawing wanted = Wanted();
    // Nothing to do without a valid picture, at zero size, or when the cached pixmap already has
    // the wanted size.
    if (!renderer_ || !renderer_->isValid() || wanted.pixels.isEmpty() || rendered_.size() == wanted.pixels)
        return;
    // The same drawing is already on its way.
    if (ahead_.valid() && aheadFor_ == wanted)
        return;
    aheadFor_ = wanted;
    // A renderer of its own: the control's stays with the control's thread.
    ahead_ = std::async(std::launch::async, [wanted] {
        QSvgRenderer renderer(wanted.data);
        return Draw(renderer, wanted);
    });
}

void PictureControl::paintEvent(QPaintEvent*)
{
    if (!renderer_ || !renderer_->isValid() || size().isEmpty())
        return;
    const Drawing wanted = Wanted();
    if (rendered_.size() != wanted.pixels) {
        const bool drawnAhead = ahead_.valid() && aheadFor_ == wanted;
        // get() waits for the worker if it has not finished, and uses up the future.
        rendered_ = QPixmap::fromImage(drawnAhead ? ahead_.get() : Draw(*renderer_, wanted));
    }
    if (ahead_.valid() && !(aheadFor_ == wanted))
        ahead_ = {}; // waits for a drawing that came too late to be of use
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
    // Only a left-button release inside the control counts as a click.
    if (inside && event->button() == Qt::LeftButton)
        emit Clicked();
}

} // namespace vx
