/*
 * Builds the lesson window's tool bar controls as children of the window, placed in design twips.
 * Everything else reaches them by `ToolItem`: `Item` maps an item to its widget and `PictureOf` to
 * its picture, and the show, place, click and tip calls go through these maps. Controls that share
 * a spot are stacked and shown one at a time: the stage buttons' two looks, the five stage icons,
 * the three indicators, and the right end's start, flash, speak and stop. The window calls
 * `FitToScale` after it scales, because the call reads the scaled geometry. `PressHome` only
 * answers after that call.
 */
#include "lesson/LessonToolBar.h"

#include "lesson/DesignControls.h"
#include "lesson/LessonColours.h"
#include "lesson/RoundedShape.h"
#include "widgets/FormKit.h"
#include "widgets/PictureControl.h"

#include <QLabel>
#include <QPushButton>
#include <cmath>

namespace vx {

namespace {

// Rounds half up to a whole twip: 1214.5 gives 1215, 1214.4 gives 1214 and -0.5 gives 0.
// `Position` uses it, so `PressHome` stores whole twips.
int WholeTwips(double twips)
{
    return static_cast<int>(std::floor(twips + 0.5));
}

} // namespace

LessonToolBar::LessonToolBar(QWidget& window) : window_(window)
{
    QWidget* w = &window;
    // The strip takes the card line strip's picture at load.
    strip_ = new PictureControl(w);
    // The strip spans the full design width at the top and stretches its picture to fit.
    SetTwipsGeometry(strip_, 0, 15, 7905, 585);
    strip_->SetStretch(true);

    const QColor panelFill = QColor(0xE4, 0xE8, 0xEC);
    const QColor panelEdge = QColor(0x2C, 0x3E, 0x4E);
    // Each panel is two shapes on one rectangle: the edge-coloured outer one with a border, and
    // the fill made after it so it stacks above it. `FitToScale` later insets the fill by the
    // border.
    const struct {
        double left, top, width, height;
    } panels[4] = {{75, 60, 525, 495}, {1155, 60, 5235, 495}, {6450, 45, 855, 525}, {7365, 60, 495, 495}};
    for (int i = 0; i < 4; ++i) {
        const auto& r = panels[i];
        panels_[i] = MakeShape(w, r.left, r.top, r.width, r.height, panelEdge, 6);
        panels_[i]->SetBorder(panelEdge, 2);
        panelInsides_[i] = MakeShape(w, r.left, r.top, r.width, r.height, panelFill, 5);
    }
    stepFrame_ = MakeShape(w, 6495, 60, 765, 495, BgrColour(0xA0A0A0), 0);
    stepFrame_->SetSunken(true);

    // The stage buttons' enabled and disabled looks are made at those buttons' own spots and
    // hidden; `SetStageButtons` only copies pictures from them.
    unitChooser_ = MakePicture(w, QStringLiteral("unit-chooser"), 120, 90, 435, 420);
    prevStage_ = MakePicture(w, QStringLiteral("stage-prev"), 1215, 120, 375, 360);
    wordList_ = MakePicture(w, QStringLiteral("word-list"), 1665, 120, 375, 360);
    listen_ = MakePicture(w, QStringLiteral("listen"), 2100, 90, 450, 420);
    nextStage_ = MakePicture(w, QStringLiteral("stage-next"), 2595, 120, 375, 360);
    prevEnabled_ = MakePicture(w, QStringLiteral("stage-prev"), 1215, 120, 375, 360);
    prevDisabled_ = MakePicture(w, QStringLiteral("stage-prev-disabled"), 1215, 120, 375, 360);
    nextEnabled_ = MakePicture(w, QStringLiteral("stage-next"), 2595, 120, 375, 360);
    nextDisabled_ = MakePicture(w, QStringLiteral("stage-next-disabled"), 2595, 120, 375, 360);
    for (auto* hidden : {prevEnabled_, prevDisabled_, nextEnabled_, nextDisabled_})
        hidden->hide();

    const QColor captionGrey = QColor(0x33, 0x3A, 0x42);
    unitCaption_ = MakeLabel(w, 3105, 75, 1035, 195, ArialBold(8.25), captionGrey, Qt::AlignLeft | Qt::AlignVCenter);
    stageCaption_ = MakeLabel(w, 3105, 255, 1035, 195, ArialBold(8.25), captionGrey, Qt::AlignLeft | Qt::AlignVCenter);

    // The track is a boxed label; the bars are made after it, so they draw over it.
    progressTrack_ = new QLabel(w);
    progressTrack_->setTextFormat(Qt::PlainText);
    SetTwipsGeometry(progressTrack_, 3150, 465, 1800, 75);
    progressTrack_->setFrameShape(QFrame::Box);
    progressTrack_->setAutoFillBackground(true);
    {
        QPalette tp = progressTrack_->palette();
        tp.setColor(QPalette::Window, BgrColour(0xE0E0E0));
        tp.setColor(QPalette::WindowText, QColor(0x55, 0x5F, 0x69));
        progressTrack_->setPalette(tp);
    }
    // Each bar starts with zero width and hidden. `ResetProgress` sets its left and `FitToScale`
    // sets its top and height from the track.
    auto bar = [w](unsigned colour) {
        auto* b = new QLabel(w);
        b->setTextFormat(Qt::PlainText);
        SetTwipsGeometry(b, 3165, 480, 0, 45);
        b->setAutoFillBackground(true);
        QPalette bp = b->palette();
        bp.setColor(QPalette::Window, BgrColour(colour));
        b->setPalette(bp);
        b->hide();
        return b;
    };
    progressBar_ = bar(0x800000);
    knownBar_ = bar(0x008000);
    badBar_ = bar(0x0000FF);

    stageIconBack_ = MakeShape(w, 4170, 90, 435, 345, Qt::white, 4);
    stageIconBack_->SetBorder(QColor(0xB4, 0xBE, 0xC8), 1);
    // Five icons, "stage-0" to "stage-4", share one spot, all hidden until `ShowStageIcon` picks
    // one.
    for (int i = 0; i < 5; ++i) {
        stageIcons_[i] = MakePicture(w, QStringLiteral("stage-%1").arg(i), 4185, 105, 405, 315);
        stageIcons_[i]->hide();
    }
    indicatorBack_ = MakeShape(w, 4650, 90, 390, 345, Qt::white, 4);
    indicatorBack_->SetBorder(QColor(0xB4, 0xBE, 0xC8), 1);
    // The three speech indicators share one spot and start hidden.
    speaking_ = MakePicture(w, QStringLiteral("indicator-speak"), 4695, 120, 300, 285);
    recording_ = MakePicture(w, QStringLiteral("indicator-record"), 4695, 120, 300, 285);
    replay_ = MakePicture(w, QStringLiteral("indicator-replay"), 4695, 120, 300, 285);
    for (auto* indicator : {speaking_, recording_, replay_})
        indicator->hide();

    stageInfo_ = MakePicture(w, QStringLiteral("stage-info"), 5100, 120, 375, 360);
    document_ = MakePicture(w, QStringLiteral("document"), 5550, 120, 375, 360);
    about_ = MakePicture(w, QStringLiteral("about"), 5955, 120, 375, 360);

    step_ = new QPushButton(QStringLiteral(">>>"), w);
    SetTwipsGeometry(step_, 6585, 150, 600, 345);
    step_->setFont(ArialBold(8.25));
    {
        QPalette bp = step_->palette();
        bp.setColor(QPalette::Button, BgrColour(0xC0C0C0));
        step_->setPalette(bp);
    }

    // The four right-end pictures overlap inside the right panel; only start shows at first.
    start_ = MakePicture(w, QStringLiteral("start"), 7455, 195, 315, 270);
    startFlash_ = MakePicture(w, QStringLiteral("start-lit"), 7425, 180, 375, 300);
    speak_ = MakePicture(w, QStringLiteral("speak"), 7455, 150, 315, 315);
    stopCycle_ = MakePicture(w, QStringLiteral("stop"), 7380, 90, 465, 420);
    for (auto* spot : {startFlash_, speak_, stopCycle_})
        spot->hide();
}

// Step and the progress items are not pictures and give null, so every caller checks the result.
PictureControl* LessonToolBar::PictureOf(ToolItem item) const
{
    switch (item) {
    case ToolItem::UnitChooser: return unitChooser_;
    case ToolItem::PrevStage: return prevStage_;
    case ToolItem::WordList: return wordList_;
    case ToolItem::Listen: return listen_;
    case ToolItem::NextStage: return nextStage_;
    case ToolItem::StageInfo: return stageInfo_;
    case ToolItem::Document: return document_;
    case ToolItem::About: return about_;
    case ToolItem::Start: return start_;
    case ToolItem::StartFlash: return startFlash_;
    case ToolItem::Speak: return speak_;
    case ToolItem::StopCycle: return stopCycle_;
    case ToolItem::SpeakingIndicator: return speaking_;
    case ToolItem::RecordingIndicator: return recording_;
    case ToolItem::ReplayIndicator: return replay_;
    default: return nullptr;
    }
}

// The step button and the four progress labels are returned directly; every other item goes
// through `PictureOf`. Stage icons are not `ToolItem`s and come from `StageIcon`.
QWidget* LessonToolBar::Item(ToolItem item) const
{
    switch (item) {
    case ToolItem::Step: return step_;
    case ToolItem::ProgressTrack: return progressTrack_;
    case ToolItem::ProgressBar: return progressBar_;
    case ToolItem::KnownBar: return knownBar_;
    case ToolItem::BadBar: return badBar_;
    default: return PictureOf(item);
    }
}

// `stage` must lie in 0..4, since `std::array::operator[]` does not check it.
QWidget* LessonToolBar::StageIcon(int stage) const
{
    return stageIcons_[stage];
}

// The window is the connection's context, so the action is dropped with the window. Each call adds
// one more connection, and items that are neither the step button nor a picture are ignored.
void LessonToolBar::OnClick(ToolItem item, std::function<void()> action)
{
    if (item == ToolItem::Step)
        QObject::connect(step_, &QPushButton::clicked, &window_, [action] { action(); });
    else if (PictureControl* picture = PictureOf(item))
        QObject::connect(picture, &PictureControl::Clicked, &window_, [action] { action(); });
}

// `QPushButton::click` does nothing while the step button is disabled, but a picture's `Clicked`
// is emitted whatever its enabled state.
void LessonToolBar::Click(ToolItem item)
{
    if (item == ToolItem::Step)
        step_->click();
    else if (PictureControl* picture = PictureOf(item))
        emit picture->Clicked();
}

void LessonToolBar::SetStripPicture(const PictureControl& picture)
{
    strip_->CopyPicture(picture);
}

void LessonToolBar::SetToolTips()
{
    // The known and bad bars get no tip here; the track's tip speaks for the result bars, and the
    // flash shares the start tip.
    const std::pair<QWidget*, Message<0>> tips[] = {
        {unitChooser_, texts::TipUnitChooser},
        {prevStage_, texts::TipPrevStage},
        {listen_, texts::TipListen},
        {wordList_, texts::TipWordList},
        {nextStage_, texts::TipNextStage},
        {progressBar_, texts::TipProgress},
        {progressTrack_, texts::TipResultBars},
        {replay_, texts::TipReplay},
        {recording_, texts::TipRecording},
        {speaking_, texts::TipSpeaking},
        {stageInfo_, texts::TipStageInfo},
        {document_, texts::TipGuide},
        {about_, texts::TipAbout},
        {step_, texts::TipDontKnow},
        {start_, texts::TipStart},
        {startFlash_, texts::TipStart},
        {speak_, texts::TipSpeak},
        {stopCycle_, texts::TipStopCycle},
    };
    for (const auto& [control, tip] : tips)
        SetToolTipByCode(control, tip);
    // All five stage icons share one tip, whichever is showing.
    for (auto* icon : stageIcons_)
        SetToolTipByCode(icon, texts::TipStageIcon);
}

void LessonToolBar::SetAccessibleTexts()
{
    const std::pair<QWidget*, Message<0>> names[] = {
        {unitChooser_, texts::A11yUnitChooser},
        {prevStage_, texts::A11yPrevStage},
        {wordList_, texts::A11yWordList},
        {listen_, texts::A11yListen},
        {nextStage_, texts::A11yNextStage},
        {stageInfo_, texts::A11yStageInfo},
        {document_, texts::A11yGuide},
        {about_, texts::A11yAbout},
        {start_, texts::A11yStart},
        {startFlash_, texts::A11yStart},
        {speak_, texts::A11ySpeak},
        {stopCycle_, texts::A11yStopCycle},
        {step_, texts::A11yStep},
        {speaking_, texts::A11ySpeaking},
        {recording_, texts::A11yRecording},
        {replay_, texts::A11yReplay},
        {progressTrack_, texts::A11yProgressTrack},
        {progressBar_, texts::A11yProgressBar},
        {knownBar_, texts::A11yKnownBar},
        {badBar_, texts::A11yBadBar},
    };
    // Calling each message gives its text in the current catalogue.
    for (const auto& [control, name] : names)
        control->setAccessibleName(name());
    for (auto* icon : stageIcons_)
        icon->setAccessibleName(texts::A11yStageIcon());
    // The captions are read as their texts; the description says which caption it is.
    unitCaption_->setAccessibleDescription(texts::A11yUnitCaption());
    stageCaption_->setAccessibleDescription(texts::A11yStageCaption());
}

// The scaled geometry is read here, so the call must follow the window's scaling.
void LessonToolBar::FitToScale()
{
    // Each panel's inside is inset by the panel's border on every side.
    for (int i = 0; i < 4; ++i) {
        // With a 2-pixel border at 15 twips a pixel, dx and dy are 30. The panel at 75,60 of
        // 525×495 then gets its inside at 105,90 of 465×435.
        const int border = panels_[i]->BorderWidth();
        const QRectF outer = TwipsGeometry(panels_[i]);
        const double dx = border * TwipsPerPixelX();
        const double dy = border * TwipsPerPixelY();
        SetTwipsGeometry(panelInsides_[i], outer.adjusted(dx, dy, -dx, -dy));
    }

    // The bars fill the track inside its border.
    const double pixelY = TwipsPerPixelY();
    // At 15 twips a pixel the 75-twip track at 465 gives a 45-twip bar at 480, one pixel inside
    // each edge.
    SetTwipsHeight(progressBar_, TwipsHeight(progressTrack_) - 2 * pixelY);
    SetTwipsTop(progressBar_, TwipsTop(progressTrack_) + pixelY);
    for (auto* bar : {knownBar_, badBar_}) {
        SetTwipsTop(bar, TwipsTop(progressBar_));
        SetTwipsHeight(bar, TwipsHeight(progressBar_));
    }

    // The list is rebuilt on each call, so a later scaling replaces the old homes. Taking the
    // homes here records them before any hover shift.
    pressHomes_.clear();
    for (ToolItem item : {ToolItem::UnitChooser, ToolItem::PrevStage, ToolItem::NextStage, ToolItem::WordList,
                          ToolItem::Listen, ToolItem::StageInfo, ToolItem::Document, ToolItem::About, ToolItem::Start,
                          ToolItem::StartFlash, ToolItem::Speak, ToolItem::StopCycle})
        pressHomes_.emplace_back(item, Position(item));

    // The step button centred in its sunken frame, a little right of the middle.
    SetTwipsTop(step_, TwipsTop(stepFrame_) + (TwipsHeight(stepFrame_) - TwipsHeight(step_)) / 2);
    // The frame at 6495 with width 765 holds the 600-wide button at 6495 + 82.5 + 15 = 6592.5, and
    // at top 60 + (495 - 345) / 2 = 135.
    SetTwipsLeft(step_, 15 + TwipsLeft(stepFrame_) + (TwipsWidth(stepFrame_) - TwipsWidth(step_)) / 2);
}

// Only the track and the two icon backs change; the panel fills keep their colour.
void LessonToolBar::UseFewColours()
{
    QPalette tp = progressTrack_->palette();
    tp.setColor(QPalette::Window, Qt::white);
    progressTrack_->setPalette(tp);
    stageIconBack_->SetFill(Qt::white);
    indicatorBack_->SetFill(Qt::white);
}

// Puts the strip below every sibling, so the panels and pictures draw over it.
void LessonToolBar::SendStripBack()
{
    strip_->lower();
}

void LessonToolBar::DrawStripAhead()
{
    strip_->RenderAhead();
}

// This is a linear search. It gives nullopt for items outside the pressed list (step, bars,
// indicators) and before `FitToScale` has run.
std::optional<QPoint> LessonToolBar::PressHome(ToolItem item) const
{
    for (const auto& [pressed, home] : pressHomes_)
        if (pressed == item)
            return home;
    return std::nullopt;
}

void LessonToolBar::Show(ToolItem item, bool shown)
{
    if (QWidget* control = Item(item))
        control->setVisible(shown);
}

// `isHidden` only reflects an explicit hide, unlike `isVisible`, which also needs shown ancestors.
bool LessonToolBar::Showing(ToolItem item) const
{
    const QWidget* control = Item(item);
    return control && !control->isHidden();
}

bool LessonToolBar::Enabled(ToolItem item) const
{
    const QWidget* control = Item(item);
    return control && control->isEnabled();
}

void LessonToolBar::Repaint(ToolItem item)
{
    if (QWidget* control = Item(item))
        control->repaint();
}

// Only the left and top change; the size stays. Items without a control are ignored.
void LessonToolBar::Place(ToolItem item, QPoint twips)
{
    if (QWidget* control = Item(item)) {
        SetTwipsLeft(control, twips.x());
        SetTwipsTop(control, twips.y());
    }
}

// An item without a control gives `QPoint()`, that is 0,0.
QPoint LessonToolBar::Position(ToolItem item) const
{
    const QWidget* control = Item(item);
    return control ? QPoint(WholeTwips(TwipsLeft(control)), WholeTwips(TwipsTop(control))) : QPoint();
}

void LessonToolBar::SetStepEnabled(bool enabled)
{
    step_->setEnabled(enabled);
}

bool LessonToolBar::StepEnabled() const
{
    return step_->isEnabled();
}

void LessonToolBar::FocusStep()
{
    step_->setFocus();
}

void LessonToolBar::SetStepTip(Message<0> tip)
{
    SetToolTipByCode(step_, tip);
}

// The look is copied before the enabled state is set, so each button shows the picture that
// matches its state.
void LessonToolBar::SetStageButtons(bool prevOn, bool nextOn)
{
    prevStage_->CopyPicture(prevOn ? *prevEnabled_ : *prevDisabled_);
    prevStage_->setEnabled(prevOn);
    nextStage_->CopyPicture(nextOn ? *nextEnabled_ : *nextDisabled_);
    nextStage_->setEnabled(nextOn);
}

// Non-picture items give an empty string rather than the text of a control.
QString LessonToolBar::Picture(ToolItem item) const
{
    const PictureControl* picture = PictureOf(item);
    return picture ? picture->Picture() : QString();
}

void LessonToolBar::CopyPicture(ToolItem item, PictureControl& to) const
{
    if (const PictureControl* picture = PictureOf(item))
        to.CopyPicture(*picture);
}

// Every icon gets the stage's description, hidden ones too, so whichever shows later already has
// it.
void LessonToolBar::SetCaptions(const QString& unit, const QString& stage)
{
    unitCaption_->setText(unit);
    stageCaption_->setText(stage);
    // The stage icon is a picture of the stage: the caption gives it in words.
    for (auto* icon : stageIcons_)
        icon->setAccessibleDescription(stage);
}

QString LessonToolBar::UnitCaption() const
{
    return unitCaption_->text();
}

QString LessonToolBar::StageCaption() const
{
    return stageCaption_->text();
}

// Any value outside 0..4, such as -1 or 5, hides every icon.
void LessonToolBar::ShowStageIcon(int stage)
{
    for (int i = 0; i < static_cast<int>(stageIcons_.size()); ++i)
        stageIcons_[i]->setVisible(i == stage);
}

// The left sits one pixel inside the track's border: 3150 + 15 = 3165 at 15 twips a pixel, which
// is the bars' design left.
void LessonToolBar::ResetProgress()
{
    const double left = TwipsLeft(progressTrack_) + TwipsPerPixelX();
    for (auto* bar : {progressBar_, knownBar_, badBar_}) {
        SetTwipsWidth(bar, 0);
        SetTwipsLeft(bar, left);
        bar->hide();
    }
}

int LessonToolBar::TrackWidth() const
{
    return progressTrack_->width();
}

// This is the track's width less one pixel of border on each side: 1800 - 30 = 1770 at 15 twips a
// pixel.
double LessonToolBar::TrackRoomTwips() const
{
    return TwipsWidth(progressTrack_) - 2 * TwipsPerPixelX();
}

// The width is in pixels, and the bar keeps the height `FitToScale` gave it.
void LessonToolBar::ShowProgress(int pixels)
{
    progressBar_->resize(pixels, progressBar_->height());
    progressBar_->show();
}

void LessonToolBar::ShowProgressTwips(double width)
{
    SetTwipsWidth(progressBar_, width);
    progressBar_->show();
}

// Only the bad bar moves: with the known bar at x 211 and `badLeft` 40, the bad bar starts at 251.
// The known bar keeps the left `ResetProgress` set.
void LessonToolBar::ShowResultBars(int knownWidth, int badLeft, int badWidth)
{
    knownBar_->resize(knownWidth, knownBar_->height());
    badBar_->move(knownBar_->x() + badLeft, badBar_->y());
    badBar_->resize(badWidth, badBar_->height());
    knownBar_->show();
    badBar_->show();
}

} // namespace vx
