#pragma once
// Makers of the lesson window's controls at their design place in twips, shared by the window's parts.
#include <QColor>
#include <QFont>
#include <QString>
#include <Qt>

class QLabel;
class QWidget;

namespace vx {

class LineWidget;
class PictureControl;
class RoundedShape;

QFont ArialBold(double points);
QFont Arial(double points);
// A label of plain text: catalog and course texts are never markup.
QLabel* MakeLabel(QWidget* parent, double left, double top, double width, double height, const QFont& font,
                  const QColor& colour, Qt::Alignment alignment = Qt::AlignCenter);
// `picture` names an SVG of the picture resources, without its extension.
PictureControl* MakePicture(QWidget* parent, const QString& picture, double left, double top, double width,
                            double height);
RoundedShape* MakeShape(QWidget* parent, double left, double top, double width, double height, const QColor& fill,
                        double radius);
LineWidget* MakeLine(QWidget* parent, double x1, double y1, double x2, double y2, const QColor& colour);

} // namespace vx
