/*
 * Checks how the lesson window loads through the fixture: each test writes a unit file, calls
 * Load, then reads the window's parts, the fake platform's recorded message boxes and the
 * fixture's list of program endings. The tests cover layout at the design size, the tips on the
 * toolbar places, how the four cue blocks are cut from the cue file, what happens when that file
 * is short or absent, the free-disk threshold, and how the window is scaled and placed on several
 * screens. Tests that load more than once reset the form and clear the recorded endings and boxes
 * between passes, so each Load builds a fresh window and is judged only by its own records.
 */
#include "tests/lesson/LessonFixture.h"

#include "app/MainModule.h"
#include "app/SplashForm.h"
#include "lesson/CueImages.h"
#include "widgets/LineWidget.h"
#include "widgets/PictureControl.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace vx::test {
namespace {

// Adds nothing to LessonFixture; it only groups these loading tests under their own suite name.
class LessonLoad : public LessonFixture { };

TEST_F(LessonLoad, LaysOutLabelsMarksAndGridAtDesignSize)
{
    WriteUnit(1);
    // Later checks read parts that only a completed load lays out, so a failed load stops the test
    // here.
    ASSERT_TRUE(Load());
    LessonForm& f = Form();
    // A clean load ends nothing and shows no box; the layout checks below rely on no error path
    // having run.
    EXPECT_TRUE(endings_.empty());
    EXPECT_TRUE(fake_.messageBox.shown.empty());

    struct Place {
        int label;
        double left, top, width, markLeft;
    };
    // Label 11 keeps its own place; 12..21 take it from label 11, 1..10 from label 0.
    const Place places[] = {{0, 408, 1368, 3552, 144},
                            {10, 408, 4512, 3552, 144},
                            {11, 3936, 1368, 3564, 7536},
                            {12, 3936, 1680, 3564, 7536},
                            {21, 3936, 4512, 3564, 7536}};
    // For each table row: the word label's twip rectangle, every label 336 high, and its done mark
    // at the same top, 228 wide and hidden right after load.
    for (const auto& p : places) {
        const QRectF label = TwipsGeometry(f.Cards().Item(CardItem::WordLabel, p.label));
        EXPECT_DOUBLE_EQ(label.left(), p.left) << "label " << p.label;
        EXPECT_DOUBLE_EQ(label.top(), p.top) << "label " << p.label;
        EXPECT_DOUBLE_EQ(label.width(), p.width) << "label " << p.label;
        EXPECT_DOUBLE_EQ(label.height(), 336) << "label " << p.label;
        const QRectF mark = TwipsGeometry(f.Cards().Item(CardItem::DoneMark, p.label));
        EXPECT_DOUBLE_EQ(mark.left(), p.markLeft) << "mark " << p.label;
        EXPECT_DOUBLE_EQ(mark.top(), p.top) << "mark " << p.label;
        EXPECT_DOUBLE_EQ(mark.width(), 228) << "mark " << p.label;
        EXPECT_FALSE(f.Cards().Item(CardItem::DoneMark, p.label)->isVisibleTo(&f)) << "mark " << p.label;
    }

    // Lines every 120 twips over the paper (108..7800 x 1308..4968 as whole pixels: 105..7800 x 1305..4965),
    // starting 120 in.
    ASSERT_EQ(f.Cards().GridRows().size(), 30u);
    ASSERT_EQ(f.Cards().GridColumns().size(), 64u);
    EXPECT_DOUBLE_EQ(f.Cards().GridRows()[1]->Y1() - f.Cards().GridRows()[0]->Y1(), 120);
    // Rows start 120 below the paper's pixel top 1305, at 1425; the last is 1425 + 29 * 120 =
    // 4905, because the next, 5025, would pass 4965, which gives the 30 rows.
    EXPECT_DOUBLE_EQ(f.Cards().GridRows().back()->Y1(), 1425 + 29 * 120);
    // Columns start at 105 + 120 = 225 and end at 225 + 63 * 120 = 7785, since 7905 would pass
    // 7800, which gives the 64 columns.
    EXPECT_DOUBLE_EQ(f.Cards().GridColumns().back()->X1(), 225 + 63 * 120);
    for (const auto* line : f.Cards().GridRows())
        EXPECT_TRUE(line->isVisibleTo(&f));
    // Column lines and the divider are vertical: both x ends are equal.
    EXPECT_DOUBLE_EQ(f.Cards().GridColumns().back()->X2(), f.Cards().GridColumns().back()->X1());
    EXPECT_DOUBLE_EQ(f.Cards().Divider().X2(), f.Cards().Divider().X1());

    EXPECT_FALSE(f.Parts().TestButton().isVisibleTo(&f));
    EXPECT_EQ(f.Parts().TestButton().text(), QStringLiteral("Тестирование  редких окон"));
    EXPECT_EQ(f.CardRow().Item(RowItem::WordBox)->toolTip(), QStringLiteral("запоминаемое английское слово"));
    EXPECT_EQ(f.CardRow().Item(RowItem::CardLine)->toolTip(),
              QStringLiteral("запоминаемое слово или фраза с его использованием"));
    EXPECT_EQ(f.Bottom().Item(BottomItem::BottomLine)->toolTip(), f.CardRow().Item(RowItem::CardLine)->toolTip());

    // The word box sits where the card line does; the step button in the middle of its frame, 15 to the right.
    EXPECT_DOUBLE_EQ(TwipsTop(f.CardRow().Item(RowItem::WordBox)), TwipsTop(f.CardRow().Item(RowItem::CardLine)));
    EXPECT_DOUBLE_EQ(TwipsHeight(f.CardRow().Item(RowItem::WordBoxBack)),
                     TwipsHeight(f.CardRow().Item(RowItem::CardLine)));
    // A 600-wide button centred in a 765-wide frame that starts at 6495, plus 15: 15 + 6495 + 82.5
    // = 6592.5 twips; vertically 345 centred in 495 below 60 gives 135.
    EXPECT_DOUBLE_EQ(TwipsLeft(f.ToolBar().Item(ToolItem::Step)), 15 + 6495 + (765 - 600) / 2.0);
    EXPECT_DOUBLE_EQ(TwipsTop(f.ToolBar().Item(ToolItem::Step)), 60 + (495 - 345) / 2.0);
    // The progress bar is inset 15 on each side of a 75-high band starting at 465: height 45, top
    // 480.
    EXPECT_DOUBLE_EQ(TwipsHeight(f.ToolBar().Item(ToolItem::ProgressBar)), 75 - 2 * 15);
    EXPECT_DOUBLE_EQ(TwipsTop(f.ToolBar().Item(ToolItem::ProgressBar)), 465 + 15);
}

TEST_F(LessonLoad, EachToolBarPlaceShowsTheTipOfItsCode)
{
    WriteUnit(1);
    ASSERT_TRUE(Load());
    LessonForm& f = Form();
    const struct {
        const QWidget* place;
        const char* name;
        Message<0> tip;
    } tips[] = {
        {f.ToolBar().Item(ToolItem::UnitChooser), "unit chooser", texts::TipUnitChooser},
        {f.ToolBar().Item(ToolItem::PrevStage), "previous stage", texts::TipPrevStage},
        {f.ToolBar().Item(ToolItem::Listen), "listen", texts::TipListen},
        {f.ToolBar().Item(ToolItem::WordList), "word list", texts::TipWordList},
        {f.ToolBar().Item(ToolItem::NextStage), "next stage", texts::TipNextStage},
        {f.ToolBar().Item(ToolItem::ProgressBar), "progress bar", texts::TipProgress},
        {f.ToolBar().Item(ToolItem::ProgressTrack), "progress track", texts::TipResultBars},
        {f.ToolBar().StageIcon(0), "stage icon 1", texts::TipStageIcon},
        {f.ToolBar().StageIcon(1), "stage icon 2", texts::TipStageIcon},
        {f.ToolBar().StageIcon(2), "stage icon 3", texts::TipStageIcon},
        {f.ToolBar().StageIcon(3), "stage icon 4", texts::TipStageIcon},
        {f.ToolBar().StageIcon(4), "stage icon 5", texts::TipStageIcon},
        {f.ToolBar().Item(ToolItem::ReplayIndicator), "replay", texts::TipReplay},
        {f.ToolBar().Item(ToolItem::RecordingIndicator), "recording", texts::TipRecording},
        {f.ToolBar().Item(ToolItem::SpeakingIndicator), "speaking", texts::TipSpeaking},
        {f.ToolBar().Item(ToolItem::StageInfo), "stage information", texts::TipStageInfo},
        {f.ToolBar().Item(ToolItem::Document), "document", texts::TipGuide},
        {f.ToolBar().Item(ToolItem::About), "about", texts::TipAbout},
        {f.ToolBar().Item(ToolItem::Step), "step in stage 0", texts::TipStep},
        {f.ToolBar().Item(ToolItem::Start), "start", texts::TipStart},
        {f.ToolBar().Item(ToolItem::StartFlash), "start flash", texts::TipStart},
        {f.ToolBar().Item(ToolItem::Speak), "speak", texts::TipSpeak},
        {f.ToolBar().Item(ToolItem::StopCycle), "stop", texts::TipStopCycle},
        {f.CardRow().Item(RowItem::CueToggle), "cue toggle", texts::TipCuesOff},
        {&f.CardRow().AnswerBox(), "answer box", texts::TipAnswerBox},
    };
    for (const auto& t : tips) {
        // An empty expected text could equal a tooltip that was never set, so each tip must first
        // be non-empty.
        EXPECT_FALSE(t.tip().isEmpty()) << t.name;
        EXPECT_EQ(t.place->toolTip(), t.tip()) << t.name;
    }
    // The step button's tip follows the stage: TipStep in stages 0, 3 and 4, TipDontKnow in stages 1 and 2.
    Form().Session.Stage = 1;
    // ShowStage reapplies the stage-dependent tip; the check reads the step button only after it
    // runs.
    f.Flow().ShowStage();
    EXPECT_EQ(f.ToolBar().Item(ToolItem::Step)->toolTip(), texts::TipDontKnow());
}

TEST_F(LessonLoad, ReadsTheFourCuesInverted)
{
    WriteUnit(1);
    ASSERT_TRUE(Load());
    // The blocks chain end to end: 57 + 9208 = 9265, 9265 + 2600 = 11865, 11865 + 6076 = 17941,
    // and the last ends at 20663, inside the default 20700 bytes.
    const QByteArray file = CueFileImage();
    const struct {
        const QByteArray* cue;
        qsizetype offset, length;
    } cues[] = {{&Form().Parts().Cues().Key, 57, 9208},
                {&Form().Parts().Cues().Step, 9265, 2600},
                {&Form().Parts().Cues().Wrong, 11865, 6076},
                {&Form().Parts().Cues().Test, 17941, 2722}};
    for (const auto& c : cues) {
        QByteArray inverted = file.mid(c.offset, c.length);
        // Each stored cue holds the bitwise complement of the file's bytes, so every byte of the
        // slice is flipped before comparing.
        for (char& b : inverted)
            b = static_cast<char>(~b);
        EXPECT_EQ(*c.cue, inverted) << "the block at " << c.offset;
    }
}

TEST_F(LessonLoad, CueFileOfFifteenThousandBytesIsEnough)
{
    WriteUnit(1);
    // 15000 bytes hold the first two blocks whole, up to 11865, but cut the third short.
    WriteCueFile(CueFileImage(15000));
    EXPECT_TRUE(Load());
    EXPECT_TRUE(endings_.empty());
    EXPECT_TRUE(fake_.messageBox.shown.empty());
    EXPECT_EQ(Form().Parts().Cues().Wrong.size(), 15000 - 11865); // the block keeps what the file holds
    // The fourth block would start at 17941, past the end of the file, so it comes out empty
    // instead of failing the load.
    EXPECT_TRUE(Form().Parts().Cues().Test.isEmpty());
}

TEST_F(LessonLoad, ShortOrMissingCueFileEndsTheProgramWithOneBox)
{
    // A missing file and one a byte short of 15000 must take the same path: one ending, one box,
    // no unit shown.
    for (const bool missing : {false, true}) {
        SCOPED_TRACE(missing ? "missing" : "14,999 bytes");
        // Dropping the old window and clearing the records keeps each pass from counting the
        // other's endings and boxes.
        form_.reset();
        endings_.clear();
        fake_.messageBox.shown.clear();
        WriteUnit(1);
        if (missing)
            QFile::remove(store_.KindPath(QStringLiteral("b")));
        else
            WriteCueFile(CueFileImage(14999));
        EXPECT_FALSE(Load());
        EXPECT_EQ(endings_.size(), 1u);
        ASSERT_EQ(fake_.messageBox.shown.size(), 1u);
        EXPECT_EQ(fake_.messageBox.shown[0].text, texts::CueFileBad() + texts::ReinstallFolder(ProgramFolder()));
        EXPECT_EQ(fake_.messageBox.shown[0].style, 16);
        EXPECT_EQ(Form().State.LastLoadedUnit, 0); // no unit was shown
    }
}

TEST_F(LessonLoad, ShortCueFileBoxIsNotHiddenBehindTheSplash)
{
    WriteUnit(1);
    WriteCueFile(CueFileImage(14999));
    fake_.screen.width = 800;
    fake_.screen.height = 600;
    // Starts true so the test also fails if the hook never sees the cue-file box.
    bool splashUpAtBox = true;
    fake_.messageBox.onShow = [&](const platform::FakeMessageBox::Shown& shown) {
        if (shown.text == texts::CueFileBad() + texts::ReinstallFolder(ProgramFolder()))
            splashUpAtBox = TheSplash() && TheSplash()->isVisible();
    };
    bool loaded = true;
    // RunMain builds its main window through this factory, so Load runs inside the normal start
    // sequence, splash included, and its result is captured here.
    SetMainWindowFactory([&] {
        auto* window = new LessonForm();
        loaded = window->Load();
        return window;
    });
    RunMain();
    EXPECT_FALSE(loaded);
    EXPECT_EQ(endings_.size(), 1u);
    EXPECT_FALSE(splashUpAtBox);
    // Clearing the factory and releasing the module leaves no global start state for later tests.
    SetMainWindowFactory({});
    ReleaseMainModule();
}

TEST_F(LessonLoad, ExactlyThreeHundredThousandBytesFreeIsNotEnough)
{
    WriteUnit(1);
    fake_.diskSpace.freeBytes = 300000;
    // With exactly 300000 free bytes the load fails, and with 300001 it passes below, so the check
    // needs strictly more than 300000.
    EXPECT_FALSE(Load());
    EXPECT_EQ(endings_.size(), 1u);
    ASSERT_EQ(fake_.messageBox.shown.size(), 1u);
    EXPECT_EQ(fake_.messageBox.shown[0].text, texts::DiskFull());
    EXPECT_EQ(fake_.messageBox.shown[0].style, 16);

    // A fresh window and empty records for the second pass.
    form_.reset();
    endings_.clear();
    fake_.messageBox.shown.clear();
    fake_.diskSpace.freeBytes = 300001;
    EXPECT_TRUE(Load());
    EXPECT_TRUE(endings_.empty());
}

TEST_F(LessonLoad, ScalesByTheLargerFactorWhenTheWindowFits)
{
    WriteUnit(1);
    fake_.screen.width = 1280;
    fake_.screen.height = 1024;
    ASSERT_TRUE(Load());
    const double scaleY = (1024 * 15 - 300) / 6900.0; // larger than 1280 * 15 / 9600 = 2
    // scaleY = (15360 - 300) / 6900 ≈ 2.183 beats scaleX = 2, so the window takes scaleY, and
    // State.ScaleY holds that value exactly.
    EXPECT_DOUBLE_EQ(Form().State.ScaleY, scaleY);
    // Pixel size is the design size in twips over 15 times the factor, within a pixel of rounding.
    EXPECT_NEAR(Form().width(), kLessonDesignWidth / 15 * scaleY, 1.0);
    EXPECT_NEAR(Form().height(), kLessonDesignHeight / 15 * scaleY, 1.0);
    // Centred on the screen.
    EXPECT_NEAR(Form().x(), (1280 - Form().width()) / 2.0, 1.0);
    EXPECT_NEAR(Form().y(), (1024 - Form().height()) / 2.0, 1.0);
}

TEST_F(LessonLoad, OnAWideScreenScalesSoTheWholeWindowFits)
{
    WriteUnit(1);
    fake_.screen.width = 1920;
    fake_.screen.height = 1080;
    ASSERT_TRUE(Load());
    // The larger factor (3.0) would make the window 1110 pixels high; the largest that fits fills the height.
    EXPECT_DOUBLE_EQ(Form().State.ScaleX, 3.0);
    // ScaleX stays at 1920 * 15 / 9600 = 3.0, larger than (16200 - 300) / 6900 ≈ 2.30, yet the
    // window itself shrinks until its height lands within two pixels of 1080.
    EXPECT_LE(Form().height(), 1080);
    EXPECT_GE(Form().height(), 1078);
    // The shrunken window keeps the design width-to-height ratio, to two pixels.
    EXPECT_NEAR(Form().width(), Form().height() * kLessonDesignWidth / kLessonDesignHeight, 2.0);
    EXPECT_GE(Form().y(), 0);
    // Stage layouts follow the window's real growth, so the card line stays inside it.
    EXPECT_LE(TwipsLeft(Form().CardRow().Item(RowItem::CardLine)) +
                  TwipsWidth(Form().CardRow().Item(RowItem::CardLine)),
              PixelsToTwipsX(Form().width()));
}

TEST_F(LessonLoad, TheWholeFrameLiesInTheWorkAreaOnCommonScreens)
{
    // A title bar and borders as a desktop draws them, and a panel on one edge of the screen.
    const QMargins frame(4, 30, 4, 4);
    const struct {
        int width, height;
        QRect workArea;
    } screens[] = {
        {1024, 600, {0, 0, 1024, 568}}, // panel at the bottom
        {1280, 768, {0, 32, 1280, 736}}, // at the top
        {1366, 768, {0, 0, 1366, 728}},   {1280, 1024, {48, 0, 1232, 1024}}, // at the left
        {1920, 1080, {0, 0, 1920, 1040}}, {800, 600, {0, 0, 800, 450}}, // neither factor fits
    };
    // One unit file serves every pass; only the window is rebuilt per screen.
    WriteUnit(1);
    for (const auto& s : screens) {
        SCOPED_TRACE(::testing::Message() << s.width << " x " << s.height);
        form_.reset();
        fake_.screen.width = s.width;
        fake_.screen.height = s.height;
        fake_.screen.available = s.workArea;
        fake_.screen.frame = frame;
        ASSERT_TRUE(Load());
        // A window is placed by its frame's top left corner; the client area lies inside the frame.
        const QRect outer(Form().pos(), Form().size().grownBy(frame));
        // The whole outer frame, not just the client area, must lie inside the work area, with
        // panels on any edge.
        EXPECT_TRUE(s.workArea.contains(outer))
            << "frame " << outer.x() << "," << outer.y() << " " << outer.width() << " x " << outer.height();
        // Centred on the work area, not the full screen, to a pixel on each axis.
        EXPECT_NEAR(outer.center().x(), s.workArea.center().x(), 1);
        EXPECT_NEAR(outer.center().y(), s.workArea.center().y(), 1);
        // As large as it can be: at the larger factor, or else filling the room on one side.
        const double larger = std::max(s.width * 15 / 9600.0, (s.height * 15 - 300) / 6900.0);
        // For 800 x 600 the larger factor is (9000 - 300) / 6900 ≈ 1.261, too tall for the
        // 450-high work area, so only the fills-a-side case can pass there.
        const bool atLarger = std::abs(Form().width() - kLessonDesignWidth / 15 * larger) <= 1;
        // Filling a side allows two pixels of slack for rounding.
        const bool fillsASide = s.workArea.width() - outer.width() <= 2 || s.workArea.height() - outer.height() <= 2;
        EXPECT_TRUE(atLarger || fillsASide) << "client " << Form().width() << " x " << Form().height();
    }
}

} // namespace
} // namespace vx::test
