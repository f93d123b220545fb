#include "lesson/KeyFilter.h"

#include "audio/SoundSystem.h"
#include "course/CardKind.h"
#include "course/ClozeText.h"
#include "lesson/BottomStrip.h"
#include "lesson/CardArea.h"
#include "lesson/CardLineRow.h"
#include "lesson/CueImages.h"
#include "lesson/LessonColours.h"
#include "lesson/LessonParts.h"
#include "lesson/LessonToolBar.h"
#include "lesson/SpeechControl.h"
#include "lesson/ToolBarControl.h"
#include "platform/EventPump.h"
#include "platform/Platform.h"
#include "practice/LessonFlow.h"
#include "practice/LessonStages.h"
#include "progress/AnswerRecorder.h"
#include "text/KeyPosition.h"

#include <QApplication>
#include <QKeyEvent>

namespace vx {

namespace {

constexpr std::uint32_t kLetterShownMilliseconds = 1000; // the learner sees the whole phrase before the step
constexpr int kLastCard = kCardCount - 1;

bool IsAncestorOf(const QObject* ancestor, const QObject* object)
{
    for (const QObject* o = object ? object->parent() : nullptr; o; o = o->parent()) {
        if (o == ancestor)
            return true;
    }
    return false;
}

// The character code of a key press whose text is `text`, as the window gets it for keys that type something;
// 0 for the others.
char16_t CharacterCode(const QKeyEvent& key, const QString& text)
{
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return KeyRules::kEnter;
    case Qt::Key_Backspace: return KeyRules::kBackspace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 0; // focus movement, never typed
    default: break;
    }
    return text.size() == 1 ? text.at(0).unicode() : char16_t(0);
}

} // namespace

KeyFilter::KeyFilter(const LessonParts& parts)
    : StartWork([&parts] { parts.Flow().StartWork(); }),
      Step([&parts] { parts.Flow().Step(); }),
      ShowStageInfo([&parts] { parts.ToolBarActions().ShowStageInfo(); }),
      parts_(parts)
{
    qApp->installEventFilter(this);
}

KeyFilter::~KeyFilter()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool KeyFilter::SeenBefore(QObject* watched, const QKeyEvent& key)
{
    const bool again = lastReceiver_ && IsAncestorOf(watched, lastReceiver_) && lastType_ == key.type() &&
                       lastKey_ == key.key() && lastText_ == key.text() && lastTimestamp_ == key.timestamp();
    if (!again) {
        lastReceiver_ = watched;
        lastType_ = key.type();
        lastKey_ = key.key();
        lastText_ = key.text();
        lastTimestamp_ = key.timestamp();
    }
    return again;
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Keys of other windows (message boxes, dialogs) are theirs.
    if (!widget || widget->window() != parts_.window)
        return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (SeenBefore(watched, key))
        return false;
    if (type == QEvent::KeyPress)
        return Press(key);
    if (!key.isAutoRepeat())
        Release(key);
    return false;
}

KeyState KeyFilter::Describe() const
{
    KeyState s;
    s.stage = parts_.Flow().Session.Stage;
    s.introStep = parts_.Flow().State.IntroStep;
    const LessonToolBar& bar = parts_.ToolBar();
    s.startShowing = bar.Showing(ToolItem::Start) || bar.Showing(ToolItem::StartFlash);
    s.speakButtonShowing = bar.Showing(ToolItem::Speak);
    const QColor back = parts_.CardRow().AnswerColour();
    if (back == QColor(Qt::white))
        s.box = AnswerBoxState::White;
    else if (back == kPreviewGrey)
        s.box = AnswerBoxState::Grey;
    else
        s.box = AnswerBoxState::Judged;
    s.cuesOn = parts_.Sound().CuesOn;
    s.stepUsable = bar.Showing(ToolItem::Step) && bar.StepEnabled();
    if (!parts_.Flow().State.ClozeLetter.isEmpty())
        s.clozeLetter = parts_.Flow().State.ClozeLetter.at(0);
    s.letterTaken = parts_.Flow().State.ClozeTyped;
    return s;
}

void KeyFilter::Run(LessonCommand command)
{
    LessonToolBar& bar = parts_.ToolBar();
    // A key does what a click on its button does, where the button is there to click.
    const auto click = [&bar](ToolItem item) {
        if (bar.Showing(item) && bar.Enabled(item))
            bar.Click(item);
    };
    switch (command) {
    case LessonCommand::PreviousStage: click(ToolItem::PrevStage); break;
    case LessonCommand::NextStage: click(ToolItem::NextStage); break;
    case LessonCommand::UnitChooser: click(ToolItem::UnitChooser); break;
    case LessonCommand::WordList: click(ToolItem::WordList); break;
    case LessonCommand::Listen: click(ToolItem::Listen); break;
    case LessonCommand::Guide: click(ToolItem::Document); break;
    case LessonCommand::About: click(ToolItem::About); break;
    case LessonCommand::Stop: click(ToolItem::StopCycle); break;
    case LessonCommand::CueToggle:
        if (parts_.CardRow().CueToggleShowing())
            parts_.Speech().CueToggleClicked();
        break;
    case LessonCommand::None: break;
    }
}

bool KeyFilter::Press(const QKeyEvent& key)
{
    const KeyState state = Describe();
    const bool plain = (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && !key.isAutoRepeat()) {
        if (const LessonCommand command = KeyRules::Command(key.key()); command != LessonCommand::None) {
            Run(command);
            return true;
        }
    }
    LessonFlow& flow = parts_.Flow();
    if (plain && IsChoiceStage(state.stage) && !state.startShowing) {
        if (const std::optional<LabelMove> move = KeyRules::Move(key.key())) {
            flow.MoveKeyFrame(*move);
            return true;
        }
        const bool pick = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Space;
        if (pick && !key.isAutoRepeat() && flow.PickKeyFrame())
            return true;
    }
    // Letters are taken by the key's place on the layout the answer needs, whatever layout is active: the
    // gap's letter in its own script, the English answer in Latin letters.
    QString text = key.text();
    bool retyped = false;
    const bool shift = key.modifiers().testFlag(Qt::ShiftModifier);
    if (state.stage == KeyRules::kIntroStage && state.introStep == KeyRules::kLetterQuestion &&
        !state.clozeLetter.isNull()) {
        const KeyScript wanted =
            state.clozeLetter.script() == QChar::Script_Cyrillic ? KeyScript::Cyrillic : KeyScript::Latin;
        text = KeyPosition::AsMeant(text, key.nativeScanCode(), shift, wanted);
    } else if (state.stage == KeyRules::kTypingStage && state.box == AnswerBoxState::White) {
        const QString meant = KeyPosition::AsMeant(text, key.nativeScanCode(), shift, KeyScript::Latin);
        retyped = meant != text;
        text = meant;
    }
    const char16_t code = CharacterCode(key, text);
    if (code == 0)
        return false;
    const KeyPressAction a = KeyRules::Press(state, code);
    // The gap's letter: each letter typed is judged, the first one is the answer.
    if (state.stage == KeyRules::kIntroStage && state.introStep == KeyRules::kLetterQuestion && QChar(code).isLetter())
        parts_.Answers().Judged(a.acceptLetter ? AnswerVerdict::Right : AnswerVerdict::Wrong);
    if (a.startWork)
        StartWork();
    if (a.cue == TypingCue::Key)
        parts_.Sound().PlayCue(parts_.Cues().Key);
    else if (a.cue == TypingCue::Step)
        parts_.Sound().PlayCue(parts_.Cues().Step);
    if (a.submit || a.step)
        Step();
    if (a.focusStepButtonUnlessWhite && Describe().box != AnswerBoxState::White)
        parts_.ToolBar().FocusStep(); // a disabled button just keeps the focus where it is
    if (a.acceptLetter)
        AcceptLetter();
    if (retyped && !a.swallow) {
        // The answer box gets the letter meant instead of the one the active layout gave.
        parts_.CardRow().AnswerBox().insert(text);
        return true;
    }
    return a.swallow;
}

void KeyFilter::Release(const QKeyEvent& key)
{
    const ReleasedKey released = key.key() == Qt::Key_F1        ? ReleasedKey::F1
                                 : key.key() == Qt::Key_Control ? ReleasedKey::Control
                                                                : ReleasedKey::Other;
    const KeyReleaseAction a = KeyRules::Release(Describe(), released);
    if (a.showStageInfo)
        ShowStageInfo();
    if (key.key() == Qt::Key_F2 && ShowStatistics)
        ShowStatistics();
    if (a.speak) {
        // Off while the sound plays, then on; but while the flow holds answers back (the pause before the next
        // word, a highlight's pause) it stays as it was, so that Enter cannot answer a card not yet asked.
        const bool stepOn = parts_.ToolBar().StepEnabled();
        parts_.ToolBar().SetStepEnabled(false);
        parts_.Speech().Speak();
        parts_.ToolBar().SetStepEnabled(stepOn || !parts_.Flow().State.HighlightBusy);
        if (a.focusStepButton)
            parts_.ToolBar().FocusStep();
    }
}

void KeyFilter::AcceptLetter()
{
    LessonFlow& flow = parts_.Flow();
    const int card = flow.Session.Card;
    // Taken from here on: keys that arrive during the pause below find the letter already given.
    flow.State.ClozeTyped = true;
    parts_.Bottom().SetClozeText(StripParentheses(flow.Session.Text(CardKind::PhraseTranslation)));
    parts_.Bottom().RepaintCloze();
    parts_.Speech().BlockingSleep(kLetterShownMilliseconds);
    if (card >= 0 && card < kCardCount)
        parts_.Cards().ShowDoneMark(card);
    if (!flow.EventsKeepStage()) {
        // Another stage was shown meanwhile: its step is not this letter's.
        flow.State.ClozeTyped = false;
        return;
    }
    if (flow.Session.Card == kLastCard) // as it is after the events let through
        parts_.ToolBar().SetStepEnabled(false);
    else
        parts_.ToolBar().FocusStep();
    parts_.ToolBar().Repaint(ToolItem::Step);
    Step();
    flow.State.ClozeTyped = false;
}

} // namespace vx
