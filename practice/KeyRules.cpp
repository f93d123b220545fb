#include "practice/KeyRules.h"

#include "text/Cp1251.h"

namespace vx {

bool KeyRules::LetterMatches(QChar typed, QChar letter)
{
    const int code = AnsiByteOf(typed);
    if (code < 0 || letter.isNull())
        return false;
    return code == AnsiByteOf(letter.toUpper()) || code == AnsiByteOf(letter.toLower());
}

KeyPressAction KeyRules::Press(const KeyState& state, char16_t code)
{
    KeyPressAction a;
    if (code == kEnter && state.startShowing) {
        // The key that starts work is used up by it, so that it does not also submit the empty answer.
        a.startWork = true;
        a.swallow = true;
        return a;
    }
    if (state.stage == kTypingStage) {
        if (code != kEnter && state.box == AnswerBoxState::White)
            a.cue = TypingCue::Key;
        else if (code != kBackspace)
            a.cue = TypingCue::Step;
        if (!state.cuesOn)
            a.cue = TypingCue::None;
        if (code == kEnter) {
            a.swallow = true;
            a.submit = true;
        }
        a.focusStepButtonUnlessWhite = true;
        return a;
    }
    if (code == kEnter) {
        // Enter is the step key everywhere else, whatever control has the focus.
        a.step = state.stepUsable;
        a.swallow = true;
        return a;
    }
    if (state.stage == kIntroStage && state.introStep == kLetterQuestion) {
        // One letter a gap: a second press (or a held key) during the pause after the first makes no second step.
        a.acceptLetter = !state.letterTaken && LetterMatches(QChar(code), state.clozeLetter);
        a.swallow = true;
    }
    return a;
}

KeyReleaseAction KeyRules::Release(const KeyState& state, ReleasedKey key)
{
    KeyReleaseAction a;
    if (key == ReleasedKey::F1)
        a.showStageInfo = true;
    if (key == ReleasedKey::Control && state.speakButtonShowing) {
        a.speak = true;
        a.focusStepButton = state.stage != kTypingStage; // in stage 3 the answer box keeps the focus
    }
    return a;
}

LessonCommand KeyRules::Command(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_PageUp: return LessonCommand::PreviousStage;
    case Qt::Key_PageDown: return LessonCommand::NextStage;
    case Qt::Key_F3: return LessonCommand::UnitChooser;
    case Qt::Key_F4: return LessonCommand::WordList;
    case Qt::Key_F5: return LessonCommand::Listen;
    case Qt::Key_F6: return LessonCommand::Guide;
    case Qt::Key_F7: return LessonCommand::CueToggle;
    case Qt::Key_Escape: return LessonCommand::Stop;
    case Qt::Key_F12: return LessonCommand::About;
    default: return LessonCommand::None;
    }
}

std::optional<LabelMove> KeyRules::Move(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Up: return LabelMove::Up;
    case Qt::Key_Down: return LabelMove::Down;
    case Qt::Key_Left: return LabelMove::Left;
    case Qt::Key_Right: return LabelMove::Right;
    default: return std::nullopt;
    }
}

} // namespace vx
