/*
 * Builds the lesson window and carries out what the lesson's flow asks of it. The constructor
 * makes the four parts and records them in parts_. It then makes the behaviour objects in turn,
 * storing each in parts_ and hooking tool bar and card line clicks to the flow or the speech
 * control. UseServices must come before Load, which runs the start sequence: sound shutdown steps,
 * a disk check, names and tips, scaling, fonts, stacking, cue sounds, pre-drawn strips and the
 * first stage. The view overrides below mostly forward to one part or behaviour object, or ask the
 * learner through a message box.
 */
#include "lesson/LessonForm.h"

#include "audio/MciSound.h"
#include "audio/SoundSystem.h"
#include "dialogs/ListeningLauncherForm.h"
#include "dialogs/StatisticsForm.h"
#include "lesson/BottomStrip.h"
#include "lesson/CardArea.h"
#include "lesson/CardLabels.h"
#include "lesson/CardLineRow.h"
#include "lesson/CueImages.h"
#include "lesson/KeyFilter.h"
#include "lesson/LabelClicks.h"
#include "lesson/LessonColours.h"
#include "lesson/ReviewControl.h"
#include "lesson/SharedUnits.h"
#include "lesson/SpeechControl.h"
#include "lesson/StageDisplay.h"
#include "lesson/StatisticsButton.h"
#include "lesson/ToolBarControl.h"
#include "lesson/UnitChooserForm.h"
#include "lesson/VoiceFeedback.h"
#include "platform/ClipboardService.h"
#include "platform/EventPump.h"
#include "platform/KeyboardLayouts.h"
#include "platform/MessageBoxService.h"
#include "platform/Platform.h"
#include "platform/ScreenMetrics.h"
#include "support/DiskSpace.h"
#include "support/FileStore.h"
#include "support/Globals.h"
#include "support/Shutdown.h"
#include "support/SplashStatus.h"
#include "support/StageOptions.h"
#include "support/SystemKit.h"
#include "text/Catalog.h"
#include "widgets/FirstPaint.h"
#include "widgets/FormKit.h"
#include "widgets/Pictures.h"

#include <QCloseEvent>
#include <QIcon>
#include <QPushButton>
#include <QRandomGenerator>
#include <utility>

namespace vx {

LessonForm::LessonForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    InitPictures();
    // The flow draws its random numbers here: a double from Qt's global generator, at least 0 and
    // below 1.
    flow_.CardRandom = [] { return QRandomGenerator::global()->generateDouble(); };
    flow_.Units = [this] { return SharedUnits(parts_.services); };
    // Stage numbers start at 0 and option flags at 1, so stage 0 reads flag 1; with no options the
    // information is never wanted.
    flow_.StageInfoWanted = [this](int stage) {
        return parts_.services.options && parts_.services.options->FlagOn(stage + 1);
    };
    flow_.UseAnswers(&Answers);
    // The parts must exist before parts_ can point at them and before any behaviour object below
    // is handed parts_.
    BuildControls();
    // The window's own sound is used until UseServices hands over the run's, and UseServices falls
    // back to it too.
    parts_.services.sound = &ownSound_;
    parts_.window = this;
    parts_.flow = &flow_;
    parts_.answers = &Answers;
    parts_.cues = &cues_;
    parts_.bar = bar_.get();
    parts_.cards = cards_.get();
    parts_.row = row_.get();
    parts_.bottom = bottom_.get();
    parts_.testButton = testButton_;
    stages_ = std::make_unique<StageDisplay>(parts_);
    parts_.stages = stages_.get();
    labels_ = std::make_unique<CardLabels>(*cards_, State, Session);
    parts_.labels = labels_.get();
    clicks_ = std::make_unique<LabelClicks>(*cards_, flow_);
    speech_ = std::make_unique<SpeechControl>(parts_);
    parts_.speech = speech_.get();
    // KeyFilter keeps a reference to parts_, not a copy, so it also sees entries filled in after
    // this line and services set later by UseServices.
    keys_ = std::make_unique<KeyFilter>(parts_);
    parts_.keys = keys_.get();
    // The statistics key opens the same window as the statistics button.
    keys_->ShowStatistics = [this] { ShowStatistics(); };
    // At each call the callback asks the speech cycle whether recording is unavailable.
    voice_ = new VoiceFeedback(*this, *cards_, flow_, [this] { return speech_->Cycle().RecordingUnavailable(); });
    parts_.voice = voice_;
    bar_->OnClick(ToolItem::StopCycle, [this] { speech_->StopCycleClicked(); });
    bar_->OnClick(ToolItem::Speak, [this] { speech_->Speak(); });
    row_->OnCueToggleClick([this] { speech_->CueToggleClicked(); });
    toolBar_ = std::make_unique<ToolBarControl>(parts_);
    parts_.toolBar = toolBar_.get();
    bar_->OnClick(ToolItem::PrevStage, [this] { flow_.PrevStageClick(); });
    bar_->OnClick(ToolItem::NextStage, [this] { flow_.NextStageClick(); });
    // Start hides its own button before work starts; StartFlash leaves its button as it is.
    bar_->OnClick(ToolItem::Start, [this] {
        bar_->Show(ToolItem::Start, false);
        flow_.StartWork();
    });
    bar_->OnClick(ToolItem::StartFlash, [this] { flow_.StartWork(); });
    bar_->OnClick(ToolItem::Step, [this] { flow_.Step(); });
    statistics_ = std::make_unique<StatisticsButton>(*this, [this] { ShowStatistics(); });
    reviews_ = std::make_unique<ReviewControl>(flow_, [this] { return SharedUnits(parts_.services); });
    parts_.reviews = reviews_.get();
    // The unit chooser is made with new and kept only in parts_.
    parts_.unitChooser = new UnitChooserForm(*this, *bar_, flow_, *reviews_);
}

LessonForm::~LessonForm() = default;

// Every service is replaced at once, which loses the sound pointer set earlier; when the new
// services carry none, the window's own sound is put back, so this call never leaves the sound
// entry empty.
void LessonForm::UseServices(const RunServices& services)
{
    parts_.services = services;
    if (!parts_.services.sound)
        parts_.services.sound = &ownSound_;
}

// Everything is placed in twips at the design size; ScaleAndCentre later scales the window from
// these sizes.
void LessonForm::BuildControls()
{
    setObjectName(QStringLiteral("LessonForm"));
    QPalette p = palette();
    p.setColor(QPalette::Window, kWindowGrey);
    setPalette(p);
    // Without background filling, the grey palette entry would not be painted behind the controls.
    setAutoFillBackground(true);
    SetTwipsGeometry(this, 0, 0, kLessonDesignWidth, kLessonDesignHeight);

    cards_ = std::make_unique<CardArea>(*this);
    bar_ = std::make_unique<LessonToolBar>(*this);
    row_ = std::make_unique<CardLineRow>(*this);
    bottom_ = std::make_unique<BottomStrip>(*this);
    // The bottom line shares the card line's tip, so the row is made before the bottom strip is
    // given it.
    bottom_->SetBottomLineTip(row_->CardLineTip());

    testButton_ = new QPushButton(QStringLiteral("Тестирование  редких окон"), this);
    SetTwipsGeometry(testButton_, 2400, 2700, 3000, 450);
}

bool LessonForm::Load()
{
    // 1. The voice device lives for the run; closing the window stops the cue and closes the device.
    TheMciSound();
    // A hook that is already set is kept, so one set before Load is not replaced.
    ShutdownSteps& steps = TheShutdownSteps();
    if (!steps.stopCue)
        steps.stopCue = [] { StopCue(); };
    if (!steps.closeSoundDevice)
        steps.closeSoundDevice = [] { TheMciSound().Send(ShortName(Short::CloseWord)); };
    // The test button built by BuildControls stays hidden from the start sequence on.
    testButton_->hide();

    // 2. Recordings and settings need room on the program's drive.
    if (!HasFreeSpace(300000)) {
        ShowMessage(texts::DiskFull, box::Stop);
        EndProgramNow(1);
        return false;
    }
    SplashStatus(texts::StatusWindow());
    SplashStatus(texts::StatusWords());
    // The tool bar and the bottom strip both take the row's strip picture.
    bar_->SetStripPicture(row_->StripPicture());
    bottom_->SetStripPicture(row_->StripPicture());

    cards_->LayOutLabels();

    // The names before the tips: the catalog text read last keys the shared generator, and stays as it was.
    bar_->SetAccessibleTexts();
    row_->SetAccessibleTexts();
    bottom_->SetAccessibleTexts();
    cards_->SetAccessibleTexts();
    bar_->SetToolTips();
    row_->SetToolTips();
    // Scaling comes after the labels are laid out and named, and before the font and fit steps
    // below, which use the scaled sizes.
    ScaleAndCentre();

    // 10. The word labels take the card line's font as scaled; the card line and word box fit from its size too.
    const auto useWordPoints = [this](double points) {
        cards_->SetWordFontSize(points);
        row_->SetWordFontSize(points);
    };
    cards_->SetWordFontName(row_->CardLineFont().family());
    useWordPoints(row_->CardLineFont().pointSizeF());

    // 11. The tool bar's panels, bars, press homes and step button follow the scale.
    bar_->FitToScale();
    // 12. The paper and the strips go to the back, under everything on them.
    cards_->CompleteGrid();
    bottom_->SendStripBack();
    row_->SendStripBack();
    bar_->SendStripBack();
    // 15. The word box sits in the card line's row, in its frame.
    row_->FitToScale();

    // 17. The hover frames, now that their design lines are scaled.
    toolBar_->BuildFrames();
    cards_->StraightenDivider();

    SplashStatus(texts::StatusCues());
    // On failure, LoadCueSounds has already told the learner and ended the program.
    if (!LoadCueSounds())
        return false;

    // 21. Few colours: light grey would dither.
    auto* screen = platform::Platform().screen;
    // A depth of 0 counts as unknown and keeps the normal colours; a depth of 8 bits or fewer
    // switches the bar to few colours.
    if (screen && screen->ColourDepth() > 0 && screen->ColourDepth() <= 8)
        bar_->UseFewColours();
    // When the card line font gave no family or a size of 0, the word labels fall back to MS Sans
    // Serif at 12 points.
    if (cards_->WordFontName().isEmpty())
        cards_->SetWordFontName(QStringLiteral("MS Sans Serif"));
    if (cards_->WordFontSize() == 0)
        useWordPoints(12);

    // Sizes are final: the strips are drawn meanwhile, ready for the first paint.
    bar_->DrawStripAhead();
    row_->DrawStripAhead();
    bottom_->DrawStripAhead();

    SplashStatus(texts::StatusUnit());
    SetLessonWindow(this);
    flow_.ShowStage();
    if (State.LastLoadedUnit == 0)
        return false; // no unit could be loaded; the program is ending

    // Events queued during the start sequence are handled before Load reports success.
    if (auto* events = platform::Platform().events)
        events->ProcessPending();
    return true;
}

void LessonForm::ScaleAndCentre()
{
    const double screenWidth = ScreenWidthTwips();
    const double screenHeight = ScreenHeightTwips();
    // Each factor compares the screen's size with 9600 and 6900 twips, with 300 twips of height
    // held back. For example, a 1024 by 768 screen at 15 twips a pixel gives 15360/9600 = 1.6 and
    // (11520 - 300)/6900 ≈ 1.626.
    State.ScaleX = screenWidth / 9600;
    State.ScaleY = (screenHeight - 300) / 6900;
    // The whole window, title bar and borders too, must lie in the work area, which leaves out the desktop's
    // panels. The larger factor fills a 4:3 or 5:4 screen best; where it is too big, the largest factor that
    // fits, which is never smaller than the smaller factor when that one fits.
    auto* screen = platform::Platform().screen;
    // Without a screen service, the area and frame are empty and the room is 0, so fits fails and
    // the else branch takes the smaller factor.
    const QRect area = screen ? screen->AvailablePixels() : QRect();
    const QMargins frame = screen ? screen->WindowFramePixels() : QMargins();
    const int roomWidth = area.width() - frame.left() - frame.right();
    const int roomHeight = area.height() - frame.top() - frame.bottom();
    const auto fits = [&](double factor) {
        return TwipsToPixelsX(kLessonDesignWidth * factor) <= roomWidth &&
               TwipsToPixelsY(kLessonDesignHeight * factor) <= roomHeight;
    };
    // The larger factor is tried first: 1.626 in the example above.
    double scale = std::max(State.ScaleX, State.ScaleY);
    if (!fits(scale) && roomWidth > 0 && roomHeight > 0) {
        scale =
            std::min(PixelsToTwipsX(roomWidth) / kLessonDesignWidth, PixelsToTwipsY(roomHeight) / kLessonDesignHeight);
        // Pixels are whole: step down until the rounded size fits too.
        while (!fits(scale) && scale > 0.5)
            scale -= 0.001;
    } else if (!fits(scale)) {
        scale = std::min(State.ScaleX, State.ScaleY);
    }
    ScaleForm(this, scale, scale);
    // The size reached here is fixed, so the window keeps it from now on.
    setFixedSize(size());
    // A window is placed by its frame's top left corner.
    const QSize outer = size().grownBy(frame);
    // The outer size is centred in the work area: an area at x 0 that is 1920 pixels wide, with an
    // outer width of 1000, gives a left of 460 pixels, stored in twips.
    SetTwipsLeft(this, PixelsToTwipsX(area.x() + (area.width() - outer.width()) / 2));
    SetTwipsTop(this, PixelsToTwipsY(area.y() + (area.height() - outer.height()) / 2));
}

bool LessonForm::LoadCueSounds()
{
    FileStore localStore;
    // Without a store among the services, a local FileStore that lives only for this call is read.
    FileStore& store = parts_.services.store ? *parts_.services.store : localStore;
    const QString path = store.KindPath(QStringLiteral("b"));
    const qint64 length = store.FileLength(path);
    // A file shorter than kCueFileMinimumLength is refused before it is read; either failure ends
    // the program.
    if (length < kCueFileMinimumLength || !ReadCueImages(store, path, cues_)) {
        // The splash must not stand over the box.
        HideSplash();
        // The message is shown only when a message box service exists, but the program ends either
        // way.
        if (auto* box = platform::Platform().messageBox)
            box->Show(texts::CueFileBad() + texts::ReinstallFolder(ProgramFolder()), kAppTitle, StyleWord(box::Stop));
        EndProgramNow(1);
        return false;
    }
    return true;
}

void LessonForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Tool bar hover effects run from the first showing on.
    toolBar_->StartHover();
    SnapButtons(this);
    // Both are asked on separate lines rather than in one ||, so each is taken even when the other
    // is set.
    const bool info = toolBar_->TakeStageInfoWhenShown();
    const bool offer = reviews_->TakeOfferWhenShown();
    if (info || offer) {
        // Asked for before the start sequence showed the window: opened once the window is on the screen,
        // so that the learner sees the lesson at once and the question or the information over it. A review
        // taken up shows its own stage, with that stage's information.
        AfterFirstPaint(this, [this, info, offer] {
            if (offer && reviews_->Offer())
                return;
            if (info)
                ShowStageInfo();
        });
    }
}

void LessonForm::closeEvent(QCloseEvent* event)
{
    // The close is accepted, and the whole program is shut down, not only the window.
    event->accept();
    ShutDownProgram();
}

// --- Stage display, word list and the seams of the later parts ------------------------------------------------

void LessonForm::ShowStage()
{
    stages_->ShowStage();
}

void LessonForm::PressEffect(StageButton button)
{
    if (button == StageButton::Previous) {
        toolBar_->PressReset(ToolItem::PrevStage);
        return;
    }
    toolBar_->PressReset(ToolItem::NextStage);
    if (auto* events = platform::Platform().events)
        events->ProcessPending();
}
bool LessonForm::AskLeaveStage()
{
    // True only for Yes; the second button, No, is the default.
    return ShowMessage(texts::LeaveStage, box::YesNo | box::Information | box::SecondDefault) == Answer::Yes;
}
void LessonForm::SetStageButtons(bool previousOn, bool nextOn)
{
    bar_->SetStageButtons(previousOn, nextOn);
}
void LessonForm::StageFinished(int unit, int stage)
{
    Answers.StageDone(unit, stage);
}
void LessonForm::UnitFinished(int unit, int lastStage)
{
    // The unit is recorded before the listening offer is made.
    Answers.UnitDone(unit, lastStage);
    OfferListeningAtUnitEnd(this, Session, parts_.services.options, parts_.Sound(),
                            [this] { speech_->PlaybackCheck(); });
}
void LessonForm::TellReviewDone(int words)
{
    ShowMessage(texts::ReviewDone, box::Information, words);
}
void LessonForm::TellRoundOver(int right, int cards)
{
    ShowMessage(texts::RoundOver, box::Information, right, cards);
}

void LessonForm::ActivateColumn(int card)
{
    labels_->ActivateColumn(card);
}
void LessonForm::ResetLabelPointers()
{
    labels_->ResetPointers();
}

void LessonForm::StopSpeech()
{
    speech_->StopSpeech();
}
void LessonForm::Speak()
{
    speech_->Speak();
}
void LessonForm::PlaybackCheck()
{
    speech_->PlaybackCheck();
}
void LessonForm::StepStarted()
{
    speech_->StepStarted();
}
void LessonForm::StartAnswerClock(int ticks)
{
    speech_->StartAnswerClock(ticks);
}
void LessonForm::WorkStarting()
{
    speech_->WorkStarting();
}
void LessonForm::ShowStageInfo()
{
    toolBar_->ShowStageInfo();
}
void LessonForm::ShowStatistics()
{
    OpenStatisticsWindow(this, Answers.Store(), reviews_->Schedule());
}

// --- The view: what the flow shows --------------------------------------------------------------------------

namespace {

// These are the answer box's colours, in the program's 0x00BBGGRR form: 0x0000FF is pure red,
// 0x00FF00 is pure green, and 0x80FFFF, with red and green full and blue at 0x80, is a pale
// yellow.
const QColor kAnswerAwaited = Qt::white;
const QColor kAnswerWrong = BgrColour(0x0000FF);
const QColor kAnswerRight = BgrColour(0x00FF00);
const QColor kAnswerLate = BgrColour(0x80FFFF);

} // namespace

void LessonForm::ShowWorkStarted()
{
    toolBar_->ShowWorkStarted();
    row_->SetWorkLook();
    bottom_->SetBottomColour(Qt::white);
}
void LessonForm::ShowSpeakingControls()
{
    bar_->Show(ToolItem::Speak, false);
    bar_->SetStepEnabled(true);
    row_->SetWordBoxColour(Qt::black);
    bar_->Show(ToolItem::StopCycle, true);
}
void LessonForm::SetStepEnabled(bool on)
{
    bar_->SetStepEnabled(on);
}
void LessonForm::RepaintStepButton()
{
    bar_->Repaint(ToolItem::Step);
}
void LessonForm::FocusStep()
{
    bar_->FocusStep();
}
int LessonForm::ProgressTrackWidth() const
{
    return bar_->TrackWidth();
}
void LessonForm::ShowProgress(int pixels)
{
    bar_->ShowProgress(pixels);
}
void LessonForm::ShowResultBars(int knownWidth, int badLeft, int badWidth)
{
    bar_->ShowResultBars(knownWidth, badLeft, badWidth);
}
void LessonForm::ShowDoneMark(int card)
{
    cards_->ShowDoneMark(card);
}
void LessonForm::ShowLabelPlain(int card)
{
    cards_->SetWordLabelColour(card, Qt::black);
}
void LessonForm::RepaintLabel(int card)
{
    cards_->RepaintWordLabel(card);
}
void LessonForm::ShowHighlight(int label, unsigned colour, bool right)
{
    // The flow gives colours as 0x00BBGGRR numbers, and they are turned into QColor here.
    cards_->ShowHighlight(label, BgrColour(colour), right);
}
void LessonForm::HideHighlight()
{
    cards_->HideHighlight();
}
void LessonForm::SetHighlightHand()
{
    cards_->SetHighlightHand();
}
// The hand cursor is only ever set here, never taken off, while the label always goes back to
// black.
void LessonForm::EnableLabel(int card, bool hand)
{
    cards_->EnableWordLabel(card);
    if (hand)
        cards_->SetWordLabelHand(card, true);
    cards_->SetWordLabelColour(card, Qt::black);
}
void LessonForm::ShowKeyFrame(int label)
{
    cards_->ShowKeyFrame(label);
}
void LessonForm::HideKeyFrame()
{
    cards_->HideKeyFrame();
}
void LessonForm::SetCardLine(const QString& text)
{
    row_->SetCardLineText(text);
}
QString LessonForm::CardLine() const
{
    return row_->CardLineText();
}
void LessonForm::RepaintCardLine()
{
    row_->RepaintCardLine();
}
void LessonForm::SetWordBox(const QString& text)
{
    row_->SetWordBoxText(text);
}
QString LessonForm::WordBox() const
{
    return row_->WordBoxText();
}
void LessonForm::SetBottomText(const QString& text)
{
    bottom_->SetBottomText(text);
}
void LessonForm::MatchClozeFont()
{
    bottom_->SetClozeFont(row_->CardLineFont());
}
void LessonForm::ShowCloze(const QString& line)
{
    // The cloze is shown, the bottom text is cleared, and the cloze is repainted at once.
    bottom_->ShowCloze(line);
    bottom_->ClearBottomText();
    bottom_->RepaintCloze();
}
void LessonForm::FillCloze(const QString& phrase)
{
    bottom_->SetClozeText(phrase);
    bottom_->RepaintCloze();
}
void LessonForm::HideCloze()
{
    bottom_->HideCloze();
}
QString LessonForm::ClozeLetters()
{
    return texts::LetterSet();
}
void LessonForm::OpenAnswerBox()
{
    row_->OpenAnswerBox();
}
// The box is cleared, coloured and enabled before it is focused, because a disabled widget cannot
// take the focus.
void LessonForm::AwaitAnswer()
{
    row_->ClearAnswer();
    row_->SetAnswerColour(kAnswerAwaited);
    row_->SetAnswerEnabled(true);
    row_->FocusAnswer();
}
void LessonForm::SetAnswerEnabled(bool on)
{
    row_->SetAnswerEnabled(on);
}
QString LessonForm::AnswerText() const
{
    return row_->AnswerText();
}
void LessonForm::ShowVerdict(TypedVerdict verdict)
{
    switch (verdict) {
    case TypedVerdict::Wrong: row_->SetAnswerColour(kAnswerWrong, verdict); break;
    case TypedVerdict::RightLate: row_->SetAnswerColour(kAnswerLate, verdict); break;
    case TypedVerdict::Right: row_->SetAnswerColour(kAnswerRight, verdict); break;
    }
}
void LessonForm::SayWord()
{
    // The indicator is repainted at once so that it is drawn before Speak is called, and it is
    // hidden when Speak returns; the word spoken is the session's sound 0.
    bar_->Show(ToolItem::SpeakingIndicator, true);
    bar_->Repaint(ToolItem::SpeakingIndicator);
    parts_.Sound().Speak(Session.Sound(0));
    bar_->Show(ToolItem::SpeakingIndicator, false);
}
void LessonForm::PlayCue(CueSound cue)
{
    switch (cue) {
    case CueSound::Key: parts_.Sound().PlayCue(cues_.Key); break;
    case CueSound::Step: parts_.Sound().PlayCue(cues_.Step); break;
    case CueSound::Wrong: parts_.Sound().PlayCue(cues_.Wrong); break;
    }
}
void LessonForm::StopClock()
{
    speech_->StopClock();
}
void LessonForm::Pause(int milliseconds)
{
    // Milliseconds become seconds for Wait, so 1500 becomes 1.5.
    Wait(static_cast<float>(milliseconds) / 1000.0f);
}
void LessonForm::ProcessPending()
{
    if (auto* events = platform::Platform().events)
        events->ProcessPending();
}
void LessonForm::Copy(const QString& text)
{
    if (auto* clipboard = platform::Platform().clipboard)
        clipboard->SetText(text);
}
void LessonForm::UseLayout(TypingLayout layout)
{
    // Any layout but Russian selects the English handle.
    const std::uint32_t handle = layout == TypingLayout::Russian ? platform::kRussianLayout : platform::kEnglishLayout;
    SwitchLayout(handle);
    // Where the switch cannot work the keys are read by their place; the learner is told so once.
    if (!layoutNoticeShown_ && LayoutSwitchFails(handle)) {
        layoutNoticeShown_ = true;
        ShowMessage(texts::LayoutNotSwitched, box::Information);
    }
}
bool LessonForm::ConfirmGapSkipped()
{
    // Any answer but No counts as yes here, while ConfirmRestartCard needs Yes itself.
    return ShowMessage(texts::GapNotTyped, box::YesNo | box::Question | box::SecondDefault) != Answer::No;
}
bool LessonForm::ConfirmRestartCard()
{
    return ShowMessage(texts::RestartCard, box::YesNo | box::Question) == Answer::Yes;
}

} // namespace vx
