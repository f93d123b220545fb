#pragma once
#include <QWidget>

namespace vx {

// Stands in for the lesson window until it exists: titled like it, and closing it ends the program the same way.
class PlaceholderWindow : public QWidget {
    Q_OBJECT

public:
    PlaceholderWindow();

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace vx
