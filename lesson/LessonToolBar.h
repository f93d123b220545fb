#pragma once
// The lesson window's tool bar: its strip and panels, the picture buttons, the unit and stage captions, the
// progress bars, the stage icons, the speech indicators, the step button and the pictures of the right end
// (start, its flash, speak, stop). It builds and owns them as children of the window, which places
// everything in design twips; the rest of the lesson goes through what it offers here.
#include "text/CatalogCodes.h"

#include <QPoint>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QWidget;

namespace vx {

class PictureControl;
class RoundedShape;

// The tool bar's controls that others name: to click, to recognise or to hover over.
enum class ToolItem {
    UnitChooser,
    PrevStage,
    WordList,
    Listen,
    NextStage,
    StageInfo,
    Document,
    About,
    Start,
    StartFlash,
    Speak,
    StopCycle,
    Step,
    ProgressTrack,
    ProgressBar,
    KnownBar,
    BadBar,
    SpeakingIndicator,
    RecordingIndicator,
    ReplayIndicator,
};

class LessonToolBar {
public:
    explicit LessonToolBar(QWidget& window);

    // The control of an item, for event filters and tests; the stage icons by stage 0..4.
    QWidget* Item(ToolItem item) const;
    QWidget* StageIcon(int stage) const;
    // The action of a picture button's click or the step button's.
    void OnClick(ToolItem item, std::function<void()> action);
    // A click from the program, as the learner's would be.
    void Click(ToolItem item);

    // The start sequence: the strip's picture, the tips, then the places that follow the window's scale.
    void SetStripPicture(const PictureControl& picture);
    void SetToolTips();
    // Names a screen reader says for the pictures, indicators and bars; Qt describes them by their tips.
    void SetAccessibleTexts();
    void FitToScale();
    // With few screen colours light grey would dither: the track and the icon backs go white.
    void UseFewColours();
    void SendStripBack();
    // The window-wide strip is the slowest picture to draw: drawn on a worker while the start goes on.
    void DrawStripAhead();
    // Where a picture with a press effect rests, in whole twips, as taken after scaling.
    std::optional<QPoint> PressHome(ToolItem item) const;

    // Shown in the window's own terms: a control of a window not yet shown still counts as showing.
    void Show(ToolItem item, bool shown);
    bool Showing(ToolItem item) const;
    bool Enabled(ToolItem item) const;
    void Repaint(ToolItem item);
    // Places a picture at whole twips (the hover effect shifts it by a pixel and back).
    void Place(ToolItem item, QPoint twips);
    QPoint Position(ToolItem item) const;

    void SetStepEnabled(bool enabled);
    bool StepEnabled() const;
    void FocusStep();
    void SetStepTip(Message<0> tip);

    // Each stage button shows its enabled or its disabled look.
    void SetStageButtons(bool prevOn, bool nextOn);
    // The picture path an item shows (empty for those that are not pictures).
    QString Picture(ToolItem item) const;
    // Another window's picture control takes an item's picture (the unit chooser shows its button's).
    void CopyPicture(ToolItem item, PictureControl& to) const;

    void SetCaptions(const QString& unit, const QString& stage);
    QString UnitCaption() const;
    QString StageCaption() const;
    // Only the icon of `stage` shows; -1 hides them all.
    void ShowStageIcon(int stage);

    // The progress bar and the two result bars: empty and hidden, at the track's left.
    void ResetProgress();
    // The track's width in pixels and the room of the bars inside its border in twips.
    int TrackWidth() const;
    double TrackRoomTwips() const;
    void ShowProgress(int pixels);
    void ShowProgressTwips(double width);
    // The known bar from the track's left; the bad bar from `badLeft` pixels past the known bar's left.
    void ShowResultBars(int knownWidth, int badLeft, int badWidth);

private:
    PictureControl* PictureOf(ToolItem item) const;

    QWidget& window_;
    PictureControl* strip_ = nullptr;
    std::array<RoundedShape*, 4> panels_{}; // unit chooser, long middle panel, step button, right end
    std::array<RoundedShape*, 4> panelInsides_{};
    RoundedShape* stageIconBack_ = nullptr;
    RoundedShape* indicatorBack_ = nullptr;
    PictureControl* unitChooser_ = nullptr;
    PictureControl* prevStage_ = nullptr;
    PictureControl* wordList_ = nullptr;
    PictureControl* listen_ = nullptr;
    PictureControl* nextStage_ = nullptr;
    PictureControl* prevEnabled_ = nullptr; // hidden: the two looks of each stage button
    PictureControl* prevDisabled_ = nullptr;
    PictureControl* nextEnabled_ = nullptr;
    PictureControl* nextDisabled_ = nullptr;
    QLabel* unitCaption_ = nullptr;
    QLabel* stageCaption_ = nullptr;
    QLabel* progressTrack_ = nullptr;
    QLabel* progressBar_ = nullptr;
    QLabel* knownBar_ = nullptr;
    QLabel* badBar_ = nullptr;
    std::array<PictureControl*, 5> stageIcons_{};
    PictureControl* speaking_ = nullptr;
    PictureControl* recording_ = nullptr;
    PictureControl* replay_ = nullptr;
    PictureControl* stageInfo_ = nullptr;
    PictureControl* document_ = nullptr;
    PictureControl* about_ = nullptr;
    RoundedShape* stepFrame_ = nullptr;
    QPushButton* step_ = nullptr;
    PictureControl* start_ = nullptr;
    PictureControl* startFlash_ = nullptr;
    PictureControl* speak_ = nullptr;
    PictureControl* stopCycle_ = nullptr;
    std::vector<std::pair<ToolItem, QPoint>> pressHomes_;
};

} // namespace vx
