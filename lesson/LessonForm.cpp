#include "lesson/LessonForm.h"

#include "audio/MciSound.h"
#include "audio/SoundSystem.h"
#include "lesson/ChoiceStages.h"
#include "lesson/CueImages.h"
#include "lesson/DesignControls.h"
#include "lesson/KeyFilter.h"
#include "lesson/LessonColours.h"
#include "lesson/RoundedShape.h"
#include "lesson/SpeechControl.h"
#include "lesson/StageDisplay.h"
#include "lesson/StepEngine.h"
#include "lesson/ToolBarControl.h"
#include "lesson/UnitChooserForm.h"
#include "lesson/WordList.h"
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
#include "widgets/FormKit.h"
#include "widgets/LineWidget.h"
#include "widgets/PictureControl.h"
#include "widgets/Pictures.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <cmath>

namespace vx {

namespace {

constexpr double kLabelTops[11] = {1368, 1680, 1992, 2316, 2628, 2940, 3252, 3576, 3888, 4200, 4512};
constexpr double kLabelHeight = 336;
constexpr double kLeftColumnLeft = 408;
constexpr double kLeftColumnWidth = 3552;
constexpr double kRightColumnLeft = 3936;
constexpr double kRightColumnWidth = 3564;
constexpr double kMarkSize = 228;
constexpr double kLeftMarginX = 408;
constexpr double kRightMarginX = 7500;

// A small ring of a binder on the centre divider, drawn in the paper's colours.
const QByteArray kDividerRing = R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="10" viewBox="0 0 16 10">
<rect x="1" y="2" width="14" height="6" rx="3" ry="3" fill="#E9EDF1" stroke="#8A96A3" stroke-width="1"/>
<rect x="4" y="4" width="8" height="2" rx="1" ry="1" fill="#B8C2CC"/></svg>)";

} // namespace

LessonForm::LessonForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    InitPictures();
    CardRandom = [] { return QRandomGenerator::global()->generateDouble(); };
    stages_ = std::make_unique<StageDisplay>(*this);
    words_ = std::make_unique<WordList>(*this);
    BuildControls();
    stepper_ = std::make_unique<StepEngine>(*this);
    choices_ = std::make_unique<ChoiceStages>(*this);
    speech_ = std::make_unique<SpeechControl>(*this);
    keys_ = std::make_unique<KeyFilter>(*this);
    bar_->OnClick(ToolItem::StopCycle, [this] { speech_->StopCycleClicked(); });
    bar_->OnClick(ToolItem::Speak, [this] { speech_->Speak(); });
    connect(CueToggle, &PictureControl::Clicked, this, [this] { speech_->CueToggleClicked(); });
    toolBar_ = std::make_unique<ToolBarControl>(*this);
    bar_->OnClick(ToolItem::PrevStage, [this] { PrevStageClick(); });
    bar_->OnClick(ToolItem::NextStage, [this] { NextStageClick(); });
    bar_->OnClick(ToolItem::Start, [this] {
        bar_->Show(ToolItem::Start, false);
        StartWork();
    });
    bar_->OnClick(ToolItem::StartFlash, [this] { StartWork(); });
    bar_->OnClick(ToolItem::Step, [this] { Step(); });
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

    // The card-line strip; the tool bar and bottom strips get its picture at load.
    CardLineStrip = MakePicture(this, QStringLiteral("strip"), 0, 690, kDesignWidth, 555);
    BottomStrip = new PictureControl(this);
    SetTwipsGeometry(BottomStrip, 0, 5025, kDesignWidth, 510);
    for (auto* strip : {CardLineStrip, BottomStrip})
        strip->SetStretch(true);

    BuildCardArea();
    bar_ = std::make_unique<LessonToolBar>(*this);

    // Card-line row.
    WordBoxBack = MakeShape(this, 30, 795, 1665, 285, Qt::white, 5);
    WordBox = MakeLabel(this, 30, 795, 1665, 285, ArialBold(10), Qt::black);
    WordBox->setToolTip(QStringLiteral("запоминаемое английское слово"));
    CardLine = MakeLabel(this, 60, 792, 5652, 288, ArialBold(10), Qt::white);
    CardLine->setToolTip(QStringLiteral("запоминаемое слово или фраза с его использованием"));
    AnswerBox = new QLineEdit(this);
    SetTwipsGeometry(AnswerBox, 5265, 795, 2115, 285);
    AnswerBox->setAlignment(Qt::AlignCenter);
    AnswerBox->setFont(ArialBold(9.75));
    {
        QPalette ap = AnswerBox->palette();
        ap.setColor(QPalette::Base, BgrColour(0x80FF80));
        AnswerBox->setPalette(ap);
    }
    CueToggle = MakePicture(this, QStringLiteral("cue-off"), 7455, 810, 300, 315);

    // Bottom strip.
    ClozeLine = MakeLabel(this, 510, 5100, 6900, 300, ArialBold(12), Qt::white);
    ClozeLine->setFont([] {
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(12);
        return f;
    }());
    BottomLine = MakeLabel(
        this, 75, 5145, 7635, 240,
        [] {
            QFont f(QStringLiteral("Arial"));
            f.setPointSizeF(8.25);
            return f;
        }(),
        Qt::white);
    BottomLine->setToolTip(CardLine->toolTip());
    StatusLabel = MakeLabel(this, 75, 5145, 7635, 240, ArialBold(8.25), BgrColour(0x80FFFF));
    StatusLabel->hide();

    TestButton = new QPushButton(QStringLiteral("Тестирование  редких окон"), this);
    SetTwipsGeometry(TestButton, 2400, 2700, 3000, 450);
}

void LessonForm::BuildCardArea()
{
    CardFrame = MakeShape(this, 108, 1308, 7692, 3660, Qt::white, 0);
    // The first line of each direction; the rest are added at load to fill the paper.
    const QColor gridColour = BgrColour(0xF3F3F3);
    GridRows.push_back(MakeLine(this, 108, 1428, 7800, 1428, gridColour));
    GridColumns.push_back(MakeLine(this, 228, 1308, 228, 4968, gridColour));
    LeftMarginLine = MakeLine(this, kLeftMarginX, 1308, kLeftMarginX, 4968, BgrColour(0x0000FF));
    RightMarginLine = MakeLine(this, kRightMarginX, 1308, kRightMarginX, 4968, BgrColour(0x0000FF));
    CentreDivider = MakeLine(this, 3960, 1350, 3960, 4905, BgrColour(0xC0C0C0));
    DividerTopImage = new PictureControl(this);
    DividerTopImage->SetPictureData(kDividerRing);
    SetTwipsGeometry(DividerTopImage, 3840, 1440, 240, 150);
    DividerBottomImage = new PictureControl(this);
    SetTwipsGeometry(DividerBottomImage, 3900, 4680, 120, 150);

    for (int i = 0; i < kCardCount; ++i) {
        const bool left = i <= kLeftColumnLast;
        const double top = kLabelTops[left ? i : i - 11];
        // Only the first label of each column carries the column's width and left edge; load copies them.
        const bool first = i == 0 || i == 11;
        const double x = first ? (left ? kLeftColumnLeft : kRightColumnLeft) : 0;
        const double w = first ? (left ? kLeftColumnWidth : kRightColumnWidth) : 1200;
        auto* label = MakeLabel(this, x, top, w, kLabelHeight, ArialBold(12), kPreviewGrey);
        label->setObjectName(QStringLiteral("WordLabel%1").arg(i));
        WordLabels[i] = label;
    }
    DoneMarks[0] = MakePicture(this, QStringLiteral("done-mark"), 0, kLabelTops[0], kMarkSize, kMarkSize);
    DoneMarks[0]->hide();

    HighlightLabel = MakeLabel(this, 408, 1368, 3552, 336, ArialBold(18), BgrColour(0x347528));
    HighlightLabel->setText(QStringLiteral("Bad word"));
    HighlightLabel->hide();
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
    TestButton->hide();

    // 2. Recordings and settings need room on the program's drive.
    if (!HasFreeSpace(300000)) {
        ShowMessage(Msg::DiskFull, box::Stop);
        EndProgramNow(1);
        return false;
    }
    SplashStatus(Msg::StatusWindow);
    SplashStatus(Msg::StatusWords);
    bar_->SetStripPicture(*CardLineStrip);
    BottomStrip->CopyPicture(*CardLineStrip);

    LayOutWordLabels();
    // 6. Both divider images look alike.
    DividerBottomImage->CopyPicture(*DividerTopImage);
    SetTwipsWidth(DividerBottomImage, TwipsWidth(DividerTopImage));
    SetTwipsLeft(DividerBottomImage, TwipsLeft(DividerTopImage));

    SetToolTips();
    ScaleAndCentre();

    // 10. The word labels take CardLine's font as scaled.
    WordFontName = CardLine->font().family();
    WordFontSize = CardLine->font().pointSizeF();

    // 11. The tool bar's panels, bars, press homes and step button follow the scale.
    bar_->FitToScale();
    CompleteGrid();

    // 15. The word box sits in the card line's row, in its frame.
    SetTwipsHeight(WordBoxBack, TwipsHeight(CardLine));
    SetTwipsTop(WordBoxBack, TwipsTop(CardLine));
    SetTwipsHeight(WordBox, TwipsHeight(CardLine));
    SetTwipsTop(WordBox, TwipsTop(CardLine));
    SetTwipsWidth(WordBox, TwipsWidth(WordBoxBack));

    // 17. The hover frames, now that their design lines are scaled.
    toolBar_->BuildFrames();

    // 18. Scaling can tilt the divider by a pixel.
    CentreDivider->SetX2(CentreDivider->X1());

    SplashStatus(Msg::StatusCues);
    if (!LoadCueSounds())
        return false;

    // 21. Few colours: light grey would dither.
    auto* screen = platform::Platform().screen;
    if (screen && screen->ColourDepth() > 0 && screen->ColourDepth() <= 8) {
        bar_->UseFewColours();
    }
    if (WordFontName.isEmpty())
        WordFontName = QStringLiteral("MS Sans Serif");
    if (WordFontSize == 0)
        WordFontSize = 12;

    SplashStatus(Msg::StatusUnit);
    SetLessonWindow(this);
    ShowStage();
    if (State.LastLoadedUnit == 0)
        return false; // no unit could be loaded; the program is ending

    setWindowIcon(QIcon(QStringLiteral(":/pictures/app-icon.svg")));
    if (auto* events = platform::Platform().events)
        events->ProcessPending();
    return true;
}

void LessonForm::LayOutWordLabels()
{
    const double frameLeft = TwipsLeft(CardFrame);
    const double frameRight = frameLeft + TwipsWidth(CardFrame);
    for (int i = 0; i < kCardCount; ++i) {
        if (i > 0) {
            DoneMarks[i] = new PictureControl(this);
            DoneMarks[i]->CopyPicture(*DoneMarks[0]);
            SetTwipsGeometry(DoneMarks[i], TwipsGeometry(DoneMarks[0]));
        }
        auto* mark = DoneMarks[i];
        mark->hide();
        SetTwipsTop(mark, TwipsTop(WordLabels[i]));
        const double markWidth = TwipsWidth(mark);
        if (i <= kLeftColumnLast)
            SetTwipsLeft(mark, frameLeft + (LeftMarginLine->X1() - frameLeft) / 2 - markWidth / 2);
        else
            SetTwipsLeft(mark, RightMarginLine->X1() + (frameRight - RightMarginLine->X1() - markWidth) / 2);
        mark->SetStretch(true);
        mark->raise();
        const QLabel* first = WordLabels[i <= kLeftColumnLast ? 0 : 11];
        SetTwipsWidth(WordLabels[i], TwipsWidth(first));
        SetTwipsLeft(WordLabels[i], TwipsLeft(first));
    }
}

void LessonForm::SetToolTips()
{
    bar_->SetToolTips();
    const std::pair<QWidget*, Msg> tips[] = {
        {CueToggle, Msg::TipCuesOff},
        {AnswerBox, Msg::TipAnswerBox},
    };
    for (const auto& [control, code] : tips)
        SetToolTipByCode(control, code);
}

void LessonForm::ScaleAndCentre()
{
    const double screenWidth = ScreenWidthTwips();
    const double screenHeight = ScreenHeightTwips();
    State.ScaleX = screenWidth / 9600;
    State.ScaleY = (screenHeight - 300) / 6900;
    // The whole window, title bar and borders too, must lie in the work area, which leaves out the desktop's
    // panels. The larger factor fills a 4:3 or 5:4 screen best; where it is too big the smaller one, and
    // where even that is, the largest that fits.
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
    if (!fits(scale))
        scale = std::min(State.ScaleX, State.ScaleY);
    if (!fits(scale) && roomWidth > 0 && roomHeight > 0)
        scale = std::min(PixelsToTwipsX(roomWidth) / kDesignWidth, PixelsToTwipsY(roomHeight) / kDesignHeight);
    ScaleForm(this, scale, scale);
    setFixedSize(size());
    // A window is placed by its frame's top left corner.
    const QSize outer = size().grownBy(frame);
    SetTwipsLeft(this, PixelsToTwipsX(area.x() + (area.width() - outer.width()) / 2));
    SetTwipsTop(this, PixelsToTwipsY(area.y() + (area.height() - outer.height()) / 2));
}

double LessonForm::LayoutScaleX() const
{
    return TwipsWidth(CardLineStrip) / kDesignWidth;
}

double LessonForm::LayoutScaleY() const
{
    return TwipsHeight(CardFrame) / 3660;
}

void LessonForm::CompleteGrid()
{
    // The lines stand on whole pixels (the scaler snaps them), so the paper is measured as drawn, in whole
    // pixels too: the step then comes out the same all over.
    const QRect paper = CardFrame->geometry();
    const double frameLeft = PixelsToTwipsX(paper.x());
    const double frameTop = PixelsToTwipsY(paper.y());
    const double frameRight = PixelsToTwipsX(paper.x() + paper.width());
    const double frameBottom = PixelsToTwipsY(paper.y() + paper.height());

    const double rowStep = GridRows[0]->Y1() - frameTop;
    if (rowStep > 0) {
        while (frameBottom - GridRows.back()->Y1() > rowStep) {
            const auto* previous = GridRows.back();
            const double y = previous->Y1() + rowStep;
            auto* line = MakeLine(this, previous->X1(), y, previous->X2(), y, previous->Colour());
            line->stackUnder(LeftMarginLine); // under the margins and the words
            line->show();
            GridRows.push_back(line);
        }
    }
    const double columnStep = GridColumns[0]->X1() - frameLeft;
    if (columnStep > 0) {
        while (frameRight - GridColumns.back()->X1() > columnStep) {
            const auto* previous = GridColumns.back();
            const double x = previous->X1() + columnStep;
            auto* line = MakeLine(this, x, previous->Y1(), x, previous->Y2(), previous->Colour());
            line->stackUnder(LeftMarginLine);
            line->show();
            GridColumns.push_back(line);
        }
    }
    // The paper goes to the back, under its lines, margins and labels.
    CardFrame->lower();
    for (auto* strip : {BottomStrip, CardLineStrip})
        strip->lower();
    bar_->SendStripBack();
}

bool LessonForm::LoadCueSounds()
{
    FileStore localStore;
    FileStore& store = TheFileStore ? *TheFileStore : localStore;
    const QString path = store.KindPath(QStringLiteral("b"));
    const qint64 length = store.FileLength(path);
    if (length < kCueFileMinimumLength || !ReadCueImages(store, path)) {
        // The splash must not stand over the box.
        HideSplash();
        if (auto* box = platform::Platform().messageBox)
            box->Show(MessageText(Msg::CueFileBad) + MessageText(Msg::ReinstallFolder, ProgramFolder()), kAppTitle,
                      StyleWord(box::Stop));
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
    if (stageInfoWhenShown_) {
        // Asked for before the start sequence showed the window: opened once the window is up.
        stageInfoWhenShown_ = false;
        QTimer::singleShot(0, this, [this] { ShowStageInfo(); });
    }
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
    stages_->NextStage();
}
void LessonForm::PrevStage(bool clear)
{
    stages_->PrevStage(clear);
}
void LessonForm::GoToStage(int stage)
{
    stages_->GoToStage(stage);
}
bool LessonForm::WorkAtRisk() const
{
    return State.WorkAtRisk(CurrentStage);
}
void LessonForm::NextStageClick()
{
    stages_->NextStageClick();
}
void LessonForm::PrevStageClick()
{
    stages_->PrevStageClick();
}
void LessonForm::FillUnitList()
{
    stages_->FillUnitList();
}

UnitChooserForm& LessonForm::UnitChooser()
{
    if (!unitChooser_)
        unitChooser_ = new UnitChooserForm(*this);
    return *unitChooser_;
}

void LessonForm::FillWordList()
{
    words_->FillWordList();
}
void LessonForm::ActivateColumn(int card)
{
    words_->ActivateColumn(card);
}
void LessonForm::ResetLabelPointers()
{
    words_->ResetLabelPointers();
}
void LessonForm::PickNextCard()
{
    State.PickNextCard(CurrentStage, CurrentCard, CardRandom);
}
void LessonForm::SetWordLabelText(int index, const QString& text)
{
    words_->SetWordLabelText(index, text);
}
void LessonForm::SetCardLineText(const QString& text)
{
    words_->SetCardLineText(text);
}
void LessonForm::SetWordBoxText(const QString& text)
{
    words_->SetWordBoxText(text);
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
ToolBarControl& LessonForm::ToolBarActions()
{
    return *toolBar_;
}

} // namespace vx
