#pragma once
// The start-up splash: a borderless panel with the picture, the product name with its shadow, the title line
// and a status line that shows the progress of the start.
#include "text/CatalogCodes.h"

#include <QElapsedTimer>
#include <QWidget>

class QLabel;

namespace vx {

class PictureControl;

class SplashForm : public QWidget {
    Q_OBJECT

public:
    // Design size in twips.
    static constexpr double kWidthTwips = 5220;
    static constexpr double kHeightTwips = 1560;

    SplashForm();

    // Lays the splash out for the display, centres it, shows it and lets it paint, then runs its set-up:
    // creates the shared objects and starts reading the saved unit ahead; then the splash is active.
    void ShowAndSetUp();
    // Active from the end of the set-up until the main window takes over: progress texts go to the splash
    // meanwhile.
    bool Active() const { return active_; }
    void MainWindowTookOver() { active_ = false; }
    // The status line <- `text` (a catalog message), repainted at once.
    void ShowStatus(const QString& text);

    QString StatusText() const;
    QString TitleText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Load();
    void SetUp();

    PictureControl* picture_;
    QLabel* shadow_;
    QLabel* name_;
    QLabel* title_;
    QLabel* status_;
    QElapsedTimer statusRepainted_;
    bool active_ = false;
};

} // namespace vx
