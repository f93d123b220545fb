#pragma once
// The program's pictures (content/pictures, compiled in under ":/pictures/").
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace vx {

// Makes the compiled-in pictures available; safe to call more than once.
void InitPictures();
// The picture at `path` (":/pictures/name.svg") drawn at `size`; a null pixmap when it cannot be read.
QPixmap RenderPicture(const QString& path, const QSize& size);
// The program icon in the usual sizes.
QIcon ProgramIcon();

} // namespace vx
