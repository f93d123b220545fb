#pragma once
// The lesson window: the one window in which the learner works through a unit in five stages.
// Its controls belong to four parts, each building and owning its own: the tool bar, the card area, the card
// line row and the bottom strip. The lesson's flow (practice/LessonFlow) decides what each action does; the
// window is its view (practice/LessonView), showing what the flow decides through the parts. The window runs
// the start sequence and wires the parts to the classes that carry the rest of the lesson's behaviour (stage
// display, speech, keyboard, the label clicks and the tool bar's actions), which are handed the parts
// (LessonParts) and never the window.
#include "audio/SoundSystem.h"
#include "course/CardKind.h"
#include "lesson/CueImages.h"
#include "lesson/LessonParts.h"
#include "lesson/LessonToolBar.h"
#include "practice/LessonFlow.h"
#include "progress/AnswerRecorder.h"

#include <QWidget>
#include <array>
#include <memory>

class QPushButton;

namespace vx {

class BottomStrip;
class CardArea;
class CardLabels;
class CardLineRow;
class KeyFilter;
class LabelClicks;
class SpeechControl;
class StageDisplay;
class StatisticsButton;
class ReviewControl;
class ToolBarControl;
class UnitChooserForm;
class VoiceFeedback;

class LessonForm : public QWidget, private LessonView {
    Q_OBJECT
    // First of the members: the session and the state below refer into it.
    LessonFlow flow_{*this};

public:
    explicit LessonForm(QWidget* parent = nullptr);
    ~LessonForm() override;

    // The run's file store, settings and codec; before Load (a window without them reads no unit and keeps
    // no settings).
    void UseServices(const RunServices& services);

    // The start sequence. False when it ended the program (the window must not be shown). Fatal paths end
    // the program through EndProgramNow; where a test's handler returns, the sequence gives up there.
    bool Load();

    // The unit on screen, the stage, the card in focus; set before Load to show another than unit 1, stage 1.
    LessonSession& Session = flow_.Session;
    LessonState& State = flow_.State;
    // The lesson's flow, which decides what each of the learner's actions does.
    LessonFlow& Flow() { return flow_; }
    // Where judged answers and finished stages go: the run's progress store, handed over at start (none in
    // most tests).
    AnswerRecorder Answers;

    // The window's parts, which own its controls, and the objects that carry its behaviour.
    LessonToolBar& ToolBar() { return *bar_; }
    CardArea& Cards() { return *cards_; }
    CardLineRow& CardRow() { return *row_; }
    BottomStrip& Bottom() { return *bottom_; }
    const LessonParts& Parts() const { return parts_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The view the flow talks to.
    void PressEffect(StageButton button) override;
    bool AskLeaveStage() override;
    void SetStageButtons(bool previousOn, bool nextOn) override;
    void StageFinished(int unit, int stage) override;
    void UnitFinished(int unit, int lastStage) override;
    void TellReviewDone(int words) override;
    void TellRoundOver(int right, int cards) override;
    void ShowWorkStarted() override;
    void ShowSpeakingControls() override;
    void SetStepEnabled(bool on) override;
    void RepaintStepButton() override;
    void FocusStep() override;
    int ProgressTrackWidth() const override;
    void ShowProgress(int pixels) override;
    void ShowResultBars(int knownWidth, int badLeft, int badWidth) override;
    void ShowDoneMark(int card) override;
    void RepaintLabel(int card) override;
    void ShowHighlight(int label, unsigned colour, bool right) override;
    void HideHighlight() override;
    void SetHighlightHand() override;
    void EnableLabel(int card, bool hand) override;
    void ShowKeyFrame(int label) override;
    void HideKeyFrame() override;
    void SetCardLine(const QString& text) override;
    QString CardLine() const override;
    void RepaintCardLine() override;
    void SetWordBox(const QString& text) override;
    QString WordBox() const override;
    void SetBottomText(const QString& text) override;
    void MatchClozeFont() override;
    void ShowCloze(const QString& line) override;
    void FillCloze(const QString& phrase) override;
    void HideCloze() override;
    QString ClozeLetters() override;
    void OpenAnswerBox() override;
    void AwaitAnswer() override;
    void SetAnswerEnabled(bool on) override;
    QString AnswerText() const override;
    void ShowVerdict(TypedVerdict verdict) override;
    void SayWord() override;
    void PlayCue(CueSound cue) override;
    void StopClock() override;
    void Pause(int milliseconds) override;
    void ProcessPending() override;
    void Copy(const QString& text) override;
    void UseLayout(TypingLayout layout) override;
    bool ConfirmGapSkipped() override;
    bool ConfirmRestartCard() override;

    void ShowStage() override;
    void StopSpeech() override;
    void ShowStageInfo() override;
    void ShowLabelPlain(int card) override;
    void ResetLabelPointers() override;
    void ActivateColumn(int card) override;
    void Speak() override;
    void StepStarted() override;
    void WorkStarting() override;
    void PlaybackCheck() override;
    void StartAnswerClock(int ticks) override;
    void ShowStatistics();

    void BuildControls();
    void ScaleAndCentre();
    bool LoadCueSounds();

    // The parts.
    std::unique_ptr<CardArea> cards_;
    std::unique_ptr<LessonToolBar> bar_;
    std::unique_ptr<CardLineRow> row_;
    std::unique_ptr<BottomStrip> bottom_;
    QPushButton* testButton_ = nullptr;

    // The behaviour.
    std::unique_ptr<StageDisplay> stages_;
    std::unique_ptr<CardLabels> labels_;
    std::unique_ptr<LabelClicks> clicks_;
    std::unique_ptr<SpeechControl> speech_;
    std::unique_ptr<KeyFilter> keys_;
    std::unique_ptr<ToolBarControl> toolBar_;
    VoiceFeedback* voice_ = nullptr; // a child of the window
    std::unique_ptr<StatisticsButton> statistics_;
    std::unique_ptr<ReviewControl> reviews_;
    CueImages cues_;
    // The sound of a window that was handed none (tests).
    SoundSystem ownSound_;
    LessonParts parts_;
    bool layoutNoticeShown_ = false;
};

} // namespace vx
