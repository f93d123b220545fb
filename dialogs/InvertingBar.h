#pragma once
#include <QColor>
#include <QWidget>

namespace vx {

// A solid bar that combines its fill with what lies under it as NOT (fill AND screen), so that the text
// beneath stays readable: black text turns white, white ground takes the inverse of the fill.
class InvertingBar : public QWidget {
    Q_OBJECT
public:
    explicit InvertingBar(QWidget* parent = nullptr);
    void SetFill(const QColor& fill);
    QColor Fill() const { return fill_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;
};

} // namespace vx
