#pragma once
// The lesson window: the one window in which the learner works through a unit in five stages.
// Its controls belong to four parts, each building and owning its own: the tool bar, the card area, the card
// line row and the bottom strip. The window runs the start sequence, offers the stage navigation and wires
// the parts to the classes that carry the lesson's behaviour (stage display, step engine, choice stages,
// speech, keyboard and the tool bar's actions), which reach the controls only through the parts.
#include "course/CardKind.h"
#include "lesson/CueImages.h"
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
class ChoiceStages;
class KeyFilter;
class SpeechControl;
class StageDisplay;
class StatisticsButton;
class StepEngine;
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

    // The start sequence. False when it ended the program (the window must not be shown). Fatal paths end
    // the program through EndProgramNow; where a test's handler returns, the sequence gives up there.
    bool Load();

    // The unit on screen, the stage, the card in focus; set before Load to show another than unit 1, stage 1.
    LessonSession& Session = flow_.Session;
    LessonState& State = flow_.State;
    // The lesson's flow, which decides the moves between stages.
    LessonFlow& Flow() { return flow_; }
    // Where judged answers and finished stages go: the run's progress store, handed over at start (none in
    // most tests).
    AnswerRecorder Answers;
    // The cue sounds, read from the cue file at load.
    const CueImages& Cues() const { return cues_; }
    // The statistics window over this one (the statistics button and F2).
    void ShowStatistics();
    // Reviews of the words due across units.
    ReviewControl& Reviews() { return *reviews_; }
    void EndReview();

    // Stage display and navigation.
    void ShowStage() override;
    void NextStage();
    void PrevStage(bool clear);
    void GoToStage(int stage);
    bool WorkAtRisk() const;
    // The stage buttons: ask before losing the answers of the round, then move.
    void NextStageClick();
    void PrevStageClick();
    void FillUnitList();
    UnitChooserForm& UnitChooser();

    // The word labels and the card choice.
    void FillWordLabels();
    void ActivateColumn(int card);
    void ResetLabelPointers();
    void PickNextCard();
    // Random fractions for PickNextCard; tests set their own.
    LessonState::RandomSource CardRandom;

    // Texts that are fitted to their controls whenever they change.
    void SetWordLabelText(int index, const QString& text);
    void SetCardLineText(const QString& text);
    void SetWordBoxText(const QString& text);

    // The step engine and the choice stages.
    void Step();
    void AskTyped(int card);
    void ChooseLabel(int index, bool leftButton, int x, int y);
    void AskChoice();

    // Speech and the tool bar's actions.
    void StopSpeech() override;
    void Speak();
    void RecordingCheck();
    void StartWork();
    void ShowStageInfo();
    // The stage information now, or as soon as the window has been shown.
    void ShowStageInfoWhenShown();
    // Speech seams. The playback check runs once per run, whoever asks first (the start action, the
    // listening dialogs). Every step marks a pause of the speaking cycle interrupted. A choice stage that
    // asks a card starts the answer clock. The start action calls WorkStarting before it speaks.
    void PlaybackCheck();
    void StepStarted();
    void StartAnswerClock(int ticks);
    void WorkStarting();
    // A stage is shown: the cycle rests and no stop is pending.
    void SpeechStageShown();
    SpeechControl& Speech() { return *speech_; }
    KeyFilter& Keys() { return *keys_; }
    // The voice against the model after each replay of the speaking stage.
    VoiceFeedback& Voice() { return *voice_; }

    // The press reset of a tool bar picture: frame hidden, picture back at its home position.
    void PressEffect(ToolItem button);

    // The window's parts.
    LessonToolBar& ToolBar() { return *bar_; }
    CardArea& Cards() { return *cards_; }
    CardLineRow& CardRow() { return *row_; }
    BottomStrip& Bottom() { return *bottom_; }
    // The tool bar's frames, timers and button actions.
    ToolBarControl& ToolBarActions();
    // The hidden button of the rare windows' tests, kept from the design; tests check that it stays hidden.
    const QPushButton& TestButton() const { return *testButton_; }

    // The tags: which card text the card line shows ("2", "8", "RusSent", ...), and per word label the right
    // answers its card still needs in stage 3.
    CardKind CardLineTag = CardKind::None;
    std::array<int, kCardCount> WordLabelTags{};

    // How much the window's client area has grown from its design size, per axis; stage layouts that place
    // controls by design twips multiply by these.
    double LayoutScaleX() const;
    double LayoutScaleY() const;

    // One tick of the blink timer: blinks the start image and reports a unit that did not load, once.
    void BlinkTick();

    // The design size of the client area, in twips.
    static constexpr double kDesignWidth = 7905;
    static constexpr double kDesignHeight = 5550;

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
    std::unique_ptr<StepEngine> stepper_;
    std::unique_ptr<ChoiceStages> choices_;
    std::unique_ptr<CardLabels> labels_;
    std::unique_ptr<SpeechControl> speech_;
    std::unique_ptr<KeyFilter> keys_;
    std::unique_ptr<ToolBarControl> toolBar_;
    VoiceFeedback* voice_ = nullptr; // a child of the window
    std::unique_ptr<StatisticsButton> statistics_;
    std::unique_ptr<ReviewControl> reviews_;
    UnitChooserForm* unitChooser_ = nullptr;
    bool stageInfoWhenShown_ = false;
    CueImages cues_;
};

} // namespace vx
