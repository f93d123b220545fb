/*
 * Drives the lesson window's tool bar from two timers. Every 100 ms the hover tick gathers the
 * pointer, the button states and each frame's box in twips, lets HoverRules work out the next
 * HoverView, and draws the result as four coloured lines per frame, a shifted picture and the hand
 * pointer; it then advances the gap line's caret. The blink tick passes the start picture's state
 * to BlinkRules and alternates the Start and StartFlash pictures. Each button handler first calls
 * PressReset, so its frame is hidden and its picture is back home before any dialog opens.
 */
#include "lesson/ToolBarControl.h"

#include "dialogs/AboutForm.h"
#include "dialogs/ListeningLauncherForm.h"
#include "dialogs/StageInfoForm.h"
#include "dialogs/WordListForm.h"
#include "lesson/BottomStrip.h"
#include "lesson/CardArea.h"
#include "lesson/CardLineRow.h"
#include "lesson/LessonColours.h"
#include "lesson/LessonParts.h"
#include "lesson/LessonToolBar.h"
#include "lesson/SpeechControl.h"
#include "lesson/StageDisplay.h"
#include "lesson/UnitChooserForm.h"
#include "platform/ClipboardService.h"
#include "platform/KeyboardLayouts.h"
#include "platform/Platform.h"
#include "platform/TickClock.h"
#include "practice/BlinkRules.h"
#include "practice/LessonFlow.h"
#include "practice/LessonStages.h"
#include "support/Globals.h"
#include "support/SystemKit.h"
#include "text/Catalog.h"
#include "widgets/FormKit.h"
#include "widgets/LineWidget.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QElapsedTimer>
#include <cmath>
#include <utility>

namespace vx {

namespace {

const QColor kFrameLight = BgrColour(0xFFFFFF);
const QColor kFrameDark = BgrColour(0x404040);

int WholeTwips(double twips)
{
    // Rounds to the nearest whole twip, halves upward: 14.5 gives floor(15.0) = 15, and -0.5 gives
    // floor(0.0) = 0.
    return static_cast<int>(std::floor(twips + 0.5));
}

// Hidden in the window's own terms: a control of a window not yet shown still counts as showing.
bool Showing(const QWidget* control)
{
    return !control->isHidden();
}

void SetLine(LineWidget* line, const QColor& colour, bool visible)
{
    // Each setter is called only on a real change, so a tick that changes nothing costs no
    // repaint.
    if (line->Colour() != colour)
        line->SetColour(colour);
    // isHidden() equal to `visible` means the line's state is the opposite of the one wanted.
    if (line->isHidden() == visible)
        line->setVisible(visible);
}

} // namespace

ToolBarControl::ToolBarControl(const LessonParts& parts) : parts_(parts), bar_(parts.ToolBar())
{
    // Only the top line and the left line's lower end matter in the design; the rest follows at load.
    for (int i = 0; i < kHoverPlaceCount; ++i) {
        // The design box fixes only the top line and the left line; BuildFrames later derives the
        // right and bottom lines from them, after scaling has moved both.
        const FrameBox design = HoverRules::DesignBox(static_cast<HoverPlace>(i));
        FrameLines& frame = Frames[i];
        // All four lines start light and hidden, so no frame shows until a hover tick asks for
        // one.
        for (LineWidget** line : {&frame.top, &frame.right, &frame.bottom, &frame.left}) {
            *line = new LineWidget(parts.window);
            (*line)->SetColour(kFrameLight);
            (*line)->hide();
        }
        frame.top->SetEnds(design.left, design.top, design.right, design.top);
        frame.left->SetEnds(design.left, design.top, design.left, design.bottom);
    }

    // These hooks default to the live desktop, and the ticks read the desktop only through them.
    PointerPixels = [this] { return parts_.Window().mapFromGlobal(QCursor::pos()); };
    MousePressed = [] { return (QGuiApplication::mouseButtons() & (Qt::LeftButton | Qt::RightButton)) != 0; };
    WindowInFront = [this] { return parts_.Window().isActiveWindow(); };
    sinceMade_.start();
    // Uses the platform's tick clock when it has one, otherwise the milliseconds since this object
    // was made, so the caret's timing always has a clock.
    ClockMs = [this] {
        if (auto* clock = platform::Platform().clock)
            return static_cast<std::int64_t>(clock->Ticks());
        return static_cast<std::int64_t>(sinceMade_.elapsed());
    };

    hoverTimer_.setInterval(100);
    QObject::connect(&hoverTimer_, &QTimer::timeout, parts.window, [this] { HoverTick(); });
    // Five seconds is only the starting interval: StartBlink and the blink rules' nextIntervalMs
    // replace it.
    blinkTimer_.setInterval(5000);
    QObject::connect(&blinkTimer_, &QTimer::timeout, parts.window, [this] { BlinkTick(); });
    bar_.OnClick(ToolItem::UnitChooser, [this] { UnitChooserClick(); });
    bar_.OnClick(ToolItem::WordList, [this] { WordListClick(); });
    bar_.OnClick(ToolItem::Listen, [this] { ListenClick(); });
    bar_.OnClick(ToolItem::StageInfo, [this] { ShowStageInfo(); });
    bar_.OnClick(ToolItem::Document, [this] { DocumentClick(); });
    bar_.OnClick(ToolItem::About, [this] { AboutClick(); });
}

void ToolBarControl::StartHover()
{
    if (!hoverTimer_.isActive())
        hoverTimer_.start();
}

void ToolBarControl::StartBlink(int intervalMs)
{
    if (intervalMs > 0)
        blinkTimer_.setInterval(intervalMs);
    blinkTimer_.start();
}

void ToolBarControl::StopBlink()
{
    blinkTimer_.stop();
}

void ToolBarControl::StopTimers()
{
    hoverTimer_.stop();
    blinkTimer_.stop();
}

void ToolBarControl::BuildFrames()
{
    // The right line gets one pixel's worth of twips more length than the others, so it also
    // covers the corner at the bottom right.
    const double pixelY = TwipsPerPixelY();
    for (FrameLines& frame : Frames) {
        const double x1 = frame.top->X1();
        const double x2 = frame.top->X2();
        const double y1 = frame.top->Y1();
        // The frame's lower edge comes from the left line's lower end, the only other design value
        // the scaler keeps.
        const double bottom = frame.left->Y2();
        frame.left->SetEnds(x1, y1, x1, bottom);
        frame.right->SetEnds(x2, y1, x2, bottom + pixelY);
        frame.bottom->SetEnds(x1, bottom, x2, bottom);
    }
}

// --- Hover frames -------------------------------------------------------------------------------------------

std::optional<ToolItem> ToolBarControl::PictureOf(HoverPlace place) const
{
    // Each fixed place has its own picture; only the right-end place depends on state.
    switch (place) {
    case HoverPlace::UnitChooser: return ToolItem::UnitChooser;
    case HoverPlace::PrevStage: return ToolItem::PrevStage;
    case HoverPlace::WordList: return ToolItem::WordList;
    case HoverPlace::Listen: return ToolItem::Listen;
    case HoverPlace::NextStage: return ToolItem::NextStage;
    case HoverPlace::StageInfo: return ToolItem::StageInfo;
    case HoverPlace::Document: return ToolItem::Document;
    case HoverPlace::About: return ToolItem::About;
    case HoverPlace::RightEnd: break;
    }
    // The right end shows whichever picture the last HoverRules::Next put there, and nothing when
    // it is None.
    switch (view_.rightEnd) {
    case RightEndPicture::StartButton: return ToolItem::Start;
    case RightEndPicture::StartFlash: return ToolItem::StartFlash;
    case RightEndPicture::SpeakButton: return ToolItem::Speak;
    case RightEndPicture::StopCycleButton: return ToolItem::StopCycle;
    case RightEndPicture::None: break;
    }
    return std::nullopt;
}

QPoint ToolBarControl::Home(ToolItem picture) const
{
    // A picture with a separate pressed-state home returns there; any other picture's home is
    // where it stands now.
    return bar_.PressHome(picture).value_or(bar_.Position(picture));
}

FrameBox ToolBarControl::BoxOf(HoverPlace place) const
{
    // Between the frame's own lines: the right line reaches a pixel below the bottom line, and a pointer on
    // the bottom line is outside like one on any other line.
    const FrameLines& frame = Frames[static_cast<int>(place)];
    return {WholeTwips(frame.top->X1()), WholeTwips(frame.top->Y1()), WholeTwips(frame.top->X2()),
            WholeTwips(frame.bottom->Y1())};
}

FrameBox ToolBarControl::BoxOf(const QRectF& r) const
{
    return {WholeTwips(r.left()), WholeTwips(r.top()), WholeTwips(r.right()), WholeTwips(r.bottom())};
}

void ToolBarControl::ApplyFrame(HoverPlace place, FrameLook look, std::optional<ToolItem> picture)
{
    const FrameLines& frame = Frames[static_cast<int>(place)];
    // A raised frame is light at top and left and dark at right and bottom; a sunken one swaps the
    // two colours; a hidden look hides all four lines.
    const bool sunken = look == FrameLook::Sunken;
    const bool shown = look != FrameLook::Hidden;
    SetLine(frame.top, sunken ? kFrameDark : kFrameLight, shown);
    SetLine(frame.left, sunken ? kFrameDark : kFrameLight, shown);
    SetLine(frame.right, sunken ? kFrameLight : kFrameDark, shown);
    SetLine(frame.bottom, sunken ? kFrameLight : kFrameDark, shown);
    if (!picture)
        return;
    // The shift is in pixels and is converted to twips from the picture's home; with, say, 15
    // twips per pixel, a shift of (1, 1) puts the picture 15 twips right of and below home.
    const QPoint shift = view_.PictureShift(place);
    const QPoint home = Home(*picture);
    const int targetLeft = home.x() + WholeTwips(shift.x() * TwipsPerPixelX());
    const int targetTop = home.y() + WholeTwips(shift.y() * TwipsPerPixelY());
    // Moving a picture repaints it; only a real change of place is worth that.
    if (bar_.Position(*picture).x() != targetLeft)
        bar_.Place(*picture, QPoint(targetLeft, targetTop));
}

void ToolBarControl::ApplyHand(bool hand)
{
    // The custom cursor is cleared only when one is set, so an idle pointer away from the buttons
    // leaves the window's cursor alone.
    if (hand)
        SetHandCursor(parts_.window);
    else if (HasCustomCursor(parts_.window))
        ClearCustomCursor(parts_.window);
}

void ToolBarControl::HoverTick()
{
    // Behind another window the frames keep their last state.
    if (!WindowInFront())
        return;
    const LessonParts& f = parts_;
    const QPoint pixels = PointerPixels();
    HoverInput in;
    // The rules work in twips, as the frames do, so the pointer is converted before the boxes are
    // compared with it.
    in.pointer = QPoint(WholeTwips(pixels.x() * TwipsPerPixelX()), WholeTwips(pixels.y() * TwipsPerPixelY()));
    in.pressed = MousePressed();
    // Both flags are true because the early return already left only the case of a window in
    // front.
    in.foreground = true;
    in.active = true;
    // Boxes are read again on every tick, so they follow any moves or rescaling of the lines.
    for (int i = 0; i < kHoverPlaceCount; ++i)
        in.frames[i] = BoxOf(static_cast<HoverPlace>(i));
    in.prevStageEnabled = bar_.Enabled(ToolItem::PrevStage);
    in.nextStageEnabled = bar_.Enabled(ToolItem::NextStage);
    in.startFlashVisible = bar_.Showing(ToolItem::StartFlash);
    in.startButtonVisible = bar_.Showing(ToolItem::Start);
    in.stopCycleVisible = bar_.Showing(ToolItem::StopCycle);
    in.speakVisible = bar_.Showing(ToolItem::Speak);
    in.stepButton = BoxOf(TwipsGeometry(bar_.Item(ToolItem::Step)));
    in.stepButtonUsable = bar_.Showing(ToolItem::Step) && bar_.StepEnabled();
    in.cueToggle = BoxOf(f.CardRow().CueToggleTwips());
    in.cueToggleVisible = f.CardRow().CueToggleShowing();

    // The rules get the previous view together with the new input, so press and hover state
    // carries over from tick to tick.
    view_ = HoverRules::Next(view_, in);
    for (int i = 0; i < kHoverPlaceCount; ++i) {
        const auto place = static_cast<HoverPlace>(i);
        // With no picture in the right-end spot its frame stays as it was.
        if (place == HoverPlace::RightEnd && view_.rightEnd == RightEndPicture::None)
            continue;
        ApplyFrame(place, view_.Look(place), PictureOf(place));
    }
    ApplyHand(view_.hand);
    // The caret advances only here, so it also stands still while the window is behind another.
    TickCaret();
}

void ToolBarControl::TickCaret()
{
    const LessonParts& f = parts_;
    BottomStrip& bottom = f.Bottom();
    // Tick returns a line only when the caret's phase changes the gap text; otherwise the text is
    // left as it is.
    const auto line = caret_.Tick(ClockMs(), bottom.ClozeShowing(), bottom.ClozeText(), f.Flow().State.ClozeCaretPos);
    if (line)
        bottom.SetClozeText(*line);
}

void ToolBarControl::PressReset(ToolItem button)
{
    // The loop skips the last place and keeps the last fixed place whose picture is `button`; if
    // none matches, RightEnd stays.
    HoverPlace place = HoverPlace::RightEnd;
    for (int i = 0; i < kHoverPlaceCount - 1; ++i)
        if (PictureOf(static_cast<HoverPlace>(i)) == button)
            place = static_cast<HoverPlace>(i);
    // A button with no fixed place is reset in the right-end place only if it is one of the four
    // right-end pictures; any other button leaves the view unchanged.
    if (place == HoverPlace::RightEnd && button != ToolItem::Start && button != ToolItem::StartFlash &&
        button != ToolItem::Speak && button != ToolItem::StopCycle)
        return;
    HoverRules::PressReset(view_, place);
    // Applied after the view is reset, so the picture moves to its home at whatever shift the
    // reset view gives that place.
    ApplyFrame(place, FrameLook::Hidden, button);
}

// --- Blink ----------------------------------------------------------------------------------------------------

void ToolBarControl::BlinkTick()
{
    const LessonParts& f = parts_;
    BlinkInput in;
    // Whether the pointer is on the start picture is read from the right-end frame's top line
    // being shown, which the last hover tick decided.
    in.pointerOnStart = Showing(Frames[static_cast<int>(HoverPlace::RightEnd)].top);
    in.active = WindowInFront();
    in.startFlashVisible = bar_.Showing(ToolItem::StartFlash);
    const BlinkAction action = BlinkRules::Tick(in, f.Flow().State.LoadFailed);
    if (action.disableStepButton)
        bar_.SetStepEnabled(false);
    if (action.nextIntervalMs > 0)
        blinkTimer_.setInterval(action.nextIntervalMs);
    // A flip swaps the two start pictures: if the flash is showing it is hidden and the plain
    // picture shown, and the other way round.
    if (action.flip) {
        const bool flashOn = bar_.Showing(ToolItem::StartFlash);
        bar_.Show(ToolItem::StartFlash, !flashOn);
        bar_.Show(ToolItem::Start, flashOn);
    }
    if (action.message)
        ShowMessage(*action.message, action.style, parts_.Flow().Session.Unit);
}

// --- The start action -------------------------------------------------------------------------------------------

void ToolBarControl::ShowWorkStarted()
{
    // Both start pictures are reset while still showing, so no hover frame or shifted picture is
    // left behind once they are hidden.
    PressReset(ToolItem::Start);
    PressReset(ToolItem::StartFlash);
    bar_.Show(ToolItem::Start, false);
    bar_.Show(ToolItem::StartFlash, false);
    bar_.Show(ToolItem::Speak, true);
    bar_.SetStepEnabled(true);
    blinkTimer_.stop();
    // Every visible stage information window among the top-level windows is hidden, so the one
    // opened at load steps aside.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* info = qobject_cast<StageInfoForm*>(window); info && info->isVisible())
            info->hide();
}

// --- Button actions ---------------------------------------------------------------------------------------------

void ToolBarControl::GiveFocusBack()
{
    // Focus comes back to the lesson window only in the intro stage; other stages keep the focus
    // where the dialog left it.
    if (parts_.Flow().Session.Stage == kIntroStage) {
        parts_.Window().activateWindow();
        parts_.Window().setFocus();
    }
}

void ToolBarControl::ShowModalOver(QDialog* dialog)
{
    PlaceOverLessonWindow(dialog);
    // A dialog that is still showing is hidden first, so exec starts it from the hidden state.
    if (dialog->isVisible())
        dialog->hide();
    dialog->exec();
    GiveFocusBack();
}

void ToolBarControl::UnitChooserClick()
{
    const LessonParts& f = parts_;
    f.Window().setCursor(Qt::WaitCursor);
    PressReset(ToolItem::UnitChooser);
    // The hourglass stays only while the list is filled, which can take time.
    f.Stages().FillUnitList();
    // The list is ready: the dialog is not kept waiting under an hourglass.
    f.Window().unsetCursor();
    ShowModalOver(&f.UnitChooser());
}

void ToolBarControl::WordListClick()
{
    PressReset(ToolItem::WordList);
    const std::optional<ReviewRound>& review = parts_.Flow().State.Review;
    // During a review round the word list is given the review's units and its number of cards
    // instead of the plain session.
    if (review)
        ShowWordList(parts_.window, parts_.Flow().Session, ReviewUnits(*review),
                     static_cast<int>(review->cards.size()));
    else
        ShowWordList(parts_.window, parts_.Flow().Session);
    GiveFocusBack();
}

void ToolBarControl::ListenClick()
{
    const LessonParts& f = parts_;
    f.Speech().StopSpeech();
    PressReset(ToolItem::Listen);
    // The speaking cycle ends here, as the stop button ends it, also in the pause between two turns; the
    // learner starts it again with the start picture.
    const bool cycling = bar_.Showing(ToolItem::StopCycle);
    if (cycling)
        f.Speech().EndCycle();
    ShowListeningLauncher(f.window, f.Flow().Session, f.services.options, f.Sound(),
                          [&f] { f.Speech().PlaybackCheck(); });
    GiveFocusBack();
    if (cycling)
        blinkTimer_.start();
    // Shown again once the launcher and the focus step are done.
    f.Window().show();
}

bool ToolBarControl::WorkStarted() const
{
    // Work has started when neither start picture is showing, whether plain or flashing.
    return !bar_.Showing(ToolItem::Start) && !bar_.Showing(ToolItem::StartFlash);
}

void ToolBarControl::ShowStageInfoWhenShown()
{
    if (parts_.Window().isVisible())
        ShowStageInfo();
    else
        stageInfoWhenShown_ = true;
}

bool ToolBarControl::TakeStageInfoWhenShown()
{
    // Reads the flag and clears it in one step, so a request made before the window was shown is
    // served only once.
    return std::exchange(stageInfoWhenShown_, false);
}

void ToolBarControl::ShowStageInfo()
{
    const LessonParts& f = parts_;
    // A click while the window is hidden does nothing; ShowStageInfoWhenShown keeps the request
    // for later.
    if (!f.Window().isVisible())
        return;
    PressReset(ToolItem::StageInfo);
    // Qualified with vx:: to call the free function of the same name rather than this member.
    vx::ShowStageInfo(f.window, f.services.options, f.Cards().WordFontSize(), parts_.Flow().Session.Stage,
                      f.Flow().State.IntroStep, WorkStarted(), f.Bottom().BottomText());
}

void ToolBarControl::DocumentClick()
{
    const LessonParts& f = parts_;
    PressReset(ToolItem::Document);
    f.Window().setCursor(Qt::WaitCursor);
    // The guide document is opened from the program's folder under the hourglass cursor.
    OpenDocument(ProgramFolder() + ShortName(Short::GuideDocument));
    f.Window().unsetCursor();
}

void ToolBarControl::AboutClick()
{
    const LessonParts& f = parts_;
    f.Speech().StopSpeech();
    PressReset(ToolItem::About);
    ShowAbout(f.window);
    GiveFocusBack();
    // A running speaking cycle is ended by clicking its stop button, so it goes through the same
    // handler as the learner's click.
    if (bar_.Showing(ToolItem::StopCycle))
        bar_.Click(ToolItem::StopCycle);
}

} // namespace vx
