// The lesson window's keys, sent to whichever control would have the focus: the window sees them first.
#include "tests/lesson/SpeechFixture.h"

#include "course/ClozeText.h"
#include "lesson/CueImages.h"
#include "lesson/KeyFilter.h"
#include "lesson/LessonColours.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace vx::test {
namespace {

// The small letter the gap waits for, its capital, and another small letter that must be refused.
constexpr char16_t kSmallZhe = 0x0436;
constexpr char16_t kCapitalZhe = 0x0416;
constexpr char16_t kSmallZe = 0x0437;

// Replaces the key filter's step, start and stage-info callbacks with counters, so each test sees
// how often the filter asked for each action without the real actions running.
class KeyFilterTest : public SpeechFixture {
protected:
    void SetUp() override
    {
        SpeechFixture::SetUp();
        LessonForm& f = Form();
        // Records ClozeTyped at the moment of the step. The letter tests expect it true here and
        // false again once the key is handled.
        f.Parts().Keys().Step = [this] {
            ++steps;
            typedDuringStep = Form().State.ClozeTyped;
        };
        f.Parts().Keys().StartWork = [this] { ++starts; };
        f.Parts().Keys().ShowStageInfo = [this] { ++stageInfos; };
    }

    // Press and release through QTest with the upper-case code as the key and the character itself
    // as the text, so a small letter and its capital share one key and differ only in text.
    static void Type(QWidget* w, QChar c)
    {
        QTest::sendKeyEvent(QTest::Press, w, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
    // A key as X11 gives it: the text of the layout that is active, and the key's place (its keycode).
    static void TypeAt(QWidget* w, QChar c, quint32 keycode)
    {
        // Built by hand because this QKeyEvent constructor takes the native scan code (keycode);
        // the two zeros are the native virtual key and the native modifiers. A keycode of 0 is the
        // case the tests call "no place known".
        const auto key = Qt::Key(c.toUpper().unicode());
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, keycode, 0, 0, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, keycode, 0, 0, QString(c));
        QApplication::sendEvent(w, &release);
    }
    // Sets the palette's Base colour from a BGR value. The typing table treats 0xFFFFFF as waiting
    // and 0x0000FF as judged.
    static void SetBox(QLineEdit* box, unsigned bgr)
    {
        QPalette p = box->palette();
        p.setColor(QPalette::Base, BgrColour(bgr));
        box->setPalette(p);
    }
    // Stage 0 at its gap, which waits for the letter «ж».
    LessonForm& AtLetterQuestion()
    {
        // The sub-step and the letter are set after ShowStage, so the values set here are the ones
        // in force when a key arrives.
        LessonForm& f = Form();
        f.Session.Stage = kIntroStage;
        f.Flow().ShowStage();
        f.State.IntroStep = 3;
        f.State.ClozeLetter = QString(QChar(kSmallZhe));
        return f;
    }
    // Stage 3 with work started: the start picture gone, the answer box white, enabled and focused.
    void StartTyping()
    {
        // Hides both start pictures directly instead of going through a start, so the starts
        // counter stays at zero.
        Form().Session.Stage = 3;
        LessonForm& f = Form();
        f.Flow().ShowStage();
        f.ToolBar().Show(ToolItem::Start, false);
        f.ToolBar().Show(ToolItem::StartFlash, false);
        SetBox(&f.CardRow().AnswerBox(), 0xFFFFFF);
        f.CardRow().AnswerBox().setEnabled(true);
        f.CardRow().AnswerBox().setFocus();
    }

    // Reset by each test, or by each case, before the action they measure.
    int steps = 0;
    int starts = 0;
    int stageInfos = 0;
    bool typedDuringStep = false;
};

TEST_F(KeyFilterTest, TheLetterQuestionTakesTheLetterInEitherCaseAndSwallowsEveryOtherKey)
{
    LessonForm& f = AtLetterQuestion();
    // A control that would take typing has the focus: the window must see the key first all the same.
    f.CardRow().AnswerBox().setEnabled(true);
    f.CardRow().AnswerBox().show();
    f.CardRow().AnswerBox().setFocus();
    const struct {
        char16_t key;
        bool accepted;
    } cases[] = {{kCapitalZhe, true}, {kSmallZhe, true}, {kSmallZe, false}, {u'x', false}};
    for (const auto& c : cases) {
        // Traced by the numeric code, so that a failure names its case.
        SCOPED_TRACE(static_cast<int>(c.key));
        steps = 0;
        typedDuringStep = false;
        // Every observed effect is cleared before each case, so a case is judged only by what its
        // own key did.
        sleeps.clear();
        f.Bottom().SetClozeText(QStringLiteral("?"));
        f.CardRow().AnswerBox().clear();
        f.Cards().ShowDoneMark(Form().Session.Card, false);
        fake_.waveOut.played.clear();

        // The box has the focus, yet it must stay empty for every case: at the question the window
        // takes each key, right or wrong.
        Type(&f.CardRow().AnswerBox(), QChar(c.key));
        EXPECT_TRUE(f.CardRow().AnswerBox().text().isEmpty()) << "swallowed";
        EXPECT_TRUE(fake_.waveOut.played.isEmpty());
        // A right letter in either case gives one step, shows the card's done mark, replaces the
        // gap line with the phrase translation without parentheses, and makes one 1000 ms pause. A
        // wrong key changes none of these and plays nothing.
        EXPECT_EQ(steps, c.accepted ? 1 : 0);
        EXPECT_EQ(f.Cards().Item(CardItem::DoneMark, Form().Session.Card)->isVisible(), c.accepted);
        EXPECT_EQ(f.Bottom().ClozeText(), c.accepted
                                              ? StripParentheses(Form().Session.Text(CardKind::PhraseTranslation))
                                              : QStringLiteral("?"));
        EXPECT_EQ(sleeps, c.accepted ? std::vector<std::uint32_t>{1000} : std::vector<std::uint32_t>{});
        EXPECT_EQ(typedDuringStep, c.accepted) << "the step knows the letter was typed";
        EXPECT_FALSE(f.State.ClozeTyped);
    }
}

TEST_F(KeyFilterTest, UnderTheOtherLayoutTheGapLetterIsTakenByTheKeysPlace)
{
    LessonForm& f = AtLetterQuestion();
    // The step button takes no typing, so only the filter decides what the key does.
    f.ToolBar().Item(ToolItem::Step)->setFocus();
    // The US layout is active: the key of «ж» gives ";".
    const struct {
        QChar typed;
        quint32 keycode;
        bool accepted;
    } cases[] = {
        {u';', 47, true}, // «ж»'s place
        {u':', 47, true}, // the same with Shift: «Ж»
        {u'p', 47, true}, // any Latin letter at «ж»'s place: the layout is not the one asked for
        {u'x', 53, false}, // «ч»'s place
        {u';', 0, false}, // no place known: taken as typed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString(c.typed).toStdString() + " at " + std::to_string(c.keycode));
        steps = 0;
        // Steps are reset before each key and compared with the accepted flag. A zero keycode with
        // ";" is refused because the text alone is judged.
        TypeAt(f.ToolBar().Item(ToolItem::Step), c.typed, c.keycode);
        EXPECT_EQ(steps, c.accepted ? 1 : 0);
    }
}

TEST_F(KeyFilterTest, UnderTheRussianLayoutTheEnglishAnswerIsTypedByTheKeysPlace)
{
    StartTyping();
    LessonForm& f = Form();
    f.CardRow().AnswerBox().clear();
    QLineEdit& box = f.CardRow().AnswerBox();
    // "ci-2" typed with the Russian layout active: «с», «ш» at the places of C and I; the hyphen and the digit
    // are the learner's own.
    TypeAt(&box, QChar(0x0441), 54);
    TypeAt(&box, QChar(0x0428), 31);
    TypeAt(&box, u'-', 20);
    TypeAt(&box, u'2', 11);
    EXPECT_EQ(box.text(), QStringLiteral("cI-2"));
    EXPECT_EQ(steps, 0);
}

TEST_F(KeyFilterTest, WhereTheLayoutCannotBeSwitchedTheLearnerIsToldOnce)
{
    // The keyboard fake refuses to switch, and one Ok answer is queued for the notice.
    fake_.keyboard.switchable = false;
    fake_.messageBox.answers = {static_cast<int>(Answer::Ok)};
    LessonForm& f = Form();
    f.Session.Stage = kTypingStage;
    f.Flow().ShowStage();
    // Two asks in a row under a keyboard that cannot switch. The notice, counted by its text among
    // the boxes shown, must appear only once.
    f.Flow().StartWork();
    f.Flow().AskTyped(1);
    f.Flow().AskTyped(2);
    int notices = 0;
    for (const auto& shown : fake_.messageBox.shown)
        notices += shown.text == texts::LayoutNotSwitched() ? 1 : 0;
    EXPECT_EQ(notices, 1);
}

TEST_F(KeyFilterTest, StageKeysAndTheCueKeyDoWhatTheirButtonsDoWhereTheButtonIsThere)
{
    LessonForm& f = Form();
    f.Session.Stage = kPhraseChoiceStage;
    f.Flow().ShowStage();
    QWidget* focus = f.ToolBar().Item(ToolItem::Step);
    // Page Down from the phrase choice stage goes to the word choice stage and Page Up returns. At
    // the intro stage Page Up changes nothing, since the previous-stage button is off.
    QTest::keyClick(focus, Qt::Key_PageDown);
    EXPECT_EQ(f.Session.Stage, kWordChoiceStage);
    QTest::keyClick(focus, Qt::Key_PageUp);
    EXPECT_EQ(f.Session.Stage, kPhraseChoiceStage);
    f.Session.Stage = kIntroStage;
    f.Flow().ShowStage();
    QTest::keyClick(focus, Qt::Key_PageUp);
    EXPECT_EQ(f.Session.Stage, kIntroStage) << "no stage before the first: its button is off";

    // The cue key where the cue switch shows (the typing stage), and nowhere else.
    Sound().CuesOn = false;
    // Outside the typing stage F7 leaves the cues off. In that stage it turns them on even with
    // the answer box focused, and the box gets no text. The cues are set off again at the end.
    QTest::keyClick(focus, Qt::Key_F7);
    EXPECT_FALSE(Sound().CuesOn);
    StartTyping();
    QTest::keyClick(&f.CardRow().AnswerBox(), Qt::Key_F7);
    EXPECT_TRUE(Sound().CuesOn);
    EXPECT_TRUE(f.CardRow().AnswerBox().text().isEmpty()) << "the key is no typing";
    Sound().CuesOn = false;
}

TEST_F(KeyFilterTest, ALetterTypedAgainOrHeldDuringThePauseMakesOneStep)
{
    LessonForm& f = AtLetterQuestion();
    f.ToolBar().Item(ToolItem::Step)->setFocus();
    // The same key again while the whole phrase is shown, and once more as an auto-repeat.
    int again = 0;
    // On the first pause the same letter is typed again and an auto-repeat press is sent (the
    // final true). A second call would mean the first letter's step ran twice; again counts the
    // calls.
    Form().Parts().Speech().BlockingSleep = [&](std::uint32_t) {
        if (again++ > 0)
            return; // a second pause: the first letter's step came twice
        Type(f.ToolBar().Item(ToolItem::Step), QChar(kSmallZhe));
        QKeyEvent held(QEvent::KeyPress, Qt::Key(QChar(kCapitalZhe).unicode()), Qt::NoModifier,
                       QString(QChar(kSmallZhe)), true);
        QApplication::sendEvent(f.ToolBar().Item(ToolItem::Step), &held);
    };
    // The first letter. Expected: one pause, one step, and ClozeTyped cleared afterwards.
    Type(f.ToolBar().Item(ToolItem::Step), QChar(kSmallZhe));
    EXPECT_EQ(again, 1) << "one pause";
    EXPECT_EQ(steps, 1) << "one step for the gap";
    EXPECT_FALSE(f.State.ClozeTyped);
}

TEST_F(KeyFilterTest, EnterStepsOutsideTheTypingStageWhateverHasTheFocus)
{
    LessonForm& f = Form();
    const struct {
        int stage;
        int introStep;
        bool stepEnabled;
        int steps;
    } cases[] = {
        {0, 1, true, 1}, {0, 3, true, 1}, // at the letter question Enter is the step button, not a letter
        {1, 0, true, 1}, {2, 0, true, 1}, {4, 0, true, 1}, {1, 0, false, 0}, // a disabled step button takes no step
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << ", sub-step " << c.introStep);
        // Each case shows its stage, hides the start pictures, sets the sub-step and gap letter,
        // and then sets the step button. Sub-step 3 with a letter waiting checks that Enter is not
        // taken as a letter.
        Form().Session.Stage = c.stage;
        f.Flow().ShowStage();
        f.ToolBar().Show(ToolItem::Start, false);
        f.ToolBar().Show(ToolItem::StartFlash, false);
        f.State.IntroStep = static_cast<std::int16_t>(c.introStep);
        f.State.ClozeLetter = QString(QChar(kSmallZhe));
        f.ToolBar().SetStepEnabled(c.stepEnabled);
        // Enter is sent with each of three controls focused in turn. Only the step button's state
        // decides, and work is never started.
        for (QWidget* focus : {static_cast<QWidget*>(f.ToolBar().Item(ToolItem::Step)), static_cast<QWidget*>(&f),
                               f.ToolBar().Item(ToolItem::StageInfo)}) {
            steps = 0;
            starts = 0;
            QTest::keyClick(focus, Qt::Key_Return);
            EXPECT_EQ(steps, c.steps) << focus->metaObject()->className();
            EXPECT_EQ(starts, 0);
        }
        // Ends any speech the case's steps began before the next case changes stage.
        f.Parts().Speech().StopSpeech();
    }
}

TEST_F(KeyFilterTest, TypingPlaysItsCuesAndEnterSubmits)
{
    const struct {
        const char* name;
        unsigned box;
        Qt::Key key;
        bool cuesOn;
        // Member pointer into CueImages, naming the sound the key must play; through
        // f.Parts().Cues() it gives the expected bytes.
        QByteArray CueImages::*cue; // nullptr: none
        bool submit;
        bool typed; // the character reached the box
    } cases[] = {
        {"backspace, waiting", 0xFFFFFF, Qt::Key_Backspace, true, &CueImages::Key, false, false},
        {"letter, waiting", 0xFFFFFF, Qt::Key_A, true, &CueImages::Key, false, true},
        {"enter, waiting", 0xFFFFFF, Qt::Key_Return, true, &CueImages::Step, true, false},
        {"backspace, judged", 0x0000FF, Qt::Key_Backspace, true, nullptr, false, false},
        {"letter, judged", 0x0000FF, Qt::Key_A, true, &CueImages::Step, false, true},
        {"letter, cues off", 0xFFFFFF, Qt::Key_A, false, nullptr, false, true},
        {"enter, cues off", 0xFFFFFF, Qt::Key_Return, false, nullptr, true, false},
    };
    StartTyping();
    LessonForm& f = Form();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sound().CuesOn = c.cuesOn;
        // Each case restores the box colour, the text "ab" with the cursor at its end, the focus,
        // and the counters, so cases do not depend on each other.
        SetBox(&f.CardRow().AnswerBox(), c.box);
        f.CardRow().AnswerBox().setFocus();
        f.CardRow().AnswerBox().setText(QStringLiteral("ab"));
        f.CardRow().AnswerBox().end(false);
        fake_.waveOut.played.clear();
        steps = 0;
        QTest::keyClick(&f.CardRow().AnswerBox(), c.key);
        EXPECT_EQ(fake_.waveOut.played, c.cue ? QList<QByteArray>{f.Parts().Cues().*c.cue} : QList<QByteArray>{});
        EXPECT_EQ(steps, c.submit ? 1 : 0);
        // "aba" when the letter goes in and "a" after Backspace, which edits even when judged.
        // Enter leaves "ab" and instead submits through the step, but only while the box is white.
        // For example, a letter with the box judged plays the step cue and is still typed.
        const QString after = c.typed                      ? QStringLiteral("aba")
                              : c.key == Qt::Key_Backspace ? QStringLiteral("a") // Backspace still edits
                                                           : QStringLiteral("ab");
        EXPECT_EQ(f.CardRow().AnswerBox().text(), after);
        // Once the answer is judged, the step button takes the focus.
        EXPECT_EQ(f.focusWidget() == f.ToolBar().Item(ToolItem::Step), c.box != 0xFFFFFF && f.ToolBar().StepEnabled());
    }
}

TEST_F(KeyFilterTest, TheEnterThatStartsTypingWorkDoesNotJudgeTheEmptyAnswer)
{
    Form().Session.Stage = 3;
    LessonForm& f = Form();
    // Shows stage 3 without starting work, so the start picture is visible when Enter arrives.
    f.Flow().ShowStage();
    ASSERT_TRUE(f.ToolBar().Item(ToolItem::Start)->isVisible());
    Sound().CuesOn = true;
    // Enter on the window starts the work once, takes no step, plays no cue, and leaves the box in
    // its preview grey.
    QTest::keyClick(&f, Qt::Key_Return);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(fake_.waveOut.played.isEmpty()) << "no cue of a judged answer";
    EXPECT_EQ(f.CardRow().AnswerBox().palette().color(QPalette::Base), kPreviewGrey);
}

TEST_F(KeyFilterTest, ReleasingCtrlSpeaksOnlyWhileTheSpeakButtonShows)
{
    const struct {
        int stage;
        bool speakButton;
        bool spoken;
        bool stepButtonFocused;
    } cases[] = {{4, false, false, false}, {1, true, true, true}, {3, true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        Form().Session.Stage = static_cast<std::int16_t>(c.stage);
        LessonForm& f = Form();
        f.Flow().ShowStage();
        f.ToolBar().Show(ToolItem::Start, false);
        // Speak and stop are shown as opposites. The step button is disabled first, so StepEnabled
        // afterwards shows whether releasing Ctrl enabled it.
        f.ToolBar().Show(ToolItem::Speak, c.speakButton);
        f.ToolBar().Show(ToolItem::StopCycle, !c.speakButton);
        f.ToolBar().SetStepEnabled(false);
        QWidget* focus =
            c.stage == 3 ? static_cast<QWidget*>(&f.CardRow().AnswerBox()) : f.ToolBar().Item(ToolItem::UnitChooser);
        focus->setEnabled(true);
        focus->setFocus();
        fake_.waveOut.played.clear();
        fake_.mci.commands.clear();

        QTest::sendKeyEvent(QTest::Release, focus, Qt::Key_Control, QString(), Qt::NoModifier);
        EXPECT_EQ(fake_.waveOut.played.size(), c.spoken ? 1 : 0);
        EXPECT_EQ(f.ToolBar().StepEnabled(), c.spoken);
        EXPECT_EQ(f.focusWidget() == f.ToolBar().Item(ToolItem::Step), c.stepButtonFocused);
        EXPECT_TRUE(Words().isEmpty()) << "no recording starts";
    }
}

TEST_F(KeyFilterTest, F1OpensTheStageInformationFromEveryStageWhateverHasTheFocus)
{
    LessonForm& f = Form();
    for (int stage = 0; stage <= 4; ++stage) {
        Form().Session.Stage = static_cast<std::int16_t>(stage);
        f.Flow().ShowStage();
        for (QWidget* focus :
             std::initializer_list<QWidget*>{f.ToolBar().Item(ToolItem::Step), &f.CardRow().AnswerBox(),
                                             f.ToolBar().Item(ToolItem::UnitChooser), &f}) {
            SCOPED_TRACE(testing::Message() << "stage " << stage << ", " << focus->metaObject()->className());
            // Enabled first because Qt gives no focus to a disabled widget, and a stage may have
            // disabled some of these controls.
            focus->setEnabled(true);
            focus->setFocus();
            stageInfos = 0;
            QTest::keyClick(focus, Qt::Key_F1);
            // Exactly one stage-info call per F1 press, for each of stages 0 to 4 and each of the
            // four focus targets.
            EXPECT_EQ(stageInfos, 1) << "once, though the control passes the key on to the window";
        }
    }
}

TEST_F(KeyFilterTest, KeysOfAnotherWindowAreLeftToIt)
{
    StartTyping();
    // A separate top-level line edit, shown while typing work runs in the lesson window.
    QLineEdit other;
    other.show();
    QTest::keyClick(&other, Qt::Key_Return);
    QTest::keyClick(&other, Qt::Key_F1);
    Type(&other, QChar(u'q'));
    // Return, F1 and the letter reach the other window untouched: the filter counts no step or
    // stage-info call, and the letter is typed there.
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(stageInfos, 0);
    EXPECT_EQ(other.text(), QStringLiteral("q"));
}

} // namespace
} // namespace vx::test
