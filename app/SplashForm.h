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
    // creates the shared objects, takes the saved unit, stage 0, and sets SplashActive.
    void ShowAndSetUp();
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
};

} // namespace vx
