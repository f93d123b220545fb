#include "lesson/LessonForm.h"

#include "audio/MciSound.h"
#include "audio/SoundSystem.h"
#include "dialogs/ListeningLauncherForm.h"
#include "dialogs/StatisticsForm.h"
#include "lesson/BottomStrip.h"
#include "lesson/CardArea.h"
#include "lesson/CardLabels.h"
#include "lesson/CardLineRow.h"
#include "lesson/ChoiceStages.h"
#include "lesson/CueImages.h"
#include "lesson/KeyFilter.h"
#include "lesson/LessonColours.h"
#include "lesson/ReviewControl.h"
#include "lesson/SharedUnits.h"
#include "lesson/SpeechControl.h"
#include "lesson/StageDisplay.h"
#include "lesson/StatisticsButton.h"
#include "lesson/StepEngine.h"
#include "lesson/ToolBarControl.h"
#include "lesson/UnitChooserForm.h"
#include "lesson/VoiceFeedback.h"
#include "platform/EventPump.h"
#include "platform/MessageBoxService.h"
#include "platform/Platform.h"
#include "platform/ScreenMetrics.h"
#include "support/DiskSpace.h"
#include "support/FileStore.h"
#include "support/Globals.h"
#include "support/Shutdown.h"
#include "support/SplashStatus.h"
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
    CardRandom = [] { return QRandomGenerator::global()->generateDouble(); };
    stages_ = std::make_unique<StageDisplay>(*this);
    BuildControls();
    labels_ = std::make_unique<CardLabels>(*cards_, State, WordLabelTags, Session);
    stepper_ = std::make_unique<StepEngine>(*this);
    choices_ = std::make_unique<ChoiceStages>(*this);
    speech_ = std::make_unique<SpeechControl>(*this);
    keys_ = std::make_unique<KeyFilter>(*this);
    voice_ = new VoiceFeedback(*this, *cards_, flow_, [this] { return Speech().Cycle().RecordingUnavailable(); });
    bar_->OnClick(ToolItem::StopCycle, [this] { speech_->StopCycleClicked(); });
    bar_->OnClick(ToolItem::Speak, [this] { speech_->Speak(); });
    row_->OnCueToggleClick([this] { speech_->CueToggleClicked(); });
    toolBar_ = std::make_unique<ToolBarControl>(*this);
    bar_->OnClick(ToolItem::PrevStage, [this] { PrevStageClick(); });
    bar_->OnClick(ToolItem::NextStage, [this] { NextStageClick(); });
    bar_->OnClick(ToolItem::Start, [this] {
        bar_->Show(ToolItem::Start, false);
        StartWork();
    });
    bar_->OnClick(ToolItem::StartFlash, [this] { StartWork(); });
    bar_->OnClick(ToolItem::Step, [this] { Step(); });
    statistics_ = std::make_unique<StatisticsButton>(*this, [this] { ShowStatistics(); });
    reviews_ = std::make_unique<ReviewControl>(flow_, SharedUnits);
}

LessonForm::~LessonForm() = default;

void LessonForm::BuildControls()
{
    setObjectName(QStringLiteral("LessonForm"));
    QPalette p = palette();
    p.setColor(QPalette::Window, kWindowGrey);
    setPalette(p);
    setAutoFillBackground(true);
    SetTwipsGeometry(this, 0, 0, kDesignWidth, kDesignHeight);

    cards_ = std::make_unique<CardArea>(*this);
    bar_ = std::make_unique<LessonToolBar>(*this);
    row_ = std::make_unique<CardLineRow>(*this);
    bottom_ = std::make_unique<BottomStrip>(*this);
    bottom_->SetBottomLineTip(row_->CardLineTip());

    testButton_ = new QPushButton(QStringLiteral("Тестирование  редких окон"), this);
    SetTwipsGeometry(testButton_, 2400, 2700, 3000, 450);
}

bool LessonForm::Load()
{
    // 1. The voice device lives for the run; closing the window stops the cue and closes the device.
    TheMciSound();
    ShutdownSteps& steps = TheShutdownSteps();
    if (!steps.stopCue)
        steps.stopCue = [] { StopCue(); };
    if (!steps.closeSoundDevice)
        steps.closeSoundDevice = [] { TheMciSound().Send(ShortName(Short::CloseWord)); };
    testButton_->hide();

    // 2. Recordings and settings need room on the program's drive.
    if (!HasFreeSpace(300000)) {
        ShowMessage(texts::DiskFull, box::Stop);
        EndProgramNow(1);
        return false;
    }
    SplashStatus(texts::StatusWindow());
    SplashStatus(texts::StatusWords());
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
    ScaleAndCentre();

    // 10. The word labels take the card line's font as scaled.
    cards_->SetWordFontName(row_->CardLineFont().family());
    WordFontSize = row_->CardLineFont().pointSizeF();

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
    if (!LoadCueSounds())
        return false;

    // 21. Few colours: light grey would dither.
    auto* screen = platform::Platform().screen;
    if (screen && screen->ColourDepth() > 0 && screen->ColourDepth() <= 8)
        bar_->UseFewColours();
    if (cards_->WordFontName().isEmpty())
        cards_->SetWordFontName(QStringLiteral("MS Sans Serif"));
    if (WordFontSize == 0)
        WordFontSize = 12;

    // Sizes are final: the strips are drawn meanwhile, ready for the first paint.
    bar_->DrawStripAhead();
    row_->DrawStripAhead();
    bottom_->DrawStripAhead();

    SplashStatus(texts::StatusUnit());
    SetLessonWindow(this);
    ShowStage();
    if (State.LastLoadedUnit == 0)
        return false; // no unit could be loaded; the program is ending

    if (auto* events = platform::Platform().events)
        events->ProcessPending();
    return true;
}

void LessonForm::ScaleAndCentre()
{
    const double screenWidth = ScreenWidthTwips();
    const double screenHeight = ScreenHeightTwips();
    State.ScaleX = screenWidth / 9600;
    State.ScaleY = (screenHeight - 300) / 6900;
    // The whole window, title bar and borders too, must lie in the work area, which leaves out the desktop's
    // panels. The larger factor fills a 4:3 or 5:4 screen best; where it is too big, the largest factor that
    // fits, which is never smaller than the smaller factor when that one fits.
    auto* screen = platform::Platform().screen;
    const QRect area = screen ? screen->AvailablePixels() : QRect();
    const QMargins frame = screen ? screen->WindowFramePixels() : QMargins();
    const int roomWidth = area.width() - frame.left() - frame.right();
    const int roomHeight = area.height() - frame.top() - frame.bottom();
    const auto fits = [&](double factor) {
        return TwipsToPixelsX(kDesignWidth * factor) <= roomWidth &&
               TwipsToPixelsY(kDesignHeight * factor) <= roomHeight;
    };
    double scale = std::max(State.ScaleX, State.ScaleY);
    if (!fits(scale) && roomWidth > 0 && roomHeight > 0) {
        scale = std::min(PixelsToTwipsX(roomWidth) / kDesignWidth, PixelsToTwipsY(roomHeight) / kDesignHeight);
        // Pixels are whole: step down until the rounded size fits too.
        while (!fits(scale) && scale > 0.5)
            scale -= 0.001;
    } else if (!fits(scale)) {
        scale = std::min(State.ScaleX, State.ScaleY);
    }
    ScaleForm(this, scale, scale);
    setFixedSize(size());
    // A window is placed by its frame's top left corner.
    const QSize outer = size().grownBy(frame);
    SetTwipsLeft(this, PixelsToTwipsX(area.x() + (area.width() - outer.width()) / 2));
    SetTwipsTop(this, PixelsToTwipsY(area.y() + (area.height() - outer.height()) / 2));
}

double LessonForm::LayoutScaleX() const
{
    return row_->StripWidth() / kDesignWidth;
}

double LessonForm::LayoutScaleY() const
{
    return cards_->PaperHeight() / 3660;
}

bool LessonForm::LoadCueSounds()
{
    FileStore localStore;
    FileStore& store = TheFileStore ? *TheFileStore : localStore;
    const QString path = store.KindPath(QStringLiteral("b"));
    const qint64 length = store.FileLength(path);
    if (length < kCueFileMinimumLength || !ReadCueImages(store, path, cues_)) {
        // The splash must not stand over the box.
        HideSplash();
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
    const bool info = std::exchange(stageInfoWhenShown_, false);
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

void LessonForm::EndReview()
{
    reviews_->End();
}

void LessonForm::ShowStageInfoWhenShown()
{
    if (isVisible())
        ShowStageInfo();
    else
        stageInfoWhenShown_ = true;
}

void LessonForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    ShutDownProgram();
}

void LessonForm::BlinkTick()
{
    toolBar_->BlinkTick();
}

// --- Stage display, word list and the seams of the later parts ------------------------------------------------

void LessonForm::ShowStage()
{
    stages_->ShowStage();
}
void LessonForm::NextStage()
{
    flow_.FinishStage();
}
void LessonForm::PrevStage(bool clear)
{
    flow_.PrevStage(clear);
}
void LessonForm::GoToStage(int stage)
{
    flow_.GoToStage(stage);
}
bool LessonForm::WorkAtRisk() const
{
    return flow_.WorkAtRisk();
}
void LessonForm::NextStageClick()
{
    flow_.NextStageClick();
}
void LessonForm::PrevStageClick()
{
    flow_.PrevStageClick();
}

void LessonForm::PressEffect(StageButton button)
{
    if (button == StageButton::Previous) {
        PressEffect(ToolItem::PrevStage);
        return;
    }
    PressEffect(ToolItem::NextStage);
    if (auto* events = platform::Platform().events)
        events->ProcessPending();
}
bool LessonForm::AskLeaveStage()
{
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
    Answers.UnitDone(unit, lastStage);
    OfferListeningAtUnitEnd(this, Session, [this] { PlaybackCheck(); });
}
void LessonForm::TellReviewDone(int words)
{
    ShowMessage(texts::ReviewDone, box::Information, words);
}
void LessonForm::TellRoundOver(int right, int cards)
{
    ShowMessage(texts::RoundOver, box::Information, right, cards);
}
void LessonForm::FillUnitList()
{
    stages_->FillUnitList();
}

UnitChooserForm& LessonForm::UnitChooser()
{
    if (!unitChooser_)
        unitChooser_ = new UnitChooserForm(*this, *bar_, flow_, *reviews_);
    return *unitChooser_;
}

void LessonForm::FillWordLabels()
{
    labels_->Fill();
}
void LessonForm::ActivateColumn(int card)
{
    labels_->ActivateColumn(card);
}
void LessonForm::ResetLabelPointers()
{
    labels_->ResetPointers();
}
void LessonForm::PickNextCard()
{
    State.PickNextCard(Session.Stage, Session.Card, CardRandom);
}
void LessonForm::SetWordLabelText(int index, const QString& text)
{
    cards_->SetWordLabelText(index, text);
}
void LessonForm::SetCardLineText(const QString& text)
{
    row_->SetCardLineText(text);
}
void LessonForm::SetWordBoxText(const QString& text)
{
    row_->SetWordBoxText(text);
}

void LessonForm::Step()
{
    stepper_->Step();
}
void LessonForm::AskTyped(int card)
{
    stepper_->AskTyped(card);
}
void LessonForm::ChooseLabel(int index, bool leftButton, int x, int y)
{
    choices_->ChooseLabel(index, leftButton, x, y);
}
void LessonForm::AskChoice()
{
    choices_->AskChoice();
}
void LessonForm::StopSpeech()
{
    speech_->StopSpeech();
}
void LessonForm::Speak()
{
    speech_->Speak();
}
void LessonForm::RecordingCheck()
{
    speech_->RecordingCheck();
}
void LessonForm::PlaybackCheck()
{
    speech_->PlaybackCheck();
}
void LessonForm::StepStarted()
{
    speech_->StepStarted();
    voice_->Clear();
}
void LessonForm::StartAnswerClock(int ticks)
{
    speech_->StartAnswerClock(ticks);
}
void LessonForm::WorkStarting()
{
    speech_->WorkStarting();
}
void LessonForm::SpeechStageShown()
{
    speech_->StageShown();
    voice_->Clear();
}
void LessonForm::StartWork()
{
    toolBar_->StartWork();
}
void LessonForm::ShowStageInfo()
{
    toolBar_->ShowStageInfo();
}
void LessonForm::PressEffect(ToolItem button)
{
    toolBar_->PressReset(button);
}
void LessonForm::ShowStatistics()
{
    OpenStatisticsWindow(this, Answers.Store(), reviews_->Schedule());
}
ToolBarControl& LessonForm::ToolBarActions()
{
    return *toolBar_;
}

} // namespace vx
