#include "lesson/StageDisplay.h"

#include "lesson/BottomStrip.h"
#include "lesson/CardArea.h"
#include "lesson/CardLabels.h"
#include "lesson/CardLineRow.h"
#include "lesson/LessonColours.h"
#include "lesson/LessonParts.h"
#include "lesson/LessonToolBar.h"
#include "lesson/ReviewControl.h"
#include "lesson/SharedUnits.h"
#include "lesson/SpeechControl.h"
#include "lesson/ToolBarControl.h"
#include "lesson/UnitChooserForm.h"
#include "platform/ClipboardService.h"
#include "platform/EventPump.h"
#include "platform/Platform.h"
#include "practice/LessonFlow.h"
#include "practice/LessonStages.h"
#include "practice/ProgressWidths.h"
#include "practice/StagePlan.h"
#include "support/Globals.h"
#include "support/Shutdown.h"
#include "support/StageOptions.h"
#include "support/SystemKit.h"
#include "support/UnitLimits.h"
#include "text/Catalog.h"
#include "text/StrKit.h"
#include "widgets/FormKit.h"

#include <algorithm>
#include <cmath>

namespace vx {

namespace {

void ProcessPendingEvents()
{
    if (auto* events = platform::Platform().events)
        events->ProcessPending();
}

// Keeps the window from painting while it is rebuilt, so a half-built stage is never seen.
class PaintFreeze {
public:
    explicit PaintFreeze(QWidget& window) : window_(window), frozen_(window.isVisible())
    {
        if (frozen_)
            window_.setUpdatesEnabled(false);
    }
    ~PaintFreeze() { Release(); }
    void Release()
    {
        if (frozen_) {
            window_.setUpdatesEnabled(true);
            frozen_ = false;
        }
    }

private:
    QWidget& window_;
    bool frozen_;
};

} // namespace

void StageDisplay::ShowStage()
{
    const LessonParts& f = parts_;
    LessonState& s = f.Flow().State;
    LessonSession& session = f.Flow().Session;
    PaintFreeze freeze(f.Window());

    if (auto* clipboard = platform::Platform().clipboard)
        clipboard->Clear();
    f.ToolBarActions().SetBlinkInterval(100);
    f.Window().setCursor(Qt::WaitCursor);
    f.Speech().StopSpeech();

    session.Card = 0;
    s.HighlightBusy = false;
    s.HighlightWaiting = false;
    f.Cards().HideHighlight();
    f.Bottom().HideCloze();
    f.Speech().StageShown();
    s.StepsDone = 0;
    f.ToolBar().ResetProgress();

    f.ToolBar().ShowStageIcon(-1);
    f.CardRow().HideControls();
    for (ToolItem item : {ToolItem::StopCycle, ToolItem::Speak, ToolItem::StartFlash, ToolItem::ReplayIndicator,
                          ToolItem::RecordingIndicator})
        f.ToolBar().Show(item, false);
    f.ToolBar().Show(ToolItem::Start, true);

    // The preview look: grey until work starts.
    f.CardRow().SetPreviewLook();
    f.Bottom().SetBottomColour(kPreviewGrey);

    if (s.Review) {
        // The review's cards are in memory; the course unit is read again when it ends.
        s.LastLoadedUnit = 0;
    } else if (!LoadCurrentUnit()) {
        f.Window().unsetCursor();
        return;
    } else {
        s.LastLoadedUnit = session.Unit;
    }

    f.ToolBar().SetCaptions(s.Review ? texts::ReviewCaption() : texts::UnitCaption(session.Unit),
                            texts::StageCaption(session.Stage + 1));
    f.Window().setWindowTitle(QStringLiteral(" Voxtera  :  ") + f.ToolBar().UnitCaption());
    f.Bottom().ClearBottomText();
    // A review is no place in the course: the next run starts at the unit the learner had reached.
    StageOptions* options = parts_.services.options;
    if (session.Unit != 0 && options && !s.Review)
        options->SaveUnit(session.Unit);

    f.ToolBar().SetStepEnabled(false);
    f.ToolBarActions().StartBlink();
    f.Flow().UpdateStageButtons();
    f.ToolBar().SetStepTip(PlanStage(session.Stage).StepTip);

    f.Flow().PrepareStage();
    f.Labels().Fill();
    f.Labels().ResetPointers();

    const StagePlan plan = PlanStage(session.Stage);
    const double sx = f.LayoutScaleX();
    f.ToolBar().ShowStageIcon(std::clamp<int>(session.Stage, kIntroStage, kSpeakingStage));
    if (session.Stage == kIntroStage)
        f.ToolBar().Show(ToolItem::Speak, false);
    if (plan.Layout != 0)
        SwitchLayout(plan.Layout);
    switch (plan.WordBox) {
    case WordBoxPlace::FrameLeft: PlaceWordBoxAtFrameLeft(); break;
    case WordBoxPlace::Centred: {
        f.CardRow().SetWordBoxText(session.Text(CardKind::Word));
        f.CardRow().PlaceWordBox(std::floor((PixelsToTwipsX(f.Window().width()) - f.CardRow().WordBoxWidth()) / 2));
        f.CardRow().ShowWordBox();
        break;
    }
    case WordBoxPlace::Hidden: break;
    }
    const QString lineText = session.Text(plan.CardLineKind);
    const CardKind tag = plan.KeepsTag ? f.Flow().CardLineTag : plan.CardLineTag;
    switch (plan.CardLine) {
    case CardLinePlace::Wide: PlaceCardLine(1800 * sx, 6035 * sx, lineText, tag); break;
    case CardLinePlace::Left: PlaceCardLine(45 * sx, 4933 * sx, lineText, tag); break;
    case CardLinePlace::Hidden: f.CardRow().HideCardLine(); break;
    }
    if (plan.CueToggle)
        f.CardRow().ShowCueToggle();
    if (plan.BottomLine) {
        f.Bottom().CentreCloze(PixelsToTwipsX(f.Window().width()), sx);
        f.Bottom().SetBottomText(session.Text(CardKind::Word) + QStringLiteral("  -  ") +
                                 session.Text(CardKind::Translation));
    }
    if (session.Stage == kIntroStage && s.HasWrongCard()) {
        // A relearning pass: the cards already known count as done.
        s.StepsDone = static_cast<std::int16_t>(kIntroSubSteps * s.CountResults(kAnsweredRight));
        f.ToolBar().ShowProgressTwips(
            std::floor(f.ToolBar().TrackRoomTwips() * s.StepsDone / (kIntroSubSteps * s.CardsInPlay())));
    }
    if (plan.AnswerBox) {
        // The word labels' fill has set the answers each card owes.
        f.CardRow().PrepareAnswerBox();
        f.Speech().StopClock();
    }
    f.Window().unsetCursor();

    if (!s.StageInfoShown && options && options->FlagOn(session.Stage + 1)) {
        freeze.Release();
        s.StageInfoShown = true;
        if (!f.Window().isVisible()) {
            // The first stage of the run: the start sequence shows the window and takes the splash down
            // first; a modal dialog now would stand under the splash and hold the start up.
            f.ToolBarActions().ShowStageInfoWhenShown();
        } else {
            f.Window().repaint();
            ProcessPendingEvents();
            f.ToolBarActions().ShowStageInfo();
        }
    }
    freeze.Release();

    if (session.Stage == kSpeakingStage && !s.RecordingChecked) {
        f.Speech().RecordingCheck();
        s.RecordingChecked = true;
        // The check's fallback may have skipped the speaking stage and moved on to the next unit.
        if (session.Stage == kIntroStage) {
            s.SpeakingStageSkipped = true;
            ShowStage();
        }
    }
}

bool StageDisplay::LoadCurrentUnit()
{
    LessonState& s = parts_.Flow().State;
    LessonSession& session = parts_.Flow().Session;
    if (s.LastLoadedUnit == session.Unit)
        return true;
    const UnitLibrary units = SharedUnits(parts_.services);
    UnitLoad load = units.Load(session.Unit);
    s.LoadResult = static_cast<std::int16_t>(load.result);
    // Show the first unit that loads; the blink timer reports the failure once.
    for (int n = 1; !load.Loaded() && n <= kHighestLoadedUnit; ++n) {
        s.LoadFailed = true;
        session.Unit = static_cast<std::int16_t>(n);
        load = units.Load(n);
    }
    if (load.Loaded()) {
        session.Cards = std::move(*load.cards);
        return true;
    }
    ShowMessage(texts::NoUnitLoads, box::Stop);
    EndProgramNow(1);
    return false;
}

void StageDisplay::PlaceWordBoxAtFrameLeft()
{
    const LessonParts& f = parts_;
    const double left = f.Cards().PaperLeft();
    f.CardRow().PlaceWordBox(left);
    f.CardRow().SetWordBoxText(f.Flow().Session.Text(CardKind::Word));
    f.CardRow().ShowWordBox();
}

void StageDisplay::PlaceCardLine(double left, double width, const QString& text, CardKind tag)
{
    const LessonParts& f = parts_;
    f.CardRow().PlaceCardLine(left, width);
    f.Flow().CardLineTag = tag;
    f.CardRow().SetCardLineText(text);
}

void StageDisplay::FillUnitList()
{
    QStringList units;
    const UnitLibrary library = SharedUnits(parts_.services);
    for (int n = 1; n <= kHighestListedUnit; ++n) {
        if (library.Exists(n))
            units << ThreeDigits(n);
    }
    // Words due come first: the review, with how many there are.
    parts_.UnitChooser().SetUnits(units, parts_.Reviews().DueToday());
}

} // namespace vx
