/*
 * Checks KeyRules, the lesson's key handling written as pure functions. Press maps a KeyState and
 * a typed code to a KeyPressAction saying whether to swallow the key, accept a gap letter, play a
 * cue, submit, step or start work. Release maps a released key to showing the stage info, speaking
 * and focusing the step button. Command and Move map Qt keys to tool-bar commands and key-frame
 * moves. Each test builds a KeyState by hand and checks the flags case by case.
 */
#include "practice/KeyRules.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

constexpr char16_t kEnter = KeyRules::kEnter;
constexpr char16_t kBackspace = KeyRules::kBackspace;

// Cyrillic letters by code point: the capital and small ZHE, ZE, IE and IO, and the small A.
constexpr char16_t kZheCapital = 0x0416, kZheSmall = 0x0436, kZeCapital = 0x0417;
constexpr char16_t kIoCapital = 0x0401, kIoSmall = 0x0451, kIeSmall = 0x0435, kASmall = 0x0430;

// A typing-stage state as it is once work runs: the speak button shows, and the answer box and cue
// flag are the given ones.
KeyState Typing(AnswerBoxState box, bool cuesOn = true)
{
    KeyState s;
    s.stage = KeyRules::kTypingStage;
    s.box = box;
    s.cuesOn = cuesOn;
    s.speakButtonShowing = true;
    return s;
}

// A stage-zero state waiting at the letter question for the given gap letter, with the speak
// button showing.
KeyState LetterQuestion(char16_t letter)
{
    KeyState s;
    s.stage = KeyRules::kIntroStage;
    s.introStep = KeyRules::kLetterQuestion;
    s.clozeLetter = QChar(letter);
    s.speakButtonShowing = true;
    return s;
}

TEST(KeyRules, TheLetterQuestionTakesEitherCaseOfTheLetterAndNothingElse)
{
    const struct {
        char16_t letter;
        char16_t typed;
        bool accepted;
    } cases[] = {
        {kZheSmall, kZheCapital, true},
        {kZheSmall, kZheSmall, true},
        {kZheCapital, kZheSmall, true},
        {kZheSmall, kZeCapital, false},
        {kZheSmall, u'X', false},
        {kIoSmall, kIoCapital, true},
        {kIoCapital, kIoSmall, true},
        {kIoSmall, kIeSmall, false},
        {u'a', u'A', true},
        {u'A', u'a', true},
        {u'a', kASmall, false},
        {u'a', u'b', false},
        {u'a', 0x4E00, false},
        {u'a', kEnter, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "letter U+" << std::hex << int(c.letter) << ", typed U+" << int(c.typed));
        // Only either case of the very letter is accepted: IO and IE differ, Latin and Cyrillic a
        // differ, and a non-letter or Enter is refused. The key is swallowed every time, and
        // nothing else happens.
        const KeyPressAction a = KeyRules::Press(LetterQuestion(c.letter), c.typed);
        EXPECT_EQ(a.acceptLetter, c.accepted);
        EXPECT_TRUE(a.swallow) << "every key is swallowed while the question waits";
        EXPECT_EQ(a.cue, TypingCue::None);
        EXPECT_FALSE(a.submit || a.startWork);
    }
    // A null gap letter matches nothing.
    EXPECT_FALSE(KeyRules::LetterMatches(QChar(u'a'), QChar()));
}

TEST(KeyRules, OutsideTheLetterQuestionStageZeroKeysPassOn)
{
    KeyState s = LetterQuestion(u'a');
    for (int step : {0, 1, 2, 4}) {
        s.introStep = step;
        // Away from the letter question, a key is neither swallowed nor taken as the letter.
        const KeyPressAction a = KeyRules::Press(s, u'a');
        EXPECT_FALSE(a.swallow || a.acceptLetter) << "sub-step " << step;
    }
}

TEST(KeyRules, TypingStageCuesSubmitAndFocusByBoxStateKeyAndCueFlag)
{
    const struct {
        AnswerBoxState box;
        char16_t code;
        bool cuesOn;
        TypingCue cue;
        bool submits;
    } cases[] = {
        {AnswerBoxState::White, u'a', true, TypingCue::Key, false},
        {AnswerBoxState::White, kBackspace, true, TypingCue::Key, false},
        {AnswerBoxState::White, kEnter, true, TypingCue::Step, true},
        {AnswerBoxState::Judged, kBackspace, true, TypingCue::None, false},
        {AnswerBoxState::Judged, u'a', true, TypingCue::Step, false},
        {AnswerBoxState::Judged, kEnter, true, TypingCue::Step, true},
        {AnswerBoxState::White, u'a', false, TypingCue::None, false},
        {AnswerBoxState::White, kBackspace, false, TypingCue::None, false},
        {AnswerBoxState::White, kEnter, false, TypingCue::None, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "box " << int(c.box) << ", code " << int(c.code) << ", cues " << c.cuesOn);
        // In the typing stage a white box cues each key and Backspace, a judged box cues a step
        // for any key but Backspace, and Enter always submits. With cues off no cue plays, but
        // Enter still submits. Only a submitting Enter is swallowed, and every key asks to focus
        // the step button unless the box is white.
        const KeyPressAction a = KeyRules::Press(Typing(c.box, c.cuesOn), c.code);
        EXPECT_EQ(a.cue, c.cue);
        EXPECT_EQ(a.submit, c.submits);
        EXPECT_EQ(a.swallow, c.submits) << "only Enter is kept from the answer box";
        EXPECT_TRUE(a.focusStepButtonUnlessWhite);
        EXPECT_FALSE(a.startWork || a.acceptLetter);
    }
}

TEST(KeyRules, TheEnterThatStartsWorkDoesNothingElse)
{
    for (int stage = 0; stage <= 4; ++stage) {
        // In every stage, while the start prompt shows and the speak button does not, Enter starts
        // work and is swallowed with no other effect.
        KeyState s = stage == KeyRules::kTypingStage ? Typing(AnswerBoxState::Grey) : LetterQuestion(u'a');
        s.stage = stage;
        s.startShowing = true;
        s.speakButtonShowing = false;
        const KeyPressAction a = KeyRules::Press(s, kEnter);
        EXPECT_TRUE(a.startWork) << "stage " << stage;
        EXPECT_TRUE(a.swallow) << "stage " << stage;
        EXPECT_FALSE(a.submit || a.acceptLetter) << "stage " << stage;
        EXPECT_EQ(a.cue, TypingCue::None) << "stage " << stage;
    }
    // Once work runs, Enter in stage 3 submits; in another stage it is the step key, whatever has the focus.
    EXPECT_TRUE(KeyRules::Press(Typing(AnswerBoxState::White), kEnter).submit);
    for (int stage : {0, 1, 2, 4}) {
        for (bool usable : {true, false}) {
            KeyState s = LetterQuestion(u'a');
            s.stage = stage;
            s.introStep = 1;
            s.stepUsable = usable;
            // Outside the typing stage, once work runs, Enter steps only when the step is usable,
            // yet it is swallowed either way.
            const KeyPressAction a = KeyRules::Press(s, kEnter);
            EXPECT_EQ(a.step, usable) << "stage " << stage;
            EXPECT_TRUE(a.swallow) << "the focused control never sees it";
            EXPECT_FALSE(a.startWork || a.submit || a.acceptLetter);
        }
    }
}

TEST(KeyRules, TheLetterOfAGapIsTakenOnce)
{
    KeyState s = LetterQuestion(u'a');
    EXPECT_TRUE(KeyRules::Press(s, u'a').acceptLetter);
    // Once the letter is taken, a second press is refused but still swallowed, so it reaches no
    // control.
    s.letterTaken = true;
    const KeyPressAction again = KeyRules::Press(s, u'a');
    EXPECT_FALSE(again.acceptLetter) << "the step of the first is on its way";
    EXPECT_TRUE(again.swallow);
}

TEST(KeyRules, KeyReleases)
{
    const struct {
        int stage;
        bool speakButton;
        ReleasedKey key;
        bool stageInfo;
        bool speak;
        bool focus;
    } cases[] = {
        {0, true, ReleasedKey::F1, true, false, false},        {1, false, ReleasedKey::F1, true, false, false},
        {2, true, ReleasedKey::F1, true, false, false},        {3, true, ReleasedKey::F1, true, false, false},
        {4, false, ReleasedKey::F1, true, false, false},       {0, true, ReleasedKey::Control, false, true, true},
        {2, true, ReleasedKey::Control, false, true, true},    {3, true, ReleasedKey::Control, false, true, false},
        {4, false, ReleasedKey::Control, false, false, false}, {1, false, ReleasedKey::Control, false, false, false},
        {1, true, ReleasedKey::Other, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << ", key " << int(c.key));
        KeyState s;
        s.stage = c.stage;
        s.speakButtonShowing = c.speakButton;
        // F1 shows the stage info in every stage. Control speaks only while the speak button
        // shows, and then focuses the step button except in stage 3. Any other key does nothing.
        const KeyReleaseAction a = KeyRules::Release(s, c.key);
        EXPECT_EQ(a.showStageInfo, c.stageInfo);
        EXPECT_EQ(a.speak, c.speak);
        EXPECT_EQ(a.focusStepButton, c.focus);
    }
}

TEST(KeyRules, EachToolBarActionHasAKeyThatClashesWithNoneOfTheLessonsOwn)
{
    const struct {
        int key;
        LessonCommand command;
    } cases[] = {
        {Qt::Key_PageUp, LessonCommand::PreviousStage},
        {Qt::Key_PageDown, LessonCommand::NextStage},
        {Qt::Key_F3, LessonCommand::UnitChooser},
        {Qt::Key_F4, LessonCommand::WordList},
        {Qt::Key_F5, LessonCommand::Listen},
        {Qt::Key_F6, LessonCommand::Guide},
        {Qt::Key_F7, LessonCommand::CueToggle},
        {Qt::Key_Escape, LessonCommand::Stop},
        {Qt::Key_F12, LessonCommand::About},
        // The lesson's own keys, and the arrows of the choice stages, are no tool-bar action.
        {Qt::Key_Return, LessonCommand::None},
        {Qt::Key_Enter, LessonCommand::None},
        {Qt::Key_F1, LessonCommand::None},
        {Qt::Key_F2, LessonCommand::None},
        {Qt::Key_Control, LessonCommand::None},
        {Qt::Key_Space, LessonCommand::None},
        {Qt::Key_Down, LessonCommand::None},
        {Qt::Key_A, LessonCommand::None},
    };
    // PageUp and PageDown move between stages, and F3 to F7, Escape and F12 give the other
    // tool-bar actions. Enter, F1, F2, Control, Space, the arrows and letters give None.
    for (const auto& c : cases)
        EXPECT_EQ(KeyRules::Command(c.key), c.command) << "key " << c.key;
    // Move knows only the arrow keys, so PageDown gives no move.
    EXPECT_EQ(KeyRules::Move(Qt::Key_Left), LabelMove::Left);
    EXPECT_EQ(KeyRules::Move(Qt::Key_Up), LabelMove::Up);
    EXPECT_FALSE(KeyRules::Move(Qt::Key_PageDown).has_value());
}

} // namespace
} // namespace vx
