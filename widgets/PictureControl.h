#pragma once
#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <future>
#include <memory>

class QSvgRenderer;

namespace vx {

// An image control of the program's windows: draws a vector picture (a resource path such as
// ":/pictures/start.svg", or SVG data) over its whole rectangle, so it stays sharp at any scale.
// Keeps the picture's proportions and centres it unless stretched. Reports mouse presses and releases
// like a picture button; a release over the control is a click. The picture is rendered once per size and
// kept, since the lesson window repaints some controls every few seconds (the blinking start image).
class PictureControl : public QWidget {
    Q_OBJECT
public:
    explicit PictureControl(QWidget* parent = nullptr);

    void SetPicture(const QString& resourcePath);
    void SetPictureData(const QByteArray& svg);
    // The path of the picture shown (empty for pictures given as data).
    QString Picture() const { return path_; }
    // Copies another control's picture, as assigning one image's picture to another does.
    void CopyPicture(const PictureControl& other);

    void SetStretch(bool stretch);
    bool Stretch() const { return stretch_; }

    // Starts drawing the picture at the control's present size on a worker thread. For the few large
    // pictures (the window-wide strips) that would otherwise hold up the window's first paint; the paint takes
    // the drawing when it is still of the right picture and size, and draws as usual otherwise.
    void RenderAhead();

signals:
    void Pressed(Qt::MouseButton button);
    void Released(Qt::MouseButton button, bool inside);
    void Clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Drawing {
        QSize pixels;
        qreal ratio = 1;
        bool stretch = false;
        QByteArray data;
        bool operator==(const Drawing&) const = default;
    };
    Drawing Wanted() const;
    // The picture drawn as `drawing` says: the one routine for the paint and the worker, so both give the
    // same pixels.
    static QImage Draw(QSvgRenderer& renderer, const Drawing& drawing);

    QString path_;
    QByteArray data_;
    std::shared_ptr<QSvgRenderer> renderer_;
    bool stretch_ = false;
    QPixmap rendered_; // the picture at the control's size; null when out of date
    Drawing aheadFor_;
    std::future<QImage> ahead_;
};

} // namespace vx
