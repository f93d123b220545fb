#pragma once
// The lesson window's tool bar at work: the hover frames drawn round its picture buttons, the hand pointer,
// the blink of the start picture, the caret of the gap line, the start action and what each button opens.
// The rules live in HoverRules, BlinkRules and CaretBlink; this class reads the window's parts and applies
// them. It runs the hover timer and the blink timer.
#include "lesson/LessonToolBar.h"
#include "practice/CaretBlink.h"
#include "practice/HoverRules.h"

#include <QElapsedTimer>
#include <QPoint>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace vx {

struct LessonParts;
class LineWidget;

class ToolBarControl {
public:
    // Call once the window's controls exist and before it is scaled: the frames' design lines are made here
    // so that the scaler treats them like every other line.
    explicit ToolBarControl(const LessonParts& parts);

    // Lines 1 top, 2 right, 3 bottom, 4 left.
    struct FrameLines {
        LineWidget* top = nullptr;
        LineWidget* right = nullptr;
        LineWidget* bottom = nullptr;
        LineWidget* left = nullptr;
    };
    std::array<FrameLines, kHoverPlaceCount> Frames{};

    // What the timers read of the desktop; tests put in their own.
    std::function<QPoint()> PointerPixels; // the pointer in the window's client pixels
    std::function<bool()> MousePressed; // the left or the right mouse button is down
    std::function<bool()> WindowInFront; // the lesson window is the foreground window and the active form
    std::function<std::int64_t()> ClockMs;

    // At load, after scaling: completes each frame from its top line and the lower end of its left line.
    void BuildFrames();

    void HoverTick();
    void BlinkTick();
    // The hover timer runs from the window's first showing on.
    void StartHover();
    // The blink timer, restarted at `intervalMs` (or its interval as it stands).
    void StartBlink(int intervalMs = 0);
    void StopBlink();
    void SetBlinkInterval(int intervalMs) { blinkTimer_.setInterval(intervalMs); }
    bool Blinking() const { return blinkTimer_.isActive(); }
    int BlinkInterval() const { return blinkTimer_.interval(); }
    // Both timers stop; tests drive the ticks themselves.
    void StopTimers();
    // A click resets its own button before it opens anything: frame hidden, picture back home.
    void PressReset(ToolItem button);
    const HoverView& View() const { return view_; }

    // Work has started: the start picture and its blink give way to the speak button, and the stage
    // information steps aside.
    void ShowWorkStarted();
    void UnitChooserClick();
    void WordListClick();
    void ListenClick();
    void ShowStageInfo();
    // The stage information now, or as soon as the window has been shown (the start sequence shows it late).
    void ShowStageInfoWhenShown();
    // Asked for before the window was shown: true once, then false.
    bool TakeStageInfoWhenShown();
    void DocumentClick();
    void AboutClick();

    // Places the dialog over the lesson window and runs it modally; in stage 0 the focus comes back after.
    void ShowModalOver(QDialog* dialog);

private:
    std::optional<ToolItem> PictureOf(HoverPlace place) const;
    QPoint Home(ToolItem picture) const;
    FrameBox BoxOf(HoverPlace place) const;
    FrameBox BoxOf(const QRectF& twips) const;
    void ApplyFrame(HoverPlace place, FrameLook look, std::optional<ToolItem> picture);
    void ApplyHand(bool hand);
    void TickCaret();
    void GiveFocusBack();
    bool WorkStarted() const;

    const LessonParts& parts_;
    LessonToolBar& bar_;
    QTimer hoverTimer_;
    QTimer blinkTimer_;
    HoverView view_;
    CaretBlink caret_;
    bool stageInfoWhenShown_ = false;
    // The clock where the platform has none.
    QElapsedTimer sinceMade_;
};

} // namespace vx
