/*
 * Builds each control as a child of `parent`, so Qt deletes it with the window, and gives it its
 * look and its design position. Labels, pictures and shapes are placed through SetTwipsGeometry,
 * while lines take their two ends instead.
 */
#include "lesson/DesignControls.h"

#include "lesson/LessonColours.h"
#include "lesson/RoundedShape.h"
#include "widgets/FormKit.h"
#include "widgets/LineWidget.h"
#include "widgets/PictureControl.h"

#include <QLabel>

namespace vx {

QFont ArialBold(double points)
{
    // Bold is set on top of Arial's font; the header declares both, so their order of definition
    // here does not matter.
    QFont font = Arial(points);
    font.setBold(true);
    return font;
}

QFont Arial(double points)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    return font;
}

QLabel* MakeLabel(QWidget* parent, double left, double top, double width, double height, const QFont& font,
                  const QColor& colour, Qt::Alignment alignment)
{
    auto* label = new QLabel(parent);
    // With plain text, a course text containing angle brackets shows literally.
    label->setTextFormat(Qt::PlainText);
    SetTwipsGeometry(label, left, top, width, height);
    label->setFont(font);
    label->setAlignment(alignment);
    SetTextColour(label, colour);
    return label;
}

PictureControl* MakePicture(QWidget* parent, const QString& picture, double left, double top, double width,
                            double height)
{
    auto* image = new PictureControl(parent);
    // A name such as star becomes :/pictures/star.svg.
    image->SetPicture(QStringLiteral(":/pictures/") + picture + QStringLiteral(".svg"));
    SetTwipsGeometry(image, left, top, width, height);
    return image;
}

RoundedShape* MakeShape(QWidget* parent, double left, double top, double width, double height, const QColor& fill,
                        double radius)
{
    auto* shape = new RoundedShape(parent);
    SetTwipsGeometry(shape, left, top, width, height);
    shape->SetFill(fill);
    shape->SetRadius(radius);
    return shape;
}

LineWidget* MakeLine(QWidget* parent, double x1, double y1, double x2, double y2, const QColor& colour)
{
    auto* line = new LineWidget(parent);
    line->SetColour(colour);
    line->SetEnds(x1, y1, x2, y2);
    return line;
}

} // namespace vx
