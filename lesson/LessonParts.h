#pragma once
// What the lesson window is made of, handed to the classes that carry its behaviour: the window as a plain
// widget, the lesson's flow and the answers' recorder, the four parts that own the controls, and the behaviour
// objects themselves. The window fills it in as it makes each one; nothing here reaches into the window's class.
#include "support/RunServices.h"

class QPushButton;
class QWidget;

namespace vx {

class AnswerRecorder;
class BottomStrip;
class CardArea;
class CardLabels;
class CardLineRow;
class KeyFilter;
class LessonFlow;
class LessonToolBar;
class ReviewControl;
class SoundSystem;
class SpeechControl;
class StageDisplay;
class ToolBarControl;
class UnitChooserForm;
class VoiceFeedback;
struct CueImages;

// The design size of the lesson window's client area, in twips; stage layouts that place controls by design
// twips scale them by how much the window has grown from it.
inline constexpr double kLessonDesignWidth = 7905;
inline constexpr double kLessonDesignHeight = 5550;

struct LessonParts {
    // The run's services (none in most tests).
    RunServices services;
    QWidget* window = nullptr;
    LessonFlow* flow = nullptr;
    AnswerRecorder* answers = nullptr;
    const CueImages* cues = nullptr;
    LessonToolBar* bar = nullptr;
    CardArea* cards = nullptr;
    CardLineRow* row = nullptr;
    BottomStrip* bottom = nullptr;
    QPushButton* testButton = nullptr;
    CardLabels* labels = nullptr;
    StageDisplay* stages = nullptr;
    SpeechControl* speech = nullptr;
    KeyFilter* keys = nullptr;
    ToolBarControl* toolBar = nullptr;
    VoiceFeedback* voice = nullptr;
    ReviewControl* reviews = nullptr;
    UnitChooserForm* unitChooser = nullptr;

    QWidget& Window() const { return *window; }
    // The run's sound (the window's own where none was handed in).
    SoundSystem& Sound() const { return *services.sound; }
    LessonFlow& Flow() const { return *flow; }
    AnswerRecorder& Answers() const { return *answers; }
    // The cue sounds, read from the cue file at load.
    const CueImages& Cues() const { return *cues; }
    LessonToolBar& ToolBar() const { return *bar; }
    CardArea& Cards() const { return *cards; }
    CardLineRow& CardRow() const { return *row; }
    BottomStrip& Bottom() const { return *bottom; }
    // The hidden button of the rare windows' tests, kept from the design; tests check that it stays hidden.
    const QPushButton& TestButton() const { return *testButton; }
    CardLabels& Labels() const { return *labels; }
    StageDisplay& Stages() const { return *stages; }
    SpeechControl& Speech() const { return *speech; }
    KeyFilter& Keys() const { return *keys; }
    // The tool bar's frames, timers and button actions.
    ToolBarControl& ToolBarActions() const { return *toolBar; }
    // The voice against the model after each replay of the speaking stage.
    VoiceFeedback& Voice() const { return *voice; }
    // Reviews of the words due across units.
    ReviewControl& Reviews() const { return *reviews; }
    UnitChooserForm& UnitChooser() const { return *unitChooser; }
    // How much the window's client area has grown from its design size, per axis.
    double LayoutScaleX() const;
    double LayoutScaleY() const;
};

} // namespace vx
