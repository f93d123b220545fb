// What a screen reader says for the lesson window's controls: their names come from the catalog, the word
// labels are named by the word they show, and the verdicts the window gives in colour are given in words.
#include "tests/common/AccessibleText.h"
#include "tests/lesson/LessonFixture.h"

#include "lesson/LessonToolBar.h"
#include "lesson/UnitChooserForm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace vx::test {
namespace {

// One row of the naming table: a label that names the row in failure messages, how to reach the
// control on a loaded form, and the catalog entry whose text the control's accessible name must
// equal.
struct NamedControl {
    const char* control;
    // Looked up on each test's own form, so the row holds no widget pointer and the static table
    // outlives every form.
    std::function<QWidget*(LessonForm&)> widget;
    // Called with no arguments to get the catalog text at the moment of the check.
    Message<0> name;
};

QWidget* Tool(LessonForm& f, ToolItem item)
{
    // Shortcut shared by the table rows and the tests to fetch a tool-bar item by its enum.
    return f.ToolBar().Item(item);
}

// The statistics button is the window's own: found by the tip it shows.
QWidget* StatisticsPicture(LessonForm& f)
{
    // Searches every PictureControl child of the form, and the first whose tip equals the
    // statistics tip wins. Finding none returns null, which the naming test turns into a failed
    // ASSERT that names the row.
    for (auto* picture : f.findChildren<PictureControl*>())
        if (picture->toolTip() == texts::TipStatistics())
            return picture;
    return nullptr;
}

// Built once on the first call and reused by every test; the lambdas capture nothing. Several rows
// share one name on purpose: the start picture and its lit form both expect the start name, and
// the stage icons at 0 and 4 and the done marks at 0 and kCardCount - 1 each expect one shared
// name.
const std::vector<NamedControl>& LessonControls()
{
    static const std::vector<NamedControl> rows = {
        {"unit chooser", [](LessonForm& f) { return Tool(f, ToolItem::UnitChooser); }, texts::A11yUnitChooser},
        {"statistics", StatisticsPicture, texts::A11yStatistics},
        {"previous stage", [](LessonForm& f) { return Tool(f, ToolItem::PrevStage); }, texts::A11yPrevStage},
        {"next stage", [](LessonForm& f) { return Tool(f, ToolItem::NextStage); }, texts::A11yNextStage},
        {"word list", [](LessonForm& f) { return Tool(f, ToolItem::WordList); }, texts::A11yWordList},
        {"listening", [](LessonForm& f) { return Tool(f, ToolItem::Listen); }, texts::A11yListen},
        {"stage information", [](LessonForm& f) { return Tool(f, ToolItem::StageInfo); }, texts::A11yStageInfo},
        {"guide", [](LessonForm& f) { return Tool(f, ToolItem::Document); }, texts::A11yGuide},
        {"help", [](LessonForm& f) { return Tool(f, ToolItem::About); }, texts::A11yAbout},
        {"start", [](LessonForm& f) { return Tool(f, ToolItem::Start); }, texts::A11yStart},
        {"start, lit", [](LessonForm& f) { return Tool(f, ToolItem::StartFlash); }, texts::A11yStart},
        {"step", [](LessonForm& f) { return Tool(f, ToolItem::Step); }, texts::A11yStep},
        {"speak", [](LessonForm& f) { return Tool(f, ToolItem::Speak); }, texts::A11ySpeak},
        {"stop", [](LessonForm& f) { return Tool(f, ToolItem::StopCycle); }, texts::A11yStopCycle},
        {"speaking", [](LessonForm& f) { return Tool(f, ToolItem::SpeakingIndicator); }, texts::A11ySpeaking},
        {"recording", [](LessonForm& f) { return Tool(f, ToolItem::RecordingIndicator); }, texts::A11yRecording},
        {"replay", [](LessonForm& f) { return Tool(f, ToolItem::ReplayIndicator); }, texts::A11yReplay},
        {"progress track", [](LessonForm& f) { return Tool(f, ToolItem::ProgressTrack); }, texts::A11yProgressTrack},
        {"progress bar", [](LessonForm& f) { return Tool(f, ToolItem::ProgressBar); }, texts::A11yProgressBar},
        {"known bar", [](LessonForm& f) { return Tool(f, ToolItem::KnownBar); }, texts::A11yKnownBar},
        {"bad bar", [](LessonForm& f) { return Tool(f, ToolItem::BadBar); }, texts::A11yBadBar},
        {"first stage icon", [](LessonForm& f) { return f.ToolBar().StageIcon(0); }, texts::A11yStageIcon},
        {"last stage icon", [](LessonForm& f) { return f.ToolBar().StageIcon(4); }, texts::A11yStageIcon},
        {"card line", [](LessonForm& f) { return f.CardRow().Item(RowItem::CardLine); }, texts::A11yCardLine},
        {"word box", [](LessonForm& f) { return f.CardRow().Item(RowItem::WordBox); }, texts::A11yWordBox},
        {"answer box", [](LessonForm& f) { return f.CardRow().Item(RowItem::AnswerBox); }, texts::A11yAnswerBox},
        {"cue toggle", [](LessonForm& f) { return f.CardRow().Item(RowItem::CueToggle); }, texts::A11yCueToggle},
        {"gap line", [](LessonForm& f) { return f.Bottom().Item(BottomItem::ClozeLine); }, texts::A11yGapLine},
        {"bottom line", [](LessonForm& f) { return f.Bottom().Item(BottomItem::BottomLine); }, texts::A11yBottomLine},
        {"sound test status", [](LessonForm& f) { return f.Bottom().Item(BottomItem::StatusLabel); },
         texts::A11yStatusLine},
        {"first done mark", [](LessonForm& f) { return f.Cards().Item(CardItem::DoneMark, 0); }, texts::A11yDoneMark},
        {"last done mark", [](LessonForm& f) { return f.Cards().Item(CardItem::DoneMark, kCardCount - 1); },
         texts::A11yDoneMark},
    };
    return rows;
}

class AccessibleNames : public LessonFixture {
protected:
    // Writes unit 1, loads it and returns the form. The load is checked with EXPECT, not ASSERT,
    // so a failed load is reported but the test still runs on whatever the form holds.
    LessonForm& Loaded()
    {
        WriteUnit(1);
        EXPECT_TRUE(Load());
        return Form();
    }
};

TEST_F(AccessibleNames, EveryControlOfTheLessonWindowIsNamedFromTheCatalog)
{
    LessonForm& f = Loaded();
    // For each row, the widget must exist, and the ASSERT stops at the first missing one. Its name
    // must equal the catalog text, and that text must not be empty, since an empty catalog entry
    // would match an unnamed control and pass.
    for (const NamedControl& row : LessonControls()) {
        QWidget* control = row.widget(f);
        ASSERT_NE(control, nullptr) << row.control;
        EXPECT_EQ(AccessibleName(control), row.name()) << row.control;
        EXPECT_FALSE(row.name().isEmpty()) << row.control << ": the catalog has its text";
    }
}

TEST_F(AccessibleNames, PicturesAreDescribedByTheirTipsAndTheStageIconByTheStageCaption)
{
    LessonForm& f = Loaded();
    // Four sample tool items. Each tip must be non-empty, so that the equality with the
    // description cannot hold trivially as empty against empty.
    for (ToolItem item : {ToolItem::UnitChooser, ToolItem::WordList, ToolItem::StageInfo, ToolItem::Speak}) {
        QWidget* control = Tool(f, item);
        EXPECT_FALSE(control->toolTip().isEmpty());
        EXPECT_EQ(AccessibleDescription(control), control->toolTip());
    }
    ASSERT_FALSE(f.ToolBar().StageCaption().isEmpty());
    // The icon chosen by the session's current stage is described by the caption the tool bar
    // shows. The ASSERT above keeps an empty caption from matching an undescribed icon.
    EXPECT_EQ(AccessibleDescription(f.ToolBar().StageIcon(f.Session.Stage)), f.ToolBar().StageCaption());
}

TEST_F(AccessibleNames, EveryShownControlOfTheWindowAndTheUnitChooserHasAName)
{
    LessonForm& f = Loaded();
    // Shown first, since the check concerns the controls that are shown.
    f.show();
    UnitChooserForm& chooser = f.Parts().UnitChooser();
    // Walks the lesson window and the unit chooser held by its parts, each on its own, with its
    // own count.
    for (QWidget* top : {static_cast<QWidget*>(&f), static_cast<QWidget*>(&chooser)}) {
        int named = 0;
        for (QWidget* control : ReadableControls(top, {})) {
            // A word label without a card shows nothing and says nothing.
            const bool emptyLabel = control->objectName().startsWith(QStringLiteral("WordLabel"));
            if (!emptyLabel) {
                EXPECT_FALSE(AccessibleName(control).isEmpty()) << control->metaObject()->className();
            }
            // Counts every visited control, empty word labels included. Requiring more than three
            // guards against a walk that finds nothing, where the loop would check nothing and
            // pass.
            ++named;
        }
        EXPECT_GT(named, 3);
    }
    // The chooser's first QComboBox child carries the unit-list name.
    EXPECT_EQ(AccessibleName(chooser.findChild<QComboBox*>()), texts::A11yUnitList());
}

TEST_F(AccessibleNames, AWordLabelIsNamedByTheWordItShows)
{
    LessonForm& f = Loaded();
    int shown = 0;
    // Each of the kCardCount labels must be named exactly its shown text, empty or not. shown
    // counts the non-empty labels and must be positive, so a unit with no words on its labels
    // cannot pass with every name empty.
    for (int card = 0; card < kCardCount; ++card) {
        QWidget* label = f.Cards().Item(CardItem::WordLabel, card);
        EXPECT_EQ(AccessibleName(label), f.Cards().WordLabelText(card)) << card;
        shown += f.Cards().WordLabelText(card).isEmpty() ? 0 : 1;
    }
    EXPECT_GT(shown, 0) << "the unit's words are on the labels";

    // Label 5 is given new text directly, to check that the name follows the text when it changes,
    // first to a word and then back to empty.
    QWidget* label = f.Cards().Item(CardItem::WordLabel, 5);
    f.Cards().SetWordLabelText(5, QStringLiteral("перевод"));
    EXPECT_EQ(AccessibleName(label), QStringLiteral("перевод"));
    f.Cards().SetWordLabelText(5, QString());
    EXPECT_EQ(AccessibleName(label), QString()) << "an empty label says nothing";
}

TEST_F(AccessibleNames, TheAnswerBoxSaysItsVerdictOnlyOnceJudged)
{
    LessonForm& f = Loaded();
    CardLineRow& row = f.CardRow();
    QWidget* box = row.Item(RowItem::AnswerBox);
    // Without a verdict the box is described by its tip (Qt falls back to it): how to answer, no verdict.
    const QString awaiting = texts::TipAnswerBox();
    ASSERT_FALSE(awaiting.isEmpty());
    // Puts the box in its awaiting state before the first check.
    row.PrepareAnswerBox();
    EXPECT_EQ(AccessibleDescription(box), awaiting);
    const struct {
        QColor colour;
        TypedVerdict verdict;
        QString words;
    } judged[] = {{Qt::green, TypedVerdict::Right, texts::A11yRight()},
                  {Qt::yellow, TypedVerdict::RightLate, texts::A11yRightLate()},
                  {Qt::red, TypedVerdict::Wrong, texts::A11yWrong()}};
    // Each case sets a colour with its verdict, expects the verdict words as the description and
    // the colour unchanged, then resets to white with no verdict and expects the tip back. Each
    // case starts from the awaiting state the previous reset left, so a verdict never carries over
    // to the next card.
    for (const auto& j : judged) {
        row.SetAnswerColour(j.colour, j.verdict);
        EXPECT_EQ(AccessibleDescription(box), j.words);
        EXPECT_EQ(row.AnswerColour(), j.colour) << "the colour still tells it";
        row.SetAnswerColour(Qt::white); // the next card awaits its answer
        EXPECT_EQ(AccessibleDescription(box), awaiting);
    }
}

} // namespace
} // namespace vx::test
