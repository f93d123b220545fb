// Whole units walked as a learner walks them, with the events a learner makes (keys, clicks on the pictures,
// the labels and the step button), each with one twist where two behaviours meet. Sounds, waits and the
// listen timer run on the fake clock; each walk ends at the start of unit 2.
#include "tests/common/AccessibleText.h"
#include "tests/lesson/SpeechFixture.h"

#include "course/CardText.h"

#include "dialogs/ListeningForm.h"
#include "dialogs/ListeningLauncherForm.h"
#include "dialogs/WordListForm.h"
#include "lesson/UnitChooserForm.h"
#include "practice/LessonStages.h"
#include "text/FixedNames.h"
#include "text/StrKit.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <utility>

namespace vx::test {
namespace {

enum class Twist {
    None,
    WrongLetter, // a wrong letter in the gap first: swallowed, no step
    WrongAndLateChoice, // a wrong label in stage 2, a right one after the clock in stage 3: relearning of both
    ReplayDuringChoice, // the word heard again (Ctrl) during the answer: a right click still counts in time
    HighlightAcknowledgedByClick, // the held highlight acknowledged by a click on it
    ClickBeforeTheWord, // a label clicked in the pause before the next word is spoken: not an answer
    WrongTypedAnswer, // a wrong word typed: red, and the same card asked again
    StopWhileRecording,
    StopWhileReplaying,
    StopInPause,
    ListenInPause, // the listen button in the pause ends the cycle as the stop button does
    PlayerMidUnit, // the listening player opened, run and closed in the middle of a choice round: its time
                   // is on the clock, and the card's answer clock stands still under it
    WordListMidCard, // 20 s in the word list in the middle of a card: the right label after it counts in time
    PageDownBeforeTheWord, // Page Down in the half second before the next word: nothing of the old stage follows
    UnitChosenBeforeTheWord, // a unit chosen in that half second: the same
    CtrlBeforeTheWord, // Ctrl released, then Enter, in that half second: the card not yet asked is not answered
    EnterAcknowledgesWithTheFrame, // after a wrong label, Enter with the keyboard frame shown acknowledges at once
    LeaveStageMidCard, // stage 2 entered in the middle of an introduced card, then back
    NoRecorder, // no recorder, and Yes to skipping the speaking stage
    ListeningOfferAtEnd,
};

// The asks the flow tells, with the stage each was told under.
class AskLog : public AnswerSink {
public:
    void Asked(int, int card, const QString&, int lessonStage, AnswerKind) override
    {
        asks.push_back({lessonStage, card});
    }
    void Judged(AnswerVerdict) override { }
    void Judged(ChoiceVerdict) override { }
    void Judged(TypedVerdict) override { }
    std::vector<std::pair<int, int>> asks; // stage, card
};

struct Scenario {
    const char* name;
    bool enterOnly; // every start and step by Enter; otherwise clicks on the pictures and the step button
    Twist twist;
};

class LearnerScenarios : public SpeechFixture, public ::testing::WithParamInterface<Scenario> {
protected:
    void SetUp() override
    {
        SpeechFixture::SetUp();
        // Units 1 and 2 of the sample course, as the build wrote them into the program folder.
        UseBuiltUnits(QStringLiteral(VOXTERA_PROGRAM_FOLDER), {1, 2});
        if (HasFatalFailure())
            return;
        form_.reset();
        if (Twist() == Twist::ListeningOfferAtEnd)
            options_->SetFlag(6);
        ASSERT_TRUE(Load());
        Form().show();
        Form().activateWindow();
        Form().Parts().Speech().BlockingSleep = [this](std::uint32_t ms) { fake_.clock.Advance(ms); };
        room_ = Form().ToolBar().Item(ToolItem::ProgressTrack)->width() - 2;
        // Dialogs over the lesson window run their own event loop: a short timer answers them.
        QObject::connect(&dialogs_, &QTimer::timeout, [this] { AnswerDialog(); });
        dialogs_.start(5);
    }
    void TearDown() override
    {
        dialogs_.stop();
        fake_.events.onPump = nullptr;
        SpeechFixture::TearDown();
    }

    static enum Twist Twist() { return GetParam().twist; }
    bool Once(enum Twist t)
    {
        if (Twist() != t || twistDone_)
            return false;
        twistDone_ = true;
        return true;
    }

    // The listen timer fires every 100 ms of the clock, also under a dialog's own event loop: while a dialog is
    // up, the time it takes reaches the listen timer as it would in the real window.
    void TickUnderDialog()
    {
        const std::uint32_t now = fake_.clock.Ticks();
        if (!underDialog_) {
            underDialog_ = true;
            tickedTo_ = now;
        }
        for (; now - tickedTo_ >= SpeechCycle::kTickMilliseconds; tickedTo_ += SpeechCycle::kTickMilliseconds)
            if (Form().Parts().Speech().ClockRunning())
                Form().Parts().Speech().Tick();
    }

    void AnswerDialog()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            underDialog_ = false;
            return;
        }
        TickUnderDialog();
        opened_ << QString::fromLatin1(modal->metaObject()->className());
        if (auto* chooser = qobject_cast<UnitChooserForm*>(modal); chooser && !unitToChoose_.isEmpty()) {
            chooser->ChooseUnit(std::exchange(unitToChoose_, QString()));
            chooser->ClickOk();
            return;
        }
        if (qobject_cast<WordListForm*>(modal) && dialogMilliseconds_ > 0) {
            // The learner reads the dialog for a while before closing it.
            for (; dialogMilliseconds_ > 0; dialogMilliseconds_ -= SpeechCycle::kTickMilliseconds) {
                fake_.clock.Advance(SpeechCycle::kTickMilliseconds);
                TickUnderDialog();
            }
        }
        if (auto* launcher = qobject_cast<ListeningLauncherForm*>(modal); launcher && startPlayer_) {
            // The player runs modally inside the click: from an event of its own, so that this timer, whose
            // slot would still be running, can answer the player too.
            startPlayer_ = false;
            QTimer::singleShot(0, launcher, [launcher] { launcher->ClickStart(); });
            return;
        }
        if (auto* player = qobject_cast<ListeningForm*>(modal); player && !player->isActiveWindow()) {
            // The desktop activates a window that opens; the player reads the unit on that activation.
            player->activateWindow();
            return;
        }
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
    }

    void Click(QWidget* widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(widget->width() / 2, widget->height() / 2));
    }
    void PressEnter()
    {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == &Form() ? focus : &Form(), Qt::Key_Return);
    }
    void TypeChar(QChar c)
    {
        QWidget* focus = QApplication::focusWidget();
        QWidget* to = focus && focus->window() == &Form() ? focus : &Form();
        QTest::sendKeyEvent(QTest::Press, to, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, to, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
    void PressKey(Qt::Key key)
    {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == &Form() ? focus : &Form(), key);
    }
    void ReleaseCtrl()
    {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyRelease(focus && focus->window() == &Form() ? focus : &Form(), Qt::Key_Control);
    }

    LessonToolBar& Bar() { return Form().ToolBar(); }
    bool StartShowing() { return Bar().Showing(ToolItem::Start) || Bar().Showing(ToolItem::StartFlash); }
    void Start()
    {
        if (GetParam().enterOnly)
            PressEnter();
        else
            Click(Bar().Item(Bar().Showing(ToolItem::Start) ? ToolItem::Start : ToolItem::StartFlash));
    }
    void Step()
    {
        if (GetParam().enterOnly)
            PressEnter();
        else
            Click(Bar().Item(ToolItem::Step));
    }
    int Marks()
    {
        int n = 0;
        for (int card = 0; card < kCardCount; ++card)
            n += Form().Cards().Item(CardItem::DoneMark, card)->isVisibleTo(&Form()) ? 1 : 0;
        return n;
    }
    const WordCard& Card(int index) { return Form().Session.Cards[static_cast<std::size_t>(index)]; }
    QByteArray LastSound() const { return fake_.waveOut.played.isEmpty() ? QByteArray() : fake_.waveOut.played.last(); }

    void IntroAction();
    void ChoiceAction();
    void TypingAction();
    void SpeakingAction();
    // Ticks the listen timer until the cycle has replayed and paused once; `inPause` runs during the pause.
    void RunCycleToPause(std::function<void()> inPause);

    // Runs `act` in the half second before the next word is spoken, after a right click on the card asked,
    // where it shows another stage; then nothing of the stage left may follow.
    void ActInThePauseBeforeTheWord(const std::function<void()>& act);

    QTimer dialogs_;
    QStringList opened_;
    bool underDialog_ = false;
    std::uint32_t tickedTo_ = 0;
    int dialogMilliseconds_ = 0;
    QString unitToChoose_;
    AskLog asks_;
    bool startPlayer_ = false;
    bool twistDone_ = false;
    bool leftMidCard_ = false;
    bool wrongDone_ = false;
    bool lateDone_ = false;
    int room_ = 0;
    int relearningPasses_ = 0;
    int phraseSteps_ = 0;
    int typedJudgements_ = 0;
};

void LearnerScenarios::IntroAction()
{
    LessonForm& f = Form();
    LessonState& s = f.State;
    if (f.Bottom().Item(BottomItem::ClozeLine)->isVisible() && !s.ClozeTyped && s.IntroStep == 3) {
        const QChar letter = s.ClozeLetter.at(0);
        EXPECT_EQ(fake_.keyboard.current, platform::kRussianLayout) << "the gap asks in the Russian layout";
        if (Once(Twist::WrongLetter)) {
            const QChar wrong = letter.toLower() == QChar(0x0436) ? QChar(0x0437) : QChar(0x0436);
            const int marks = Marks();
            TypeChar(wrong);
            EXPECT_EQ(s.IntroStep, 3) << "a wrong letter makes no step";
            EXPECT_EQ(Marks(), marks);
        }
        const int card = Form().Session.Card;
        TypeChar(letter);
        EXPECT_TRUE(f.Cards().Item(CardItem::DoneMark, card)->isVisible()) << "card " << card;
        return;
    }
    if (Twist() == Twist::LeaveStageMidCard && !twistDone_ && s.IntroStep == 1 && Form().Session.Card == 2) {
        // The phrase has been spoken: the learner leaves for the choice stage and starts it.
        twistDone_ = true;
        Click(Bar().Item(ToolItem::NextStage));
        ASSERT_EQ(Form().Session.Stage, 1);
        Start();
        EXPECT_EQ(LastSound(), Card(Form().Session.Card).WordSound) << "work starts with the word";
        fake_.waveOut.played.clear();
        ReleaseCtrl();
        EXPECT_EQ(LastSound(), Card(Form().Session.Card).WordSound) << "Ctrl repeats the word, not a phrase";
        Click(Bar().Item(ToolItem::PrevStage));
        ASSERT_EQ(Form().Session.Stage, 0);
        leftMidCard_ = true;
        return;
    }
    const bool firstStepOfCard = s.IntroStep == 0;
    const bool relearningWordChoice = s.ReturnStage == kWordChoiceStage;
    const int card = Form().Session.Card;
    Step();
    if (!firstStepOfCard || Form().Session.Stage != 0 || Form().Session.Unit != 1)
        return;
    if (relearningWordChoice) {
        // Relearning for the second choice stage goes straight to the gap, in the Russian layout.
        EXPECT_TRUE(f.Bottom().Item(BottomItem::ClozeLine)->isVisible()) << "card " << card;
        EXPECT_EQ(s.IntroStep, 3);
        EXPECT_EQ(fake_.keyboard.current, platform::kRussianLayout);
    } else {
        EXPECT_EQ(fake_.clipboard.text, TrimSpaces(Card(card).Phrase)) << "card " << card;
    }
}

void LearnerScenarios::ChoiceAction()
{
    LessonForm& f = Form();
    LessonState& s = f.State;
    const int stage = Form().Session.Stage;
    if (s.HighlightWaiting) {
        if (wrongDone_ && Once(Twist::HighlightAcknowledgedByClick))
            Click(f.Cards().Item(CardItem::Highlight));
        else
            Step();
        EXPECT_FALSE(s.HighlightWaiting);
        return;
    }
    const int card = Form().Session.Card;
    const bool wrongHere = (Twist() == Twist::WrongAndLateChoice && stage == 1) ||
                           (Twist() == Twist::HighlightAcknowledgedByClick && stage == 2);
    if (wrongHere && !wrongDone_ && s.CountResults(kAnsweredRight) == 3) {
        // A wrong label of the asked card's column: it flashes, and the right one waits to be seen.
        wrongDone_ = true;
        const int wrong = card <= kLeftColumnLast ? (card == 0 ? 1 : 0) : (card == 11 ? 12 : 11);
        // What a screen reader is told while the wrong label flashes: its word, and that it is wrong.
        QWidget* highlight = f.Cards().Item(CardItem::Highlight);
        QStringList told;
        fake_.events.onPump = [&] {
            if (highlight->isVisible())
                told << AccessibleName(highlight) + QLatin1Char('|') + AccessibleDescription(highlight);
        };
        Click(f.Cards().Item(CardItem::WordLabel, wrong));
        fake_.events.onPump = nullptr;
        EXPECT_TRUE(told.contains(f.Cards().WordLabelText(wrong) + QLatin1Char('|') + texts::A11yWrong()))
            << told.join(',').toStdString();
        EXPECT_EQ(AccessibleName(highlight), f.Cards().WordLabelText(card)) << "the right label held";
        EXPECT_EQ(AccessibleDescription(highlight), texts::A11yRight());
        EXPECT_TRUE(s.HighlightWaiting);
        EXPECT_EQ(Form().Session.Card, card);
        return;
    }
    if (Twist() == Twist::WrongAndLateChoice && stage == 2 && !lateDone_ && s.CountResults(kAnsweredRight) == 5) {
        // The right label after the answer clock ran out: counted wrong.
        lateDone_ = true;
        Ticks(151);
        Click(f.Cards().Item(CardItem::WordLabel, card));
        EXPECT_EQ(s.CardResult[card], kAnsweredWrong) << "late";
        return;
    }
    if (Twist() == Twist::ReplayDuringChoice && !twistDone_ && s.CountResults(kAnsweredRight) == 4) {
        twistDone_ = true;
        Ticks(100);
        fake_.waveOut.played.clear();
        ReleaseCtrl();
        EXPECT_EQ(LastSound(), Card(card).WordSound);
        Ticks(20);
        Click(f.Cards().Item(CardItem::WordLabel, card));
        EXPECT_EQ(s.CardResult[card], kAnsweredRight) << "12 seconds of 15: in time";
        return;
    }
    if (Twist() == Twist::PlayerMidUnit && !twistDone_ && stage == 2 && s.CountResults(kAnsweredRight) == 6) {
        twistDone_ = true;
        startPlayer_ = true;
        fake_.waveOut.played.clear();
        const std::uint32_t opened = fake_.clock.Ticks();
        Click(Bar().Item(ToolItem::Listen));
        EXPECT_TRUE(opened_.contains(QStringLiteral("vx::ListeningForm")));
        EXPECT_GE(fake_.waveOut.played.size(), 66) << "the player read the unit";
        EXPECT_GT(fake_.clock.Ticks() - opened, 15000u) << "longer than the answer clock";
        EXPECT_EQ(Form().Session.Card, card) << "the card asked stays the card asked";
        EXPECT_EQ(Form().Session.Stage, stage);
        Click(f.Cards().Item(CardItem::WordLabel, card));
        EXPECT_EQ(s.CardResult[card], kAnsweredRight) << "the time in the player is not the card's";
        return;
    }
    if (Twist() == Twist::WordListMidCard && !twistDone_ && stage == kPhraseChoiceStage &&
        s.CountResults(kAnsweredRight) == 4) {
        twistDone_ = true;
        Ticks(30);
        dialogMilliseconds_ = 20000;
        PressKey(Qt::Key_F4);
        EXPECT_TRUE(opened_.contains(QStringLiteral("vx::WordListForm")));
        EXPECT_EQ(dialogMilliseconds_, 0) << "20 s in the word list";
        Ticks(30);
        Click(f.Cards().Item(CardItem::WordLabel, card));
        EXPECT_EQ(s.CardResult[card], kAnsweredRight) << "6 s of the card's own: in time";
        return;
    }
    if (Twist() == Twist::PageDownBeforeTheWord && !twistDone_ && stage == kPhraseChoiceStage &&
        s.CountResults(kAnsweredRight) == 2) {
        ActInThePauseBeforeTheWord([&] { PressKey(Qt::Key_PageDown); });
        EXPECT_EQ(Form().Session.Stage, kWordChoiceStage);
        return;
    }
    if (Twist() == Twist::UnitChosenBeforeTheWord && !twistDone_ && stage == kPhraseChoiceStage &&
        s.CountResults(kAnsweredRight) == 2) {
        ActInThePauseBeforeTheWord([&] {
            unitToChoose_ = QStringLiteral("001");
            PressKey(Qt::Key_F3);
        });
        EXPECT_TRUE(opened_.contains(QStringLiteral("vx::UnitChooserForm")));
        EXPECT_EQ(Form().Session.Unit, 1);
        EXPECT_EQ(Form().Session.Stage, kIntroStage);
        return;
    }
    if (Twist() == Twist::CtrlBeforeTheWord && !twistDone_ && stage == kPhraseChoiceStage &&
        s.CountResults(kAnsweredRight) == 3) {
        twistDone_ = true;
        int early = -1;
        fake_.events.onPump = [&] {
            if (early < 0 && Form().Session.Card != card && Form().Session.Card < kCardCount) {
                early = Form().Session.Card;
                ReleaseCtrl();
                PressEnter();
            }
        };
        Click(f.Cards().Item(CardItem::WordLabel, card));
        fake_.events.onPump = nullptr;
        ASSERT_GE(early, 0) << "Ctrl and Enter came in the pause";
        EXPECT_EQ(Form().Session.Card, early) << "the card is asked";
        EXPECT_EQ(s.CardResult[early], kNotJudged) << "Enter before the word is no answer";
        EXPECT_FALSE(s.HighlightWaiting);
        EXPECT_TRUE(Bar().StepEnabled()) << "the card asked: the step button answers";
        return;
    }
    if (Twist() == Twist::EnterAcknowledgesWithTheFrame && !twistDone_ && stage == kWordChoiceStage &&
        s.CountResults(kAnsweredRight) == 3) {
        twistDone_ = true;
        wrongDone_ = true;
        // A wrong label framed by the arrow keys and picked with Enter.
        PressKey(Qt::Key_Down);
        ASSERT_TRUE(f.Flow().KeyFrameShown());
        if (f.Flow().KeyFrame() == card)
            PressKey(Qt::Key_Down);
        ASSERT_NE(f.Flow().KeyFrame(), card);
        PressEnter();
        ASSERT_TRUE(s.HighlightWaiting) << "the right label held";
        // The frame is shown again, and Enter acknowledges the held label as a click on it does.
        PressKey(Qt::Key_Down);
        ASSERT_TRUE(f.Flow().KeyFrameShown());
        PressEnter();
        EXPECT_FALSE(s.HighlightWaiting) << "one Enter acknowledges";
        EXPECT_NE(Form().Session.Card, card) << "the next card is asked";
        return;
    }
    if (Twist() == Twist::ClickBeforeTheWord && !twistDone_ && stage == 2 && s.CountResults(kAnsweredRight) == 2) {
        // The right answer; in the half second before the next word, the learner already clicks its label.
        twistDone_ = true;
        int early = -1;
        fake_.events.onPump = [&] {
            if (early < 0 && Form().Session.Card != card && Form().Session.Card < kCardCount) {
                early = Form().Session.Card;
                Click(f.Cards().Item(CardItem::WordLabel, early));
            }
        };
        fake_.waveOut.played.clear();
        Click(f.Cards().Item(CardItem::WordLabel, card));
        fake_.events.onPump = nullptr;
        ASSERT_GE(early, 0) << "the click came in the pause";
        EXPECT_EQ(Form().Session.Card, early) << "the card is asked";
        EXPECT_EQ(s.CardResult[early], kNotJudged) << "a click before the word is no answer";
        EXPECT_EQ(fake_.waveOut.played.count(Card(early).WordSound), 1) << "its word spoken once";
        return;
    }
    Click(f.Cards().Item(CardItem::WordLabel, card));
    if (Form().Session.Stage == stage && !s.HighlightWaiting) {
        EXPECT_EQ(Bar().Item(ToolItem::KnownBar)->width(), room_ * s.CountResults(kAnsweredRight) / kCardCount);
    }
}

void LearnerScenarios::TypingAction()
{
    LessonForm& f = Form();
    QLineEdit& box = f.CardRow().AnswerBox();
    const int card = Form().Session.Card;
    if (box.palette().color(QPalette::Base) != QColor(Qt::white)) {
        Step(); // the next card, or the same again
        return;
    }
    if (Once(Twist::WrongTypedAnswer)) {
        QTest::keyClicks(&box, QStringLiteral("nonsense"));
        QTest::keyClick(&box, Qt::Key_Return);
        EXPECT_EQ(box.palette().color(QPalette::Base), QColor(255, 0, 0));
        EXPECT_EQ(AccessibleDescription(&box), texts::A11yWrong());
        EXPECT_EQ(f.CardRow().CardLineText(), TrimSpaces(Card(card).Word)) << "the right word is shown";
        EXPECT_EQ(f.Flow().LabelTags[card], 3);
        Step();
        EXPECT_EQ(Form().Session.Card, card) << "asked again";
        EXPECT_EQ(AccessibleDescription(&box), texts::TipAnswerBox()) << "awaiting: no verdict";
        return;
    }
    EXPECT_EQ(fake_.keyboard.current, platform::kEnglishLayout) << "each card is asked in the English layout";
    fake_.keyboard.current = platform::kRussianLayout; // the learner switches; the next card switches back
    QTest::keyClicks(&box, TrimSpaces(Card(card).Word));
    QTest::keyClick(&box, Qt::Key_Return);
    ++typedJudgements_;
    EXPECT_EQ(box.palette().color(QPalette::Base), QColor(0, 255, 0)) << "card " << card;
    EXPECT_EQ(AccessibleDescription(&box), texts::A11yRight()) << "card " << card;
}

void LearnerScenarios::ActInThePauseBeforeTheWord(const std::function<void()>& act)
{
    LessonForm& f = Form();
    const int card = f.Session.Card;
    twistDone_ = true;
    f.Flow().UseAnswers(&asks_);
    bool acted = false;
    qsizetype playedBefore = 0;
    fake_.events.onPump = [&] {
        if (!acted && f.Session.Card != card && f.Session.Card < kCardCount) {
            acted = true;
            act();
            playedBefore = fake_.waveOut.played.size();
            asks_.asks.clear();
        }
    };
    Click(f.Cards().Item(CardItem::WordLabel, card));
    fake_.events.onPump = nullptr;
    f.Flow().UseAnswers(&f.Answers);
    ASSERT_TRUE(acted) << "the key came in the pause";
    // The new stage shows in its preview, and nothing of the old one follows.
    EXPECT_TRUE(StartShowing());
    EXPECT_FALSE(Bar().StepEnabled()) << "the step button waits for the start";
    EXPECT_FALSE(f.Parts().Speech().ClockRunning()) << "no answer clock in a preview";
    EXPECT_EQ(fake_.waveOut.played.size(), playedBefore) << "the old stage's next word is not spoken";
    EXPECT_TRUE(asks_.asks.empty()) << "no ask told";
}

void LearnerScenarios::RunCycleToPause(std::function<void()> inPause)
{
    LessonForm& f = Form();
    bool ran = false;
    fake_.events.onPump = [&] {
        if (!ran && f.Parts().Speech().Cycle().State() == CycleState::Pausing) {
            ran = true;
            inPause();
        }
    };
    for (int i = 0; i < 400 && !ran; ++i)
        Ticks(1);
    fake_.events.onPump = nullptr;
    ASSERT_TRUE(ran) << "the cycle reached its pause";
}

void LearnerScenarios::SpeakingAction()
{
    LessonForm& f = Form();
    const bool twistHere = phraseSteps_ == 4 && !twistDone_;
    Step();
    ++phraseSteps_;
    if (!twistHere || Form().Session.Stage != 4)
        return;
    const int card = Form().Session.Card;
    const std::int16_t ticks = f.Parts().Speech().Cycle().ListenTicks();
    switch (Twist()) {
    case Twist::StopWhileRecording:
        twistDone_ = true;
        Ticks(1);
        ASSERT_EQ(Visible(), SpeechIndicator::Recording);
        Click(Bar().Item(ToolItem::StopCycle));
        Ticks(1);
        EXPECT_EQ(Visible(), SpeechIndicator::None);
        break;
    case Twist::StopWhileReplaying:
        twistDone_ = true;
        Ticks(ticks + 1);
        ASSERT_EQ(Visible(), SpeechIndicator::Replay);
        Click(Bar().Item(ToolItem::StopCycle));
        Ticks(1);
        EXPECT_EQ(Visible(), SpeechIndicator::None);
        break;
    case Twist::StopInPause:
    case Twist::ListenInPause: {
        twistDone_ = true;
        const ToolItem button = Twist() == Twist::StopInPause ? ToolItem::StopCycle : ToolItem::Listen;
        const qsizetype before = fake_.waveOut.played.size();
        RunCycleToPause([&] { Click(Bar().Item(button)); });
        EXPECT_EQ(fake_.waveOut.played.size(), before) << "nothing spoken again after the pause";
        Ticks(1);
        EXPECT_EQ(Visible(), SpeechIndicator::None);
        EXPECT_FALSE(f.Parts().Speech().ClockRunning());
        break;
    }
    default: return;
    }
    ASSERT_TRUE(StartShowing()) << "the start picture offers the cycle again";
    EXPECT_FALSE(Bar().StepEnabled());
    fake_.waveOut.played.clear();
    Start();
    EXPECT_EQ(Form().Session.Card, card);
    EXPECT_EQ(LastSound(), Card(card).WordSound) << "the card starts again with its word";
    EXPECT_EQ(f.State.PhraseStep, 0);
}

TEST_P(LearnerScenarios, WalksTheWholeUnitToTheNextOne)
{
    LessonForm& f = Form();
    if (Twist() == Twist::NoRecorder) {
        fake_.mci.canRecord = false;
        fake_.messageBox.answers = {static_cast<int>(Answer::Ok), static_cast<int>(Answer::Yes)};
    }
    int lastStage = Form().Session.Stage;
    for (int actions = 0; Form().Session.Unit == 1 && actions < 3000; ++actions) {
        if (Form().Session.Stage == 0 && lastStage != 0 && f.State.ReturnStage >= 0)
            ++relearningPasses_;
        lastStage = Form().Session.Stage;
        if (StartShowing()) {
            Start();
            continue;
        }
        switch (Form().Session.Stage) {
        case 0: IntroAction(); break;
        case 1:
        case 2: ChoiceAction(); break;
        case 3: TypingAction(); break;
        default: SpeakingAction(); break;
        }
        if (HasFatalFailure())
            return;
    }

    ASSERT_EQ(Form().Session.Unit, 2);
    EXPECT_EQ(Form().Session.Stage, 0);
    EXPECT_EQ(Bar().UnitCaption(), texts::UnitCaption(2));
    EXPECT_EQ(Bar().StageCaption(), texts::StageCaption(1));
    EXPECT_EQ(Marks(), 0) << "a new unit: nothing done yet";
    EXPECT_EQ(Bar().Item(ToolItem::ProgressBar)->width(), 0);
    EXPECT_TRUE(StartShowing());
    if (Twist() != Twist::None && Twist() != Twist::NoRecorder && Twist() != Twist::ListeningOfferAtEnd &&
        Twist() != Twist::WrongAndLateChoice) {
        EXPECT_TRUE(twistDone_) << "the twist happened";
    }

    switch (Twist()) {
    case Twist::WrongAndLateChoice:
        EXPECT_TRUE(wrongDone_ && lateDone_);
        EXPECT_EQ(relearningPasses_, 2) << "one relearning pass for each choice stage";
        break;
    case Twist::HighlightAcknowledgedByClick: EXPECT_EQ(relearningPasses_, 1); break;
    case Twist::EnterAcknowledgesWithTheFrame: EXPECT_EQ(relearningPasses_, 1); break;
    case Twist::ReplayDuringChoice:
    case Twist::None:
    case Twist::PlayerMidUnit:
    case Twist::WordListMidCard:
    case Twist::PageDownBeforeTheWord:
    case Twist::UnitChosenBeforeTheWord:
    case Twist::CtrlBeforeTheWord: EXPECT_EQ(relearningPasses_, 0) << "every choice right in time"; break;
    case Twist::WrongTypedAnswer:
        EXPECT_EQ(typedJudgements_, 2 * kCardCount + 1) << "after a wrong answer the card needs three right ones";
        break;
    case Twist::NoRecorder:
        EXPECT_EQ(ShownTexts(), (QStringList{texts::CannotRecord(), texts::RecordingUnavailable()}));
        EXPECT_EQ(phraseSteps_, 0) << "the speaking stage was skipped";
        break;
    case Twist::ListeningOfferAtEnd:
        EXPECT_EQ(opened_, QStringList{QStringLiteral("vx::ListeningLauncherForm")});
        break;
    case Twist::LeaveStageMidCard: EXPECT_TRUE(leftMidCard_); break;
    default: break;
    }
}

const Scenario kScenarios[] = {
    {"AllRightByClicks", false, Twist::None},
    {"EnterIsTheOnlyStepKey", true, Twist::None},
    {"WrongLetter", true, Twist::WrongLetter},
    {"WrongAndLateChoice", false, Twist::WrongAndLateChoice},
    {"ReplayDuringChoice", false, Twist::ReplayDuringChoice},
    {"HighlightAcknowledgedByClick", false, Twist::HighlightAcknowledgedByClick},
    {"ClickBeforeTheWord", false, Twist::ClickBeforeTheWord},
    {"WrongTypedAnswer", true, Twist::WrongTypedAnswer},
    {"StopWhileRecording", false, Twist::StopWhileRecording},
    {"StopWhileReplaying", true, Twist::StopWhileReplaying},
    {"StopInPause", false, Twist::StopInPause},
    {"ListenInPause", false, Twist::ListenInPause},
    {"PlayerMidUnit", false, Twist::PlayerMidUnit},
    {"WordListMidCard", false, Twist::WordListMidCard},
    {"PageDownBeforeTheWord", false, Twist::PageDownBeforeTheWord},
    {"UnitChosenBeforeTheWord", false, Twist::UnitChosenBeforeTheWord},
    {"CtrlBeforeTheWord", false, Twist::CtrlBeforeTheWord},
    {"EnterAcknowledgesWithTheFrame", true, Twist::EnterAcknowledgesWithTheFrame},
    {"LeaveStageMidCard", false, Twist::LeaveStageMidCard},
    {"NoRecorder", true, Twist::NoRecorder},
    {"NoRecorderByClicks", false, Twist::NoRecorder},
    {"ListeningOfferAtEnd", false, Twist::ListeningOfferAtEnd},
};

INSTANTIATE_TEST_SUITE_P(Walks, LearnerScenarios, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& p) { return std::string(p.param.name); });

} // namespace
} // namespace vx::test
