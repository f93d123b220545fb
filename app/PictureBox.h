#pragma once
#include <QSvgRenderer>
#include <QWidget>

namespace vx {

// An image control: draws one of the program's pictures scaled to its own size, so it stays sharp when the
// window is scaled.
class PictureBox : public QWidget {
    Q_OBJECT

public:
    explicit PictureBox(const QString& picturePath, QWidget* parent = nullptr);
    void SetPicture(const QString& picturePath);
    bool HasPicture() const { return svg_.isValid(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSvgRenderer svg_;
};

} // namespace vx
