#pragma once
// The tool bar's hover frames: which frame is lit raised or sunken, where a pressed picture goes, which
// picture holds the right-end spot and whether the pointer is a hand. A pure function of the last view and
// what the hover timer sees; the timer applies the new view and moves a picture only when its place changes.
#include <QPoint>
#include <array>

namespace vx {

enum class HoverPlace { UnitChooser, PrevStage, WordList, Listen, NextStage, StageInfo, Document, About, RightEnd };
inline constexpr int kHoverPlaceCount = 9;

enum class FrameLook { Hidden, Raised, Sunken };
enum class RightEndPicture { None, StartButton, StartFlash, SpeakButton, StopCycleButton };

// A frame's rectangle; the pointer is inside only strictly between its lines.
struct FrameBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool Contains(QPoint p) const { return p.x() > left && p.x() < right && p.y() > top && p.y() < bottom; }
};

struct HoverInput {
    QPoint pointer; // in the same twips as the boxes
    bool pressed = false; // the left or the right mouse button is down
    bool foreground = false; // the lesson window is the foreground window
    bool active = false; // and the active form
    std::array<FrameBox, kHoverPlaceCount> frames{};
    bool prevStageEnabled = false;
    bool nextStageEnabled = false;
    bool startFlashVisible = false;
    bool startButtonVisible = false;
    bool stopCycleVisible = false;
    bool speakVisible = false;
    FrameBox stepButton;
    bool stepButtonUsable = false; // visible and enabled
    FrameBox cueToggle;
    bool cueToggleVisible = false;
};

struct HoverView {
    std::array<FrameLook, kHoverPlaceCount> frames{}; // all hidden at rest
    RightEndPicture rightEnd = RightEndPicture::None; // the picture the right-end frame belongs to
    bool hand = false;

    FrameLook Look(HoverPlace place) const { return frames[static_cast<int>(place)]; }
    // Where a place's picture goes, in pixels from its home position.
    QPoint PictureShift(HoverPlace place) const;
};

class HoverRules {
public:
    static HoverView Next(const HoverView& previous, const HoverInput& in);
    // A click resets its own button before it opens anything: lines hidden, picture at home.
    static void PressReset(HoverView& view, HoverPlace place);
    // A frame's lines at design size, in twips: the top and bottom lines' y, the left and right lines' x.
    static FrameBox DesignBox(HoverPlace place);
};

} // namespace vx
