/*
 * Tests the tool bar's hover frames, pressed look, start blink, cloze caret and button actions on
 * the lesson window at design size. The fixture stops the tool bar's timers and replaces its
 * pointer, mouse-button, window-activity and clock hooks with test fields. Each Hover call
 * therefore moves the pointer, advances the clock by 100 ms and runs one hover tick, and BlinkTick
 * is called by hand. Positions are written in twips and divided by 15 to reach pixels.
 * DialogCloser finds the modal dialog that a click opens, records its class and rejects it, so
 * blocking clicks return.
 */
#include "tests/lesson/LessonFixture.h"

#include "lesson/SpeechControl.h"

#include "dialogs/AboutForm.h"
#include "dialogs/DialogLook.h"
#include "dialogs/ListeningLauncherForm.h"
#include "dialogs/StageInfoForm.h"
#include "dialogs/WordListForm.h"
#include "lesson/LessonColours.h"
#include "lesson/ToolBarControl.h"
#include "lesson/UnitChooserForm.h"
#include "platform/KeyboardLayouts.h"
#include "widgets/LineWidget.h"
#include "widgets/PictureControl.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace vx::test {
namespace {

constexpr int kPixel = 15; // twips per pixel at design size

// Lets the window system deliver the activation; false when it did not arrive within a second.
bool WaitActive(QWidget* window)
{
    const QDeadlineTimer deadline(1000);
    while (!window->isActiveWindow() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return window->isActiveWindow();
}

// The two frame-line colours: the pressed test expects the light pair on the raised sides and the
// dark pair on the sunken ones.
const QColor kLight = BgrColour(0xFFFFFF);
const QColor kDark = BgrColour(0x404040);

// The window shown at design size, its timers stopped so that each test drives the ticks itself, and the
// pointer, the mouse buttons, the window's activity and the clock under the test's control.
class ToolBarTest : public LessonFixture {
protected:
    // The timers are stopped before any hook is swapped, so no real tick reads the live pointer or
    // clock. Each hook then returns the matching test field.
    LessonForm& Loaded()
    {
        EXPECT_TRUE(Load());
        LessonForm& f = Form();
        f.show();
        f.Parts().ToolBarActions().StopTimers();
        ToolBarControl& bar = f.Parts().ToolBarActions();
        bar.PointerPixels = [this] { return pointer_; };
        bar.MousePressed = [this] { return pressed_; };
        bar.WindowInFront = [this] { return inFront_; };
        bar.ClockMs = [this] { return now_; };
        return f;
    }

    // One hover tick with the pointer at `twips` (window client area), 100 ms after the last.
    void Hover(QPoint twips, bool pressed = false)
    {
        // Twips to pixels: kOnWordList (1800, 300) becomes (120, 20).
        pointer_ = twips / kPixel;
        pressed_ = pressed;
        now_ += 100;
        Form().Parts().ToolBarActions().HoverTick();
    }

    // The four lines of one hover place's frame, indexed by the place's enum value.
    const ToolBarControl::FrameLines& Lines(HoverPlace place)
    {
        return Form().Parts().ToolBarActions().Frames[static_cast<int>(place)];
    }

    // Lit needs all four lines showing and Dark needs all four hidden, so a half-drawn frame fails
    // both checks.
    bool Lit(HoverPlace place)
    {
        const auto& l = Lines(place);
        return !l.top->isHidden() && !l.right->isHidden() && !l.bottom->isHidden() && !l.left->isHidden();
    }
    bool Dark(HoverPlace place)
    {
        const auto& l = Lines(place);
        return l.top->isHidden() && l.right->isHidden() && l.bottom->isHidden() && l.left->isHidden();
    }
    // The hand is a bitmap cursor on the form, so any other cursor shape counts as no hand.
    bool HandShown() { return Form().cursor().shape() == Qt::BitmapCursor; }

    // Test-owned pointer in pixels, button state, window activity and clock in milliseconds, read
    // through the hooks installed in Loaded.
    QPoint pointer_;
    bool pressed_ = false;
    bool inFront_ = true;
    std::int64_t now_ = 0;
};

// Twip positions shared by the tests; a hover at kOnNothing leaves every frame dark.
const QPoint kOnWordList(1800, 300);
const QPoint kOnPrevStage(1400, 300);
const QPoint kOnStart(7600, 300);
const QPoint kOnNothing(4000, 2500);

TEST_F(ToolBarTest, FramesAreCompletedFromTheTopLineAndTheLeftLinesLowerEnd)
{
    WriteUnit(1);
    LessonForm& f = Loaded();
    const auto& l = Lines(HoverPlace::UnitChooser);
    EXPECT_EQ(QRectF(QPointF(l.top->X1(), l.top->Y1()), QPointF(l.top->X2(), l.top->Y2())),
              QRectF(QPointF(120, 120), QPointF(555, 120)));
    EXPECT_EQ(QRectF(QPointF(l.left->X1(), l.left->Y1()), QPointF(l.left->X2(), l.left->Y2())),
              QRectF(QPointF(120, 120), QPointF(120, 510)));
    // The right line reaches one pixel below the bottom line, to close the corner.
    EXPECT_EQ(QRectF(QPointF(l.right->X1(), l.right->Y1()), QPointF(l.right->X2(), l.right->Y2())),
              QRectF(QPointF(555, 120), QPointF(555, 525)));
    EXPECT_EQ(QRectF(QPointF(l.bottom->X1(), l.bottom->Y1()), QPointF(l.bottom->X2(), l.bottom->Y2())),
              QRectF(QPointF(120, 510), QPointF(555, 510)));
    // Right after loading, no frame is drawn.
    for (int i = 0; i < kHoverPlaceCount; ++i)
        EXPECT_TRUE(Dark(static_cast<HoverPlace>(i))) << "frame " << i;
    (void)f;
}

TEST_F(ToolBarTest, APointerExactlyOnAFrameLineIsOutside)
{
    WriteUnit(1);
    Loaded();
    // The unit chooser's frame lines: 120 and 555 across, 120 and 510 down; one pixel inside each lights it.
    // The right line reaches a pixel further down than the bottom line, which does not widen the frame.
    const struct {
        QPoint pointer;
        bool inside;
    } cases[] = {
        {{120, 300}, false}, {{135, 300}, true},  {{555, 300}, false}, {{540, 300}, true},  {{300, 120}, false},
        {{300, 135}, true},  {{300, 510}, false}, {{300, 495}, true},  {{300, 525}, false},
    };
    // Each pixel is 15 twips: 135 lies one pixel inside the left line at 120, and 540 one pixel
    // inside the right line at 555. The point at 525 down lies on the right line's lower end and
    // still counts as outside.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pointer.x() << ", " << c.pointer.y());
        // Hovering off first clears the frame, so each case starts dark.
        Hover(kOnNothing);
        Hover(c.pointer);
        EXPECT_EQ(Lit(HoverPlace::UnitChooser), c.inside);
        EXPECT_EQ(HandShown(), c.inside);
    }
}

TEST_F(ToolBarTest, PressedInsideSinksTheFrameAndShiftsThePictureUntilRelease)
{
    WriteUnit(1);
    LessonForm& f = Loaded();
    const auto& l = Lines(HoverPlace::WordList);
    // Holding the button down and moving onto the picture.
    Hover(kOnNothing, true);
    // Entering with the button already held still sinks the frame.
    Hover(kOnWordList, true);
    ASSERT_TRUE(Lit(HoverPlace::WordList));
    // Sunken look: dark top and left, light right and bottom, and the picture moved one pixel (15
    // twips) right and down from 1665, 120.
    EXPECT_EQ(l.top->Colour(), kDark);
    EXPECT_EQ(l.left->Colour(), kDark);
    EXPECT_EQ(l.right->Colour(), kLight);
    EXPECT_EQ(l.bottom->Colour(), kLight);
    EXPECT_EQ(TwipsGeometry(f.ToolBar().Item(ToolItem::WordList)).topLeft(), QPointF(1665 + kPixel, 120 + kPixel));

    // Releasing on the picture swaps to the raised colours and brings the picture back home.
    Hover(kOnWordList, false);
    ASSERT_TRUE(Lit(HoverPlace::WordList));
    EXPECT_EQ(l.top->Colour(), kLight);
    EXPECT_EQ(l.left->Colour(), kLight);
    EXPECT_EQ(l.right->Colour(), kDark);
    EXPECT_EQ(l.bottom->Colour(), kDark);
    EXPECT_EQ(TwipsGeometry(f.ToolBar().Item(ToolItem::WordList)).topLeft(), QPointF(1665, 120));

    // Leaving with the button held drops the frame and returns the picture without a click.
    Hover(kOnWordList, true);
    Hover(kOnNothing, true);
    EXPECT_TRUE(Dark(HoverPlace::WordList));
    EXPECT_EQ(TwipsGeometry(f.ToolBar().Item(ToolItem::WordList)).topLeft(), QPointF(1665, 120));
}

TEST_F(ToolBarTest, WithAnotherWindowInFrontALitFrameStaysLit)
{
    WriteUnit(1);
    LessonForm& f = Loaded();
    // The window's own activity this time, not the test's flag.
    f.Parts().ToolBarActions().WindowInFront = [&f] { return f.isActiveWindow(); };
    f.activateWindow();
    ASSERT_TRUE(WaitActive(&f));
    Hover(kOnWordList);
    ASSERT_TRUE(Lit(HoverPlace::WordList));

    // Another window taking the activation must not clear the frame, even though the pointer has
    // moved off it.
    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(WaitActive(&other));
    Hover(kOnNothing);
    EXPECT_TRUE(Lit(HoverPlace::WordList));
    EXPECT_TRUE(HandShown());

    // Once the form is active again, the same off-frame hover clears both the frame and the hand.
    other.close();
    f.activateWindow();
    ASSERT_TRUE(WaitActive(&f));
    Hover(kOnNothing);
    EXPECT_TRUE(Dark(HoverPlace::WordList));
    EXPECT_FALSE(HandShown());
}

TEST_F(ToolBarTest, PrevStageButtonLightsOnlyWhereThereIsAPreviousStage)
{
    WriteUnit(1);
    LessonForm& f = Loaded();
    // At stage 0 there is no earlier stage, so the button neither lights nor shows the hand, and a
    // press leaves its left at 1215 instead of 1230.
    for (int stage : {0, 1}) {
        SCOPED_TRACE(stage);
        Form().Session.Stage = static_cast<std::int16_t>(stage);
        f.Flow().ShowStage();
        Hover(kOnNothing);
        Hover(kOnPrevStage);
        EXPECT_EQ(Lit(HoverPlace::PrevStage), stage != 0);
        EXPECT_EQ(HandShown(), stage != 0);
        Hover(kOnPrevStage, true);
        EXPECT_EQ(TwipsLeft(f.ToolBar().Item(ToolItem::PrevStage)), stage != 0 ? 1215 + kPixel : 1215);
    }
}

TEST_F(ToolBarTest, TheBlinkPausesWhileThePointerRestsOnTheStartPicture)
{
    WriteUnit(1);
    LessonForm& f = Loaded();
    ASSERT_FALSE(f.ToolBar().Item(ToolItem::Start)->isHidden());
    ASSERT_TRUE(f.ToolBar().Item(ToolItem::StartFlash)->isHidden());
    f.State.LoadFailed = true; // a pending report waits as well

    // Resting on the start picture lights the right-end frame. The three blink ticks that follow
    // change neither the pictures nor the pending report.
    Hover(kOnStart);
    ASSERT_TRUE(Lit(HoverPlace::RightEnd));
    for (int tick = 0; tick < 3; ++tick)
        f.Parts().ToolBarActions().BlinkTick();
    EXPECT_FALSE(f.ToolBar().Item(ToolItem::Start)->isHidden());
    EXPECT_TRUE(f.ToolBar().Item(ToolItem::StartFlash)->isHidden());
    EXPECT_TRUE(fake_.messageBox.shown.empty());
    EXPECT_FALSE(f.ToolBar().StepEnabled());

    // Off the picture, one tick shows the flash at the 200 ms pace and delivers the pending
    // report. The next tick restores the start picture for 2000 ms without a second report.
    Hover(kOnNothing);
    f.Parts().ToolBarActions().BlinkTick();
    EXPECT_TRUE(f.ToolBar().Item(ToolItem::Start)->isHidden());
    EXPECT_FALSE(f.ToolBar().Item(ToolItem::StartFlash)->isHidden());
    EXPECT_EQ(f.Parts().ToolBarActions().BlinkInterval(), 200);
    ASSERT_EQ(fake_.messageBox.shown.size(), 1u);
    EXPECT_EQ(fake_.messageBox.shown[0].text, texts::UnitReplaced(1));
    f.Parts().ToolBarActions().BlinkTick();
    EXPECT_FALSE(f.ToolBar().Item(ToolItem::Start)->isHidden());
    EXPECT_TRUE(f.ToolBar().Item(ToolItem::StartFlash)->isHidden());
    EXPECT_EQ(f.Parts().ToolBarActions().BlinkInterval(), 2000);
    EXPECT_EQ(fake_.messageBox.shown.size(), 1u);

    // The flash holds the right-end spot while it shows: the pointer on it pauses the blink too.
    f.Parts().ToolBarActions().BlinkTick();
    // The tick just before brought the flash back; with the pointer now on it, the next tick
    // leaves it showing.
    Hover(kOnStart);
    f.Parts().ToolBarActions().BlinkTick();
    EXPECT_FALSE(f.ToolBar().Item(ToolItem::StartFlash)->isHidden());
}

TEST_F(ToolBarTest, TheCaretAlternatesAtTheHiddenLetterEvery600Ms)
{
    WriteUnit(1);
    LessonForm& f = Loaded();
    // The caret position is set directly, and the caret then alternates at the last character
    // between '|' and '.'.
    f.Bottom().ShowCloze(QStringLiteral("I have a boo."));
    f.State.ClozeCaretPos = 13;
    // This first tick lies outside the count; the expectations below start from the tick after it.
    Hover(kOnNothing);
    QStringList seen;
    for (int tick = 0; tick < 18; ++tick) {
        Hover(kOnNothing);
        seen << f.Bottom().ClozeText();
    }
    const QString bar = QStringLiteral("I have a boo|");
    const QString dot = QStringLiteral("I have a boo.");
    for (int tick = 0; tick < 18; ++tick) {
        // Ticks 6, 12 and 18 (100 ms each) change the caret.
        const int changes = (tick + 1) / 6;
        // Worked values: tick 5 (the sixth) gives changes 1 and the bar, tick 11 gives 2 and the
        // dot, and tick 17 gives 3 and the bar again.
        EXPECT_EQ(seen[tick], changes % 2 == 1 ? bar : dot) << "tick " << tick + 1;
    }

    // Hidden, the line keeps its text.
    f.Bottom().HideCloze();
    // Twelve ticks would cover two changes if the caret still ran; the text keeps the bar that was
    // last shown.
    for (int tick = 0; tick < 12; ++tick)
        Hover(kOnNothing);
    EXPECT_EQ(f.Bottom().ClozeText(), bar);
}

// Answers the next modal dialog of the program: records its class and closes it.
class DialogCloser {
public:
    // Polls every 10 ms. A modal dialog runs its own event loop, so the timer still fires while
    // the click that opened it is blocked, and look sees the dialog before reject closes it.
    explicit DialogCloser(std::function<void(QWidget*)> look = {}) : look_(std::move(look))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened << QString::fromLatin1(modal->metaObject()->className());
                if (look_)
                    look_(modal);
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
            }
        });
        timer_.start(10);
    }
    // Class names of the modal widgets seen, in the order they appeared.
    QStringList opened;

private:
    QTimer timer_;
    std::function<void(QWidget*)> look_;
};

TEST_F(ToolBarTest, EachButtonResetsItsFrameAndOpensItsDialog)
{
    WriteUnit(1);
    LessonForm& f = Loaded();
    const struct {
        ToolItem button;
        HoverPlace place;
        QPoint on;
        const char* dialog;
    } buttons[] = {
        {ToolItem::UnitChooser, HoverPlace::UnitChooser, {300, 300}, "vx::UnitChooserForm"},
        {ToolItem::WordList, HoverPlace::WordList, kOnWordList, "vx::WordListForm"},
        {ToolItem::Listen, HoverPlace::Listen, {2300, 300}, "vx::ListeningLauncherForm"},
        {ToolItem::StageInfo, HoverPlace::StageInfo, {5300, 300}, "vx::StageInfoForm"},
        {ToolItem::About, HoverPlace::About, {6100, 300}, "vx::AboutForm"},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.dialog);
        // The picture's resting place, recorded before the press moves it.
        const QPointF home = TwipsGeometry(f.ToolBar().Item(b.button)).topLeft();
        Hover(b.on, true);
        ASSERT_TRUE(Lit(b.place));
        ASSERT_NE(TwipsGeometry(f.ToolBar().Item(b.button)).topLeft(), home);
        bool resetFirst = false;
        // Checked while the dialog is open: the frame must already be dark and the picture home,
        // which proves the reset comes before the dialog.
        DialogCloser closer([&](QWidget*) {
            resetFirst = Dark(b.place) && TwipsGeometry(f.ToolBar().Item(b.button)).topLeft() == home;
        });
        f.ToolBar().Click(b.button);
        // Exactly one dialog per click, of the expected class.
        EXPECT_EQ(closer.opened, QStringList{QString::fromLatin1(b.dialog)});
        EXPECT_TRUE(resetFirst);
    }

    // The guide: a document of the program folder, opened through the desktop.
    Hover({5700, 300}, true);
    ASSERT_TRUE(Lit(HoverPlace::Document));
    f.ToolBar().Click(ToolItem::Document);
    EXPECT_TRUE(Dark(HoverPlace::Document));
    ASSERT_EQ(fake_.shell.browsed.size(), 1);
    EXPECT_EQ(fake_.shell.browsed[0], ProgramFolder() + QStringLiteral("/docs/guide.html"));
}

TEST_F(ToolBarTest, TheListenButtonStopsASpeakingCycleAndOffersTheStartAgain)
{
    WriteUnit(1);
    LessonForm& f = Loaded();
    // Stage 4 with work started shows the stop-cycle picture. The listening dialog must end the
    // cycle and bring back the blinking start.
    Form().Session.Stage = 4;
    f.Flow().ShowStage();
    f.Flow().StartWork();
    ASSERT_FALSE(f.ToolBar().Item(ToolItem::StopCycle)->isHidden());
    DialogCloser closer;
    f.ToolBar().Click(ToolItem::Listen);
    EXPECT_EQ(closer.opened, QStringList{QStringLiteral("vx::ListeningLauncherForm")});
    EXPECT_TRUE(f.ToolBar().Item(ToolItem::StopCycle)->isHidden());
    EXPECT_TRUE(f.ToolBar().Showing(ToolItem::Start) || f.ToolBar().Showing(ToolItem::StartFlash));
    EXPECT_TRUE(f.Parts().ToolBarActions().Blinking());
    EXPECT_FALSE(f.Parts().Speech().ClockRunning()) << "the cycle has ended";
}

TEST_F(ToolBarTest, StageInformationFollowsTheIntroStepAndTheStart)
{
    WriteUnit(1);
    LessonForm& f = Loaded();
    // The start hint follows the intro text after a blank line.
    const QString hint = QStringLiteral("\n\n") + LabelText(texts::InfoStartHint);
    const struct {
        int introStep;
        bool started;
        QString text;
    } cases[] = {
        {0, false, LabelText(texts::InfoIntro) + hint},
        {0, true, LabelText(texts::InfoIntro)},
        // Right after the first step: the phrase text quotes the bottom line, and no start hint.
        {1, false, LabelText(texts::InfoIntroPhrase, QStringLiteral("word 1  -  phrase"))},
        {1, true, LabelText(texts::InfoIntroPhrase, QStringLiteral("word 1  -  phrase"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.introStep << (c.started ? " started" : " not started"));
        // Each case redraws the stage first, so a start from the previous case does not carry
        // over.
        f.Flow().ShowStage();
        if (c.started)
            f.Flow().StartWork();
        f.State.IntroStep = static_cast<std::int16_t>(c.introStep);
        f.Bottom().SetBottomText(QStringLiteral("word 1  -  phrase"));
        QString shown;
        DialogCloser closer([&](QWidget* modal) {
            if (auto* info = qobject_cast<StageInfoForm*>(modal))
                shown = info->ShownText();
        });
        f.ToolBar().Click(ToolItem::StageInfo);
        EXPECT_EQ(shown, c.text);
        // The start hint appears only at intro step 0 before the start.
        EXPECT_EQ(shown.contains(LabelText(texts::InfoStartHint)), c.introStep == 0 && !c.started);
    }
}

TEST_F(ToolBarTest, TheStartActionReadiesEachStage)
{
    WriteUnit(1);
    LessonForm& f = Loaded();
    for (int stage = 0; stage <= 4; ++stage) {
        SCOPED_TRACE(stage);
        Form().Session.Stage = static_cast<std::int16_t>(stage);
        f.Flow().ShowStage();
        // Card 5 is known only at stage 0, where the start must leave it untouched; at the other
        // stages it is unjudged.
        f.State.CardResult[5] = stage == 0 ? kAnsweredRight : kNotJudged;
        const QColor knownColour = TextColour(f.Cards().Item(CardItem::WordLabel, 5));
        const auto knownActive = f.State.LabelActive[5];
        // Set so that the start can be seen to clear it.
        f.State.AnswerTimedOut = true;
        // Russian is made current, so the switch to English at stage 3 shows.
        fake_.keyboard.current = platform::kRussianLayout;

        f.ToolBar().Click(ToolItem::Start);

        EXPECT_TRUE(f.ToolBar().Item(ToolItem::Start)->isHidden());
        EXPECT_TRUE(f.ToolBar().Item(ToolItem::StartFlash)->isHidden());
        EXPECT_FALSE(f.Parts().ToolBarActions().Blinking());
        EXPECT_EQ(f.ToolBar().Item(ToolItem::Speak)->isHidden(), stage == 4);
        EXPECT_EQ(f.ToolBar().Item(ToolItem::StopCycle)->isHidden(), stage != 4);
        EXPECT_TRUE(f.ToolBar().StepEnabled());
        EXPECT_FALSE(f.State.AnswerTimedOut);
        EXPECT_EQ(f.CardRow().WordBoxFill(), QColor(Qt::white));
        EXPECT_EQ(TextColour(f.CardRow().Item(RowItem::CardLine)), QColor(Qt::white));
        EXPECT_EQ(TextColour(f.Bottom().Item(BottomItem::BottomLine)), QColor(Qt::white));
        EXPECT_EQ(TextColour(f.CardRow().Item(RowItem::WordBox)), QColor(Qt::black));

        if (stage == 0 || stage == 2 || stage == 4) {
            EXPECT_EQ(TextColour(f.Cards().Item(CardItem::WordLabel, 0)), QColor(Qt::black));
            EXPECT_TRUE(f.State.LabelActive[0]);
            EXPECT_EQ(f.Cards().Item(CardItem::WordLabel, 0)->cursor().shape() == Qt::BitmapCursor, stage == 2);
        }
        if (stage == 1) {
            // Only the column of the card asked answers.
            const int other = Form().Session.Card <= kLeftColumnLast ? 21 : 0;
            EXPECT_TRUE(f.State.LabelActive[Form().Session.Card]);
            EXPECT_EQ(f.Cards().Item(CardItem::WordLabel, Form().Session.Card)->cursor().shape(), Qt::BitmapCursor);
            EXPECT_FALSE(f.State.LabelActive[other]);
        }
        if (stage == 0) {
            // A card already known stays as it was.
            EXPECT_EQ(TextColour(f.Cards().Item(CardItem::WordLabel, 5)), knownColour);
            EXPECT_EQ(f.State.LabelActive[5], knownActive);
            EXPECT_EQ(fake_.clipboard.text, f.CardRow().WordBoxText());
            EXPECT_FALSE(fake_.clipboard.text.isEmpty());
        }
        if (stage == 3) {
            EXPECT_EQ(fake_.keyboard.current, platform::kEnglishLayout);
            EXPECT_TRUE(f.CardRow().AnswerBox().isEnabled());
            EXPECT_EQ(f.CardRow().AnswerBox().palette().color(QPalette::Base), QColor(Qt::white));
        }
        if (stage == 4) {
            EXPECT_EQ(f.State.PhraseStep, 0);
            EXPECT_FALSE(f.Parts().Speech().Cycle().StopRequested());
        }

        // The speaking or stop picture now holds the right-end spot.
        Hover(kOnStart);
        EXPECT_TRUE(Lit(HoverPlace::RightEnd));
        // Stage 4 gives the right-end spot to the stop-cycle button; every other stage gives it to
        // the speak button.
        EXPECT_EQ(f.Parts().ToolBarActions().View().rightEnd,
                  stage == 4 ? RightEndPicture::StopCycleButton : RightEndPicture::SpeakButton);
        Hover(kOnNothing);
    }
}

} // namespace
} // namespace vx::test
