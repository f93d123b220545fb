#pragma once
#include <QColor>
#include <QWidget>

namespace vx {

// A filled rectangle with rounded corners and an optional border, drawn behind other controls:
// the frame of the word box and the panels of the tool bar. Passes the mouse through.
class RoundedShape : public QWidget {
public:
    explicit RoundedShape(QWidget* parent = nullptr);

    void SetFill(const QColor& colour);
    QColor Fill() const { return fill_; }
    void SetBorder(const QColor& colour, int widthPixels);
    int BorderWidth() const { return borderWidth_; }
    // Corner radius in pixels; 0 for square corners.
    void SetRadius(double pixels);
    // Draws a sunken edge (dark top and left, light bottom and right) instead of a plain border.
    void SetSunken(bool sunken);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_ = Qt::white;
    QColor border_ = Qt::transparent;
    int borderWidth_ = 0;
    double radius_ = 4;
    bool sunken_ = false;
};

} // namespace vx
