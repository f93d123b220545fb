#include "widgets/Pictures.h"

#include <QPainter>
#include <QSvgRenderer>

// The resource initialiser lives in a static library: call it by name so the linker keeps it.
static void InitPictureResources()
{
    Q_INIT_RESOURCE(pictures);
}

namespace vx {

void InitPictures()
{
    static const bool done = [] {
        InitPictureResources();
        return true;
    }();
    (void)done;
}

namespace {
QPixmap Render(QSvgRenderer& svg, const QSize& size)
{
    if (!svg.isValid() || size.isEmpty())
        return {};
    QPixmap image(size);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}
} // namespace

QPixmap RenderPicture(const QString& path, const QSize& size)
{
    InitPictures();
    QSvgRenderer svg(path);
    return Render(svg, size);
}

QIcon ProgramIcon()
{
    InitPictures();
    // Read once, drawn at each size.
    QSvgRenderer svg(QStringLiteral(":/pictures/app-icon.svg"));
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64}) {
        const QPixmap image = Render(svg, QSize(side, side));
        if (!image.isNull())
            icon.addPixmap(image);
    }
    return icon;
}

} // namespace vx
