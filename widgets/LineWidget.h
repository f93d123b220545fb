#pragma once
#include <QColor>
#include <QWidget>

namespace vx {

// A straight line on a window, given by its end points X1, Y1, X2, Y2 in twips of its parent's client area.
// The widget covers the line's bounding box (one pixel wider than the pen each way) and passes mouse events
// through. ScaleForm scales the end points and snaps them to whole pixels.
class LineWidget : public QWidget {
    Q_OBJECT

public:
    explicit LineWidget(QWidget* parent = nullptr);

    double X1() const { return x1_; }
    double Y1() const { return y1_; }
    double X2() const { return x2_; }
    double Y2() const { return y2_; }
    void SetEnds(double x1, double y1, double x2, double y2);
    void SetX1(double x) { SetEnds(x, y1_, x2_, y2_); }
    void SetY1(double y) { SetEnds(x1_, y, x2_, y2_); }
    void SetX2(double x) { SetEnds(x1_, y1_, x, y2_); }
    void SetY2(double y) { SetEnds(x1_, y1_, x2_, y); }

    QColor Colour() const { return colour_; }
    void SetColour(const QColor& colour);
    // Pen width in pixels.
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int pixels);

    // Re-applies the end points to the pixel geometry (after the twips per pixel changed).
    void UpdatePlacement();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double x1_ = 0;
    double y1_ = 0;
    double x2_ = 0;
    double y2_ = 0;
    QColor colour_ = Qt::black;
    int borderWidth_ = 1;
};

} // namespace vx
