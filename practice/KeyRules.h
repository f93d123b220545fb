#pragma once
// What a key does in the lesson window, which sees every key before its controls. The window describes
// itself in a KeyState, asks, and applies the answer; the rules keep no state.
#include <QChar>

#include <optional>

namespace vx {

enum class AnswerBoxState { Grey, White, Judged }; // work not started; waiting for an answer; judged
// Named apart from the cue images themselves, which share the namespace.
enum class TypingCue { None, Key, Step };
enum class ReleasedKey { F1, Control, Other };
// The tool bar's actions by key, each pressed on its own (F1 and F2 act on release, Enter and Ctrl as above).
enum class LessonCommand {
    None,
    PreviousStage,
    NextStage,
    UnitChooser,
    WordList,
    Listen,
    Guide,
    CueToggle,
    Stop,
    About
};
// The arrow keys over the word labels of the choice stages.
enum class LabelMove { Up, Down, Left, Right };

struct KeyState {
    int stage = 0;
    int introStep = 0;
    bool startShowing = false; // the start picture or its flash is visible: work not started
    bool speakButtonShowing = false;
    AnswerBoxState box = AnswerBoxState::Grey;
    bool cuesOn = false;
    bool stepUsable = false; // the step button is showing and enabled
    QChar clozeLetter; // the letter the stage-0 question waits for
    bool letterTaken = false; // the letter of this gap has been accepted; its step is on its way
};

struct KeyPressAction {
    bool startWork = false;
    TypingCue cue = TypingCue::None;
    bool submit = false; // one step, which judges the typed answer
    bool step = false; // one step, as the step button makes it
    bool focusStepButtonUnlessWhite = false; // afterwards, when the answer box is no longer white
    bool acceptLetter = false; // the right letter: show the whole phrase, mark the card, step
    bool swallow = false; // the focused control never sees the key
};

struct KeyReleaseAction {
    bool showStageInfo = false;
    bool speak = false; // with the step button disabled around it
    bool focusStepButton = false; // after speaking
};

class KeyRules {
public:
    // Character codes of a key press; every other key comes as its character.
    static constexpr char16_t kBackspace = 8;
    static constexpr char16_t kEnter = 13;
    static constexpr int kIntroStage = 0;
    static constexpr int kTypingStage = 3;
    static constexpr int kLetterQuestion = 3; // the stage-0 sub-step that waits for a letter

    static KeyPressAction Press(const KeyState& state, char16_t code);
    static KeyReleaseAction Release(const KeyState& state, ReleasedKey key);
    // The tool bar's action of a key (a Qt key code): Page Up and Page Down the stages, F3 to F7 the unit
    // chooser, word list, listening player, guide and sound cues, Esc the stop, F12 the about box.
    static LessonCommand Command(int qtKey);
    // The arrow key's move over the labels; none for any other key.
    static std::optional<LabelMove> Move(int qtKey);
    // The letter question takes the letter in either case, compared as Windows-1251 codes.
    static bool LetterMatches(QChar typed, QChar letter);
};

} // namespace vx
