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

QPixmap RenderPicture(const QString& path, const QSize& size)
{
    InitPictures();
    QSvgRenderer svg(path);
    if (!svg.isValid() || size.isEmpty())
        return {};
    QPixmap image(size);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

QIcon ProgramIcon()
{
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64}) {
        const QPixmap image = RenderPicture(QStringLiteral(":/pictures/app-icon.svg"), QSize(side, side));
        if (!image.isNull())
            icon.addPixmap(image);
    }
    return icon;
}

} // namespace vx
