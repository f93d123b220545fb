/*
 * Tests what the lesson window shows for each of the five stages before work starts, and how it
 * moves between stages and units. Each test writes the sample units it needs and loads the form.
 * It then sets Session and State fields directly and calls Flow methods such as ShowStage,
 * NextStageClick or GoToStage before reading the widgets back. Message boxes, keyboard layouts and
 * saved options go through the fixture's fakes, so queued answers decide each question and every
 * box shown is counted. Blink ticks are driven by hand wherever a deferred report matters.
 */
#include "tests/lesson/LessonFixture.h"

#include "lesson/UnitChooserForm.h"
#include "platform/KeyboardLayouts.h"
#include "widgets/PictureControl.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vx::test {
namespace {

class StageDisplayTest : public LessonFixture {
protected:
    // Loads the sample unit and shows the window. Showing matters because isVisible stays false
    // for every child of a hidden window, and each Shown check below relies on it.
    LessonForm& Loaded()
    {
        EXPECT_TRUE(Load());
        Form().show();
        return Form();
    }
    // Only meaningful after Loaded: a widget inside a window that was never shown always reports
    // itself invisible.
    static bool Shown(const QWidget* w) { return w->isVisible(); }
};

TEST_F(StageDisplayTest, EachStageOpensInItsPreviewLook)
{
    WriteUnit(1);
    LessonForm& f = Loaded();
    // One row per stage: which card-row widgets show, the literal card-line and label texts
    // expected, the keyboard layout ShowStage should switch to (0 for none), and whether the
    // previous and next stage buttons are on.
    struct Expect {
        int stage;
        bool wordBox, cardLine, answerBox;
        QString cardLineText; // from card 0 of the sample unit (no card has been answered)
        QString labelText; // label 0
        std::uint32_t layout; // the layout asked for, or 0 for none
        bool prevOn, nextOn;
    };
    // Stage 0 opens with Russian and no previous stage. Stage 3 alone hides the word box, shows
    // the answer box and asks for English. Stage 4 has no next stage.
    const Expect stages[] = {
        {0, true, true, false, QStringLiteral("слово 1"), QStringLiteral("word 1"), platform::kRussianLayout, false,
         true},
        {1, true, true, false, QString(), QStringLiteral("слово 1"), 0, true, true},
        {2, true, false, false, QString(), QStringLiteral("слово 1"), 0, true, true},
        {3, false, true, true, QString(), QStringLiteral("слово 1"), platform::kEnglishLayout, true, true},
        {4, true, true, false, QString(), QStringLiteral("word 1"), 0, true, false},
    };
    for (const auto& e : stages) {
        SCOPED_TRACE(testing::Message() << "stage " << e.stage);
        // Start from the other layout, so that a switch shows.
        fake_.keyboard.current =
            e.layout == platform::kRussianLayout ? platform::kEnglishLayout : platform::kRussianLayout;
        // Cleared so that a stage asking for no layout can prove that nothing at all was
        // activated.
        fake_.keyboard.activations.clear();
        // The stage is set directly and ShowStage redraws everything from it.
        Form().Session.Stage = static_cast<std::int16_t>(e.stage);
        f.Flow().ShowStage();

        // Exactly one of the five stage icons is visible: the current stage's.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(Shown(f.ToolBar().StageIcon(i)), i == e.stage) << "icon " << i;
        EXPECT_EQ(Shown(f.CardRow().Item(RowItem::WordBox)), e.wordBox);
        EXPECT_EQ(Shown(f.CardRow().Item(RowItem::WordBoxBack)), e.wordBox);
        EXPECT_EQ(Shown(f.CardRow().Item(RowItem::CardLine)), e.cardLine);
        EXPECT_EQ(Shown(&f.CardRow().AnswerBox()), e.answerBox);
        // The cue toggle belongs to stage 3 alone.
        EXPECT_EQ(Shown(f.CardRow().Item(RowItem::CueToggle)), e.stage == 3);
        if (e.answerBox) {
            EXPECT_FALSE(f.CardRow().AnswerBox().isEnabled()); // until work starts
            EXPECT_TRUE(f.CardRow().AnswerBox().text().isEmpty());
        }
        // Before the start every stage looks alike: step disabled, Start shown without its flash
        // or the speak picture, and the blink running at an interval of 100.
        EXPECT_FALSE(f.ToolBar().StepEnabled());
        EXPECT_TRUE(Shown(f.ToolBar().Item(ToolItem::Start)));
        EXPECT_FALSE(Shown(f.ToolBar().Item(ToolItem::StartFlash)));
        EXPECT_FALSE(Shown(f.ToolBar().Item(ToolItem::Speak)));
        EXPECT_TRUE(f.Parts().ToolBarActions().Blinking());
        EXPECT_EQ(f.Parts().ToolBarActions().BlinkInterval(), 100);

        // The texts of the card in focus and of the labels come from the unit.
        ASSERT_LT(Form().Session.Card, 22);
        if (e.wordBox) {
            EXPECT_EQ(f.CardRow().WordBoxText(), Form().Session.Cards[Form().Session.Card].Word);
        }
        // Stages 0, 3 and 4 put the translation on the card line; stages 1 and 2 put the phrase.
        const QString cardLine = e.stage == 0 || e.stage == 3 || e.stage == 4
                                     ? Form().Session.Text(CardKind::Translation)
                                     : Form().Session.Text(CardKind::Phrase);
        if (e.cardLine) {
            EXPECT_EQ(f.CardRow().CardLineText(), cardLine);
        }
        // Only the stage 0 row names a literal text; an empty cardLineText skips this check.
        if (!e.cardLineText.isEmpty()) {
            EXPECT_EQ(f.CardRow().CardLineText(), e.cardLineText);
        }
        EXPECT_EQ(f.Cards().WordLabelText(0), e.labelText);
        // Label 21 reads like label 0 with its last character replaced by 22: "word 1" gives "word
        // 22", and "слово 1" gives "слово 22".
        EXPECT_EQ(f.Cards().WordLabelText(21), e.labelText.left(e.labelText.size() - 1) + QStringLiteral("22"));
        for (int card = 0; card < kCardCount; ++card)
            EXPECT_TRUE(Shown(f.Cards().Item(CardItem::WordLabel, card)));
        // Captions are 1-based, so stage 0 shows caption 1.
        EXPECT_EQ(f.ToolBar().StageCaption(), texts::StageCaption(e.stage + 1));
        EXPECT_EQ(f.ToolBar().UnitCaption(), texts::UnitCaption(1));
        EXPECT_EQ(f.windowTitle(), QStringLiteral(" Voxtera  :  ") + texts::UnitCaption(1));

        // With a layout asked for, it must now be current; because the loop started from the other
        // layout, this proves a switch. With none, no activation may be recorded.
        if (e.layout != 0) {
            EXPECT_EQ(fake_.keyboard.current, e.layout);
        } else {
            EXPECT_TRUE(fake_.keyboard.activations.empty());
        }
        EXPECT_EQ(f.ToolBar().Item(ToolItem::PrevStage)->isEnabled(), e.prevOn);
        // The picture follows the enabled state, and each button has a disabled variant.
        EXPECT_EQ(f.ToolBar().Picture(ToolItem::PrevStage), e.prevOn
                                                                ? QStringLiteral(":/pictures/stage-prev.svg")
                                                                : QStringLiteral(":/pictures/stage-prev-disabled.svg"));
        EXPECT_EQ(f.ToolBar().Item(ToolItem::NextStage)->isEnabled(), e.nextOn);
        EXPECT_EQ(f.ToolBar().Picture(ToolItem::NextStage), e.nextOn
                                                                ? QStringLiteral(":/pictures/stage-next.svg")
                                                                : QStringLiteral(":/pictures/stage-next-disabled.svg"));
        // Stages 1 and 2 give the step button the "don't know" tip; the other stages give the
        // plain step tip.
        EXPECT_EQ(f.ToolBar().Item(ToolItem::Step)->toolTip(),
                  (e.stage == 1 || e.stage == 2 ? texts::TipDontKnow : texts::TipStep)());
    }
    // Across all five stages no message box is raised.
    EXPECT_TRUE(fake_.messageBox.shown.empty());
}

TEST_F(StageDisplayTest, StageZeroSkipsKnownCardsAndMarksThem)
{
    WriteUnit(1);
    LessonForm& f = Loaded();
    // Cards 0 and 1 count as known and card 5 as wrong.
    f.State.CardResult[0] = kAnsweredRight;
    f.State.CardResult[1] = kAnsweredRight;
    f.State.CardResult[5] = kAnsweredWrong; // a relearning pass
    // ShowStage skips the known cards, so focus lands on card 2, which holds the sample unit's
    // third word.
    f.Flow().ShowStage();
    EXPECT_EQ(Form().Session.Card, 2);
    EXPECT_EQ(f.CardRow().WordBoxText(), QStringLiteral("word 3"));
    EXPECT_EQ(f.Bottom().BottomText(), QStringLiteral("word 3  -  слово 3"));
    // Known cards get their done marks; the card in focus does not.
    EXPECT_TRUE(Shown(f.Cards().Item(CardItem::DoneMark, 0)));
    EXPECT_TRUE(Shown(f.Cards().Item(CardItem::DoneMark, 1)));
    EXPECT_FALSE(Shown(f.Cards().Item(CardItem::DoneMark, 2)));
    EXPECT_TRUE(f.State.CardDone[1]);
    EXPECT_EQ(f.State.StepsDone, 10);
    EXPECT_TRUE(Shown(f.ToolBar().Item(ToolItem::ProgressBar)));
    // Worked width in twips: (1800 - 30) * 10 / 110 = 160.9, floored to 160, for the 10 steps
    // done.
    EXPECT_DOUBLE_EQ(TwipsWidth(f.ToolBar().Item(ToolItem::ProgressBar)), std::floor((1800 - 30) * 10 / 110.0));
}

TEST_F(StageDisplayTest, StageThreeInStageSkipModeDisablesNextStage)
{
    WriteUnit(1);
    LessonForm& f = Loaded();
    f.State.SpeakingStageSkipped = true;
    Form().Session.Stage = 3;
    f.Flow().ShowStage();
    EXPECT_FALSE(f.ToolBar().Item(ToolItem::NextStage)->isEnabled());
    // In this mode every label tag takes the same value, 2.
    for (const auto& tag : f.Flow().LabelTags)
        EXPECT_EQ(tag, 2);
}

TEST_F(StageDisplayTest, MissingSavedUnitShowsTheFirstLoadableAndReportsOnce)
{
    WriteUnit(3);
    WriteUnit(4);
    // The saved unit 2 has no file; only units 3 and 4 exist.
    Form().Session.Unit = 2;
    LessonForm& f = Loaded();
    // The first loadable unit, 3, is shown and saved, and the failure is only flagged with its
    // load result.
    EXPECT_EQ(Form().Session.Unit, 3);
    EXPECT_EQ(f.ToolBar().UnitCaption(), texts::UnitCaption(3));
    EXPECT_TRUE(f.State.LoadFailed);
    EXPECT_EQ(f.State.LoadResult, 20);
    EXPECT_EQ(options_->SavedUnit(), 3);
    EXPECT_TRUE(fake_.messageBox.shown.empty()); // not yet: the blink timer reports it

    // Two blink ticks deliver exactly one report, and the flag then clears so the report is not
    // repeated.
    f.Parts().ToolBarActions().BlinkTick();
    f.Parts().ToolBarActions().BlinkTick();
    ASSERT_EQ(fake_.messageBox.shown.size(), 1u);
    EXPECT_EQ(fake_.messageBox.shown[0].text, texts::UnitReplaced(3));
    EXPECT_EQ(fake_.messageBox.shown[0].style, 16);
    EXPECT_FALSE(f.State.LoadFailed);
}

TEST_F(StageDisplayTest, OnlyUnitTwoHundredLoads)
{
    WriteUnit(200);
    LessonForm& f = Loaded();
    // A lone unit numbered 200 still loads: no ending is recorded, and it becomes the last loaded
    // unit.
    EXPECT_TRUE(endings_.empty());
    EXPECT_EQ(Form().Session.Unit, 200);
    EXPECT_EQ(f.State.LastLoadedUnit, 200);
    EXPECT_EQ(f.windowTitle(), QStringLiteral(" Voxtera  :  ") + texts::UnitCaption(200));
}

TEST_F(StageDisplayTest, NoLoadableUnitEndsTheProgramWithNoUnitLoads)
{
    // With no unit written, Load fails, records one ending and shows a single report.
    EXPECT_FALSE(Load());
    EXPECT_EQ(endings_.size(), 1u);
    ASSERT_EQ(fake_.messageBox.shown.size(), 1u);
    EXPECT_EQ(fake_.messageBox.shown[0].text, texts::NoUnitLoads());
    EXPECT_EQ(fake_.messageBox.shown[0].style, 16);
}

TEST_F(StageDisplayTest, LeavingAStageWithWrongAnswersAsksFirst)
{
    WriteUnit(1);
    LessonForm& f = Loaded();
    Form().Session.Stage = 1;
    f.Flow().ShowStage();
    // A wrong answer puts results at risk, so leaving the stage now asks first.
    f.State.CardResult[4] = kAnsweredWrong;

    // Answer 7 declines, so the stage and the wrong result both stay.
    fake_.messageBox.answers = {7};
    f.Flow().NextStageClick();
    ASSERT_EQ(fake_.messageBox.shown.size(), 1u);
    EXPECT_EQ(fake_.messageBox.shown[0].text, texts::LeaveStage());
    EXPECT_EQ(fake_.messageBox.shown[0].style, 324);
    EXPECT_EQ(Form().Session.Stage, 1);
    EXPECT_EQ(f.State.CardResult[4], kAnsweredWrong);

    fake_.messageBox.answers = {7};
    // Going back asks too, and the same answer declines it.
    f.Flow().PrevStageClick();
    EXPECT_EQ(Form().Session.Stage, 1);

    // Answer 6 accepts: this third question moves to stage 2 and clears the wrong result.
    fake_.messageBox.answers = {6};
    f.Flow().NextStageClick();
    EXPECT_EQ(fake_.messageBox.shown.size(), 3u);
    EXPECT_EQ(Form().Session.Stage, 2);
    EXPECT_FALSE(f.State.HasWrongCard());
    EXPECT_EQ(f.ToolBar().StageCaption(), texts::StageCaption(3));

    // Nothing at risk: no question.
    f.Flow().NextStageClick();
    EXPECT_EQ(fake_.messageBox.shown.size(), 3u);
    EXPECT_EQ(Form().Session.Stage, 3);
}

TEST_F(StageDisplayTest, StageMovesStayWithinZeroToFourAndKeepResultsWhenAsked)
{
    WriteUnit(1);
    LessonForm& f = Loaded();
    f.State.CardResult[2] = kAnsweredWrong;
    f.State.StageInfoShown = true;
    f.Flow().PrevStage(false); // from stage 0: stays at 0
    EXPECT_EQ(Form().Session.Stage, 0);
    EXPECT_EQ(f.State.CardResult[2], kAnsweredWrong);
    // Going back from stage 0 with false keeps the results but clears the stage-information flag.
    EXPECT_FALSE(f.State.StageInfoShown);

    // FinishStage at the last stage stays at 4, resets the return stage to -1 and clears the wrong
    // results.
    f.Flow().GoToStage(4);
    f.State.ReturnStage = 2;
    f.Flow().FinishStage();
    EXPECT_EQ(Form().Session.Stage, 4);
    EXPECT_EQ(f.State.ReturnStage, -1);
    EXPECT_FALSE(f.State.HasWrongCard());
    f.State.CardResult[2] = kAnsweredWrong;
    // With true, the move back to stage 3 also clears the results.
    f.Flow().PrevStage(true);
    EXPECT_EQ(Form().Session.Stage, 3);
    EXPECT_FALSE(f.State.HasWrongCard());
}

TEST_F(StageDisplayTest, ChooserListsExistingUnitsUpToHundredAndStartsTheChosenOneAtStageOne)
{
    WriteUnit(1);
    WriteUnit(3);
    WriteUnit(100);
    WriteUnit(101);
    LessonForm& f = Loaded();
    Form().Session.Stage = 2;
    f.Flow().ShowStage();
    // A right answer that must not survive the change of unit.
    f.State.CardResult[0] = kAnsweredRight;

    // The list is refilled from the unit files: 101 exists but lies past 100, so it is left out.
    f.Parts().Stages().FillUnitList();
    UnitChooserForm& chooser = f.Parts().UnitChooser();
    EXPECT_EQ(chooser.Units(), (QStringList{"001", "003", "100"}));

    chooser.show();
    EXPECT_EQ(chooser.ChosenUnit(), QStringLiteral("001")); // the unit on screen
    chooser.ChooseUnit(QStringLiteral("003"));
    // OK hides the chooser and opens unit 3 at stage 0 (caption 1). It also clears the results and
    // saves the choice.
    chooser.ClickOk();
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_EQ(Form().Session.Unit, 3);
    EXPECT_EQ(Form().Session.Stage, 0);
    EXPECT_EQ(f.State.CountResults(kAnsweredRight), 0);
    EXPECT_EQ(f.ToolBar().UnitCaption(), texts::UnitCaption(3));
    EXPECT_EQ(f.ToolBar().StageCaption(), texts::StageCaption(1));
    EXPECT_EQ(options_->SavedUnit(), 3);
}

TEST_F(StageDisplayTest, WordListColumnsAnswerOneAtATime)
{
    WriteUnit(1);
    LessonForm& f = Loaded();
    // Label 14 lies in the right column, so cards 11 to 21 become active and take the custom
    // cursor; the left column goes inactive.
    f.Parts().Labels().ActivateColumn(14);
    for (int i = 0; i < 22; ++i)
        EXPECT_EQ(f.State.LabelActive[i], i > 10) << i;
    EXPECT_TRUE(HasCustomCursor(f.Cards().Item(CardItem::WordLabel, 11)));
    EXPECT_FALSE(HasCustomCursor(f.Cards().Item(CardItem::WordLabel, 0)));
    // Card 3 lies in the left column, so cards 0 to 10 become active instead.
    f.Parts().Labels().ActivateColumn(3);
    for (int i = 0; i < 22; ++i)
        EXPECT_EQ(f.State.LabelActive[i], i <= 10) << i;
    // Resetting the pointers drops the custom cursor but leaves the active flags as they were.
    f.Parts().Labels().ResetPointers();
    EXPECT_FALSE(HasCustomCursor(f.Cards().Item(CardItem::WordLabel, 3)));
    EXPECT_TRUE(f.State.LabelActive[3]);
}

} // namespace
} // namespace vx::test
