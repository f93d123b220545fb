#include "practice/HoverRules.h"

namespace vx {
namespace {

// Left, top, right and bottom line of each frame at design size, in twips, in HoverPlace order.
constexpr std::array<FrameBox, kHoverPlaceCount> kDesignFrames{{
    {120, 120, 555, 510},
    {1200, 120, 1617, 495},
    {1650, 120, 2070, 495},
    {2115, 120, 2550, 495},
    {2565, 120, 3000, 495},
    {5100, 120, 5490, 495},
    {5535, 120, 5930, 495},
    {5955, 120, 6345, 495},
    {7410, 120, 7815, 495},
}};

// Frames that follow the pointer whenever the window is in front.
constexpr HoverPlace kPlainFrames[] = {HoverPlace::UnitChooser, HoverPlace::WordList, HoverPlace::Listen,
                                       HoverPlace::StageInfo,   HoverPlace::Document, HoverPlace::About};

int Index(HoverPlace place)
{
    return static_cast<int>(place);
}

FrameLook Update(const HoverInput& in, HoverPlace place)
{
    if (!in.active || !in.frames[Index(place)].Contains(in.pointer))
        return FrameLook::Hidden;
    return in.pressed ? FrameLook::Sunken : FrameLook::Raised;
}

// Of the four pictures of the right end, the last visible in this order is the one in place.
RightEndPicture PictureInPlace(const HoverInput& in)
{
    if (in.speakVisible)
        return RightEndPicture::SpeakButton;
    if (in.stopCycleVisible)
        return RightEndPicture::StopCycleButton;
    if (in.startButtonVisible)
        return RightEndPicture::StartButton;
    if (in.startFlashVisible)
        return RightEndPicture::StartFlash;
    return RightEndPicture::None;
}

} // namespace

QPoint HoverView::PictureShift(HoverPlace place) const
{
    return Look(place) == FrameLook::Sunken ? QPoint(1, 1) : QPoint(0, 0);
}

HoverView HoverRules::Next(const HoverView& previous, const HoverInput& in)
{
    // With another window in front the frames keep what they showed.
    if (!in.foreground)
        return previous;
    HoverView view = previous;
    for (HoverPlace place : kPlainFrames)
        view.frames[Index(place)] = Update(in, place);

    const RightEndPicture inPlace = PictureInPlace(in);
    if (inPlace != RightEndPicture::None) {
        view.rightEnd = inPlace;
        view.frames[Index(HoverPlace::RightEnd)] = Update(in, HoverPlace::RightEnd);
    }

    view.frames[Index(HoverPlace::PrevStage)] =
        in.prevStageEnabled ? Update(in, HoverPlace::PrevStage) : FrameLook::Hidden;
    view.frames[Index(HoverPlace::NextStage)] =
        in.nextStageEnabled ? Update(in, HoverPlace::NextStage) : FrameLook::Hidden;

    bool hot = (in.stepButtonUsable && in.stepButton.Contains(in.pointer)) ||
               (in.cueToggleVisible && in.cueToggle.Contains(in.pointer));
    for (int i = 0; i < kHoverPlaceCount && !hot; ++i)
        hot = view.frames[i] != FrameLook::Hidden && in.frames[i].Contains(in.pointer);
    view.hand = hot;
    return view;
}

void HoverRules::PressReset(HoverView& view, HoverPlace place)
{
    view.frames[Index(place)] = FrameLook::Hidden;
}

FrameBox HoverRules::DesignBox(HoverPlace place)
{
    return kDesignFrames[Index(place)];
}

} // namespace vx
