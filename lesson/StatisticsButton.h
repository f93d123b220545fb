#pragma once
// The tool bar's statistics button: a picture in a small panel of its own, in the room the design leaves
// between the unit chooser's panel and the long middle panel. A click opens the statistics window.
#include <functional>

class QWidget;

namespace vx {

class PictureControl;
class RoundedShape;

class StatisticsButton {
public:
    StatisticsButton(QWidget& window, std::function<void()> open);

    PictureControl* Picture() const { return picture_; }

private:
    RoundedShape* panel_ = nullptr;
    PictureControl* picture_ = nullptr;
};

} // namespace vx
