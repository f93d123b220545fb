/*
 * Tests the twip-based form helpers against a fake platform whose screen DPI each test can set.
 * The tests cover conversion factors, twip geometry that outlives pixel rounding, button snapping,
 * form scaling and fitting, placement over the lesson window, label text fitting, the hand cursor,
 * catalog tool tips and font substitution. The fixture registers font substitutions before each
 * test and clears the lesson window afterwards, so one placement test cannot leak its window into
 * the next.
 */
#include "widgets/FormKit.h"
#include "platform/fake/FakePlatform.h"
#include "text/Catalog.h"
#include "widgets/LineWidget.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

using namespace vx;

namespace {

class FormKitTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterFontSubstitutions(); }
    void TearDown() override { SetLessonWindow(nullptr); }
    // Sets both axes together; tests that need different axes set them directly.
    void SetDpi(int dpi) { fake.screen.dpiX = fake.screen.dpiY = dpi; }
    // A dialog of `width` x `height` twips at the top left of the screen.
    std::unique_ptr<QWidget> Dialog(double width, double height)
    {
        auto form = std::make_unique<QWidget>();
        SetTwipsGeometry(form.get(), 0, 0, width, height);
        return form;
    }
    platform::FakePlatform fake;
};

TEST_F(FormKitTest, TwipsPerPixelFollowsTheLogicalDpiPerAxis)
{
    // The fake starts at 96 dpi: 1440 twips per inch / 96 = 15.
    EXPECT_DOUBLE_EQ(TwipsPerPixelX(), 15.0);
    fake.screen.dpiX = 120;
    fake.screen.dpiY = 144;
    // Each axis uses its own DPI: 1440 / 120 = 12 and 1440 / 144 = 10.
    EXPECT_DOUBLE_EQ(TwipsPerPixelX(), 12.0);
    EXPECT_DOUBLE_EQ(TwipsPerPixelY(), 10.0);
    fake.screen.dpiX = 0; // the screen cannot say: 96
    EXPECT_DOUBLE_EQ(TwipsPerPixelX(), 15.0);
}

TEST_F(FormKitTest, TwipsBetweenPixelsSurviveUntilThePixelsChangeByOtherMeans)
{
    QWidget parent;
    QPushButton button(&parent);
    SetTwipsGeometry(&button, 100, 200, 1008, 300);
    // At 15 twips per pixel: 100/15 = 6.67 rounds to 7, 200/15 = 13.3 to 13, 1008/15 = 67.2 to 67
    // and 300/15 to 20.
    EXPECT_EQ(button.geometry(), QRect(7, 13, 67, 20));
    // The requested 1008 twips are kept, although 67 pixels make only 1005.
    EXPECT_DOUBLE_EQ(TwipsWidth(&button), 1008);
    button.resize(70, 20);
    // A pixel resize drops the kept twips: 70 x 15 = 1050.
    EXPECT_DOUBLE_EQ(TwipsWidth(&button), 1050);
}

struct SnapCase {
    int dpi;
    double width;
    double height;
    double snappedWidth;
    double snappedHeight;
};

class SnapButtonsTest : public FormKitTest, public ::testing::WithParamInterface<SnapCase> { };

TEST_P(SnapButtonsTest, RoundsButtonSizesDownToWholePixels)
{
    const SnapCase c = GetParam();
    SetDpi(c.dpi);
    QWidget form;
    auto* button = new QPushButton(&form);
    auto* label = new QLabel(&form);
    SetTwipsGeometry(button, 0, 0, c.width, c.height);
    SetTwipsGeometry(label, 0, 0, c.width, c.height);
    SnapButtons(&form);
    EXPECT_DOUBLE_EQ(TwipsWidth(button), c.snappedWidth);
    EXPECT_DOUBLE_EQ(TwipsHeight(button), c.snappedHeight);
    EXPECT_DOUBLE_EQ(TwipsWidth(label), c.width); // not a button: left alone
}

// At 96 dpi, 1008/15 = 67.2 gives 67 px = 1005 and 374/15 = 24.9 gives 24 px = 360. 1005 x 375 is
// already whole. At 120 dpi, 1000/12 gives 83 px = 996 and 350/12 gives 29 px = 348.
INSTANTIATE_TEST_SUITE_P(Widths, SnapButtonsTest,
                         ::testing::Values(SnapCase{96, 1008, 374, 1005, 360}, SnapCase{96, 1005, 375, 1005, 375},
                                           SnapCase{120, 1000, 350, 996, 348}));

struct LineCase {
    double ratio;
    double expected; // each coordinate of 100 after scaling
};

class ScaleLineTest : public FormKitTest, public ::testing::WithParamInterface<LineCase> { };

TEST_P(ScaleLineTest, LineEndsAreScaledAndSnappedToWholePixels)
{
    // A window without a frame: the client ratios equal the window ratio.
    auto form = Dialog(3000, 3000);
    // Ends (0,100) and (100,100); the zero coordinate must stay zero after scaling.
    auto* line = new LineWidget(form.get());
    line->SetEnds(0, 100, 100, 100);
    ScaleForm(form.get(), GetParam().ratio, GetParam().ratio);
    EXPECT_DOUBLE_EQ(line->X1(), 0);
    EXPECT_DOUBLE_EQ(line->Y1(), GetParam().expected);
    EXPECT_DOUBLE_EQ(line->X2(), GetParam().expected);
    EXPECT_DOUBLE_EQ(line->Y2(), GetParam().expected);
}

// 100 x 1.5 = 150 twips = 10 pixels exactly; 100 x 1.3 = 130 twips = 8.67 pixels, rounded down to
// 8 = 120 twips.
INSTANTIATE_TEST_SUITE_P(Ratios, ScaleLineTest, ::testing::Values(LineCase{1.5, 150}, LineCase{1.3, 120}));

TEST_F(FormKitTest, ScaleFormGrowsBothAxesByTheLargerRatio)
{
    auto form = Dialog(6000, 3000);
    // Uses 1.28 on both axes: 6000 x 1.28 = 7680 twips = 512 px, and 3000 x 1.28 = 3840 twips =
    // 256 px.
    ScaleForm(form.get(), 1.28, 1.1);
    EXPECT_DOUBLE_EQ(TwipsWidth(form.get()), 6000 * 1.28);
    EXPECT_DOUBLE_EQ(TwipsHeight(form.get()), 3000 * 1.28);
    EXPECT_EQ(form->size(), QSize(512, 256));
}

TEST_F(FormKitTest, ADialogKeepsItsSizeAt96And120Dpi)
{
    // At these two DPIs fitting leaves the form and its controls at their design twips.
    for (int dpi : {96, 120}) {
        SetDpi(dpi);
        auto form = Dialog(4500, 3000);
        auto* label = new QLabel(form.get());
        SetTwipsGeometry(label, 300, 600, 2400, 300);
        FitFormToDisplay(form.get());
        EXPECT_DOUBLE_EQ(TwipsWidth(form.get()), 4500) << dpi;
        EXPECT_DOUBLE_EQ(TwipsHeight(form.get()), 3000) << dpi;
        EXPECT_DOUBLE_EQ(TwipsLeft(label), 300) << dpi;
    }
}

TEST_F(FormKitTest, At72DpiADialogGrowsByAThirdWithItsControlsAndFonts)
{
    SetDpi(72); // 20 twips per pixel
    auto form = Dialog(6000, 3000); // 300 x 150 pixels
    auto* label = new QLabel(form.get());
    SetTwipsGeometry(label, 300, 600, 2400, 300);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(9);
    label->setFont(font);
    auto* button = new QPushButton(form.get());
    SetTwipsGeometry(button, 3000, 2000, 1200, 400);

    FitFormToDisplay(form.get());

    // 4/3 growth: 300 x 150 pixels become 400 x 200.
    EXPECT_EQ(form->size(), QSize(400, 200));
    EXPECT_NEAR(TwipsWidth(form.get()), 8000, 1e-6);
    EXPECT_NEAR(TwipsHeight(form.get()), 4000, 1e-6);
    // 300 x 4/3 = 400, 600 x 4/3 = 800 and 2400 x 4/3 = 3200 twips; the 9-point font becomes 12
    // points.
    EXPECT_DOUBLE_EQ(TwipsLeft(label), 400);
    EXPECT_DOUBLE_EQ(TwipsTop(label), 800);
    EXPECT_DOUBLE_EQ(TwipsWidth(label), 3200);
    EXPECT_DOUBLE_EQ(TwipsHeight(button), 533); // 400 x 4/3, rounded half up to a whole twip
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 12);
    EXPECT_EQ(label->font().family(), QStringLiteral("MS Sans Serif"));
}

TEST_F(FormKitTest, ScaleFormReadsEveryFontBeforeChangingAny)
{
    // A label inside a container inherits the container's font: scaled once, not twice.
    auto form = Dialog(6000, 3000);
    auto* box = new QWidget(form.get());
    SetTwipsGeometry(box, 0, 0, 3000, 1500);
    QFont font = box->font();
    font.setPointSize(10);
    box->setFont(font);
    auto* inner = new QLabel(box);
    SetTwipsGeometry(inner, 150, 150, 1500, 300);
    ScaleForm(form.get(), 1.5, 1.5);
    EXPECT_DOUBLE_EQ(box->font().pointSizeF(), 15);
    EXPECT_DOUBLE_EQ(inner->font().pointSizeF(), 15);
    // The position scales once: 150 x 1.5 = 225.
    EXPECT_DOUBLE_EQ(TwipsLeft(inner), 225);
}

TEST_F(FormKitTest, CentreOverLessonWindowDoesNotKeepTheDialogOnScreen)
{
    QWidget lesson;
    SetTwipsGeometry(&lesson, 3000, 9000, 6000, 6000);
    SetLessonWindow(&lesson);
    auto form = Dialog(3000, 9000);
    CentreOverLessonWindow(form.get());
    // Lesson centre x is 3000 + 3000 = 6000, minus half of 3000 gives 4500. Centre y is 9000 +
    // 3000 = 12000, minus 4500 gives 7500.
    EXPECT_DOUBLE_EQ(TwipsLeft(form.get()), 4500);
    EXPECT_DOUBLE_EQ(TwipsTop(form.get()), 7500); // ends at 16500, below the 15360-twip screen
}

TEST_F(FormKitTest, PlaceOverLessonWindowPutsADialogOverflowingTheBottomBackOnScreen)
{
    // Screen 1280 x 1024 pixels = 19200 x 15360 twips.
    QWidget lesson;
    SetTwipsGeometry(&lesson, 0, 9000, 6000, 6000);
    SetLessonWindow(&lesson);
    auto form = Dialog(3000, 9000);
    PlaceOverLessonWindow(form.get());
    EXPECT_DOUBLE_EQ(TwipsLeft(form.get()), 1500); // fits: centred over the lesson window
    // Centred on the lesson the top would be 7500 and the bottom 16500, past 15360, so it becomes
    // (15360 - 9000) / 2 = 3180.
    EXPECT_DOUBLE_EQ(TwipsTop(form.get()), (15360 - 9000) / 2); // centred on the screen instead
}

TEST_F(FormKitTest, PlaceOverLessonWindowCorrectsTheRightButNotTheTopOrLeft)
{
    QWidget lesson;
    SetTwipsGeometry(&lesson, 16000, -3000, 3000, 3000);
    SetLessonWindow(&lesson);
    auto form = Dialog(6000, 6000);
    PlaceOverLessonWindow(form.get());
    // Centred on the lesson the left would be 17500 - 3000 = 14500 and the right edge 20500, past
    // 19200, so it is centred on the screen at 6600. The top stays at -1500 - 3000.
    EXPECT_DOUBLE_EQ(TwipsLeft(form.get()), (19200 - 6000) / 2);
    EXPECT_DOUBLE_EQ(TwipsTop(form.get()), -4500);
}

class FitLabelTest : public FormKitTest {
protected:
    void SetUp() override
    {
        FormKitTest::SetUp();
        label.setFont(QFont(QStringLiteral("MS Sans Serif")));
        SetTwipsGeometry(&label, 0, 0, 3000, 400); // 200 pixels wide
    }
    QLabel label;
};

TEST_F(FitLabelTest, ACaptionThatFitsKeepsTheWordFontSize)
{
    // Covers an empty caption, one short word and two words.
    for (const QString& caption : {QString(), QStringLiteral("код"), QStringLiteral("ревью кода")}) {
        label.setText(caption);
        FitLabelText(&label, 12);
        EXPECT_DOUBLE_EQ(label.font().pointSizeF(), 12) << caption.toStdString();
        EXPECT_TRUE(label.isVisible());
    }
}

TEST_F(FitLabelTest, ALongCaptionShrinksUntilItFitsAndASubstitutedFaceIsNotPenalised)
{
    // Fits at some size between 12 and 6 points; "MS Sans Serif" is not installed and is drawn by a
    // substitute, which must not count as a change of face.
    label.setText(QStringLiteral("непрерывная интеграция и доставка"));
    FitLabelText(&label, 12);
    const double size = label.font().pointSizeF();
    EXPECT_LT(size, 12);
    EXPECT_GT(size, 6);
    EXPECT_TRUE(TextFits(&label));
    QFont bigger = label.font();
    bigger.setPointSizeF(size + 1);
    // One point larger would no longer fit the 3000 twips, so the chosen size is the largest that
    // fits.
    EXPECT_GE(QFontMetrics(bigger).horizontalAdvance(label.text()) * TwipsPerPixelX(), 3000);
    EXPECT_EQ(label.font().family(), QStringLiteral("MS Sans Serif"));
}

TEST_F(FitLabelTest, ACaptionTooLongEvenAtFivePointsStaysAtFivePoints)
{
    label.setText(QString(200, QChar(0x0416))); // 200 times "Ж"
    FitLabelText(&label, 12);
    // Shrinking stops at 5 points even though the text still does not fit.
    EXPECT_DOUBLE_EQ(label.font().pointSizeF(), 5);
    EXPECT_FALSE(TextFits(&label));
}

TEST_F(FitLabelTest, EqualWidthsDoNotFit)
{
    label.setText(QStringLiteral("Проверка"));
    // Makes TextFits measure with the label's own font, so the measurement matches
    // horizontalAdvance here.
    SetMeasuringFont(label.font());
    const int measured = QFontMetrics(label.font()).horizontalAdvance(label.text());
    // Width in twips equals the text width exactly (15 twips per pixel at 96 dpi), which must
    // count as not fitting; one twip more fits.
    SetTwipsGeometry(&label, 0, 0, measured * 15.0, 400);
    EXPECT_FALSE(TextFits(&label));
    SetTwipsGeometry(&label, 0, 0, measured * 15.0 + 1, 400);
    EXPECT_TRUE(TextFits(&label));
}

TEST_F(FormKitTest, SetHandCursorGivesOurHandButKeepsACustomPointer)
{
    QWidget plain;
    SetHandCursor(&plain);
    // The program's hand is a 32 x 32 bitmap with its hot spot at (5, 0).
    ASSERT_EQ(plain.cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(plain.cursor().hotSpot(), QPoint(5, 0));
    EXPECT_EQ(plain.cursor().pixmap().size(), QSize(32, 32));

    QPixmap own(16, 16);
    own.fill(Qt::red);
    QWidget custom;
    // A pointer set through SetCustomCursor survives SetHandCursor.
    SetCustomCursor(&custom, QCursor(own, 1, 2));
    SetHandCursor(&custom);
    EXPECT_EQ(custom.cursor().hotSpot(), QPoint(1, 2));
    EXPECT_EQ(custom.cursor().pixmap().size(), QSize(16, 16));

    QWidget setElsewhere; // a pointer image set without our marker counts as custom too
    setElsewhere.setCursor(QCursor(own, 3, 4));
    SetHandCursor(&setElsewhere);
    EXPECT_EQ(setElsewhere.cursor().hotSpot(), QPoint(3, 4));

    QWidget standard; // a standard shape is not custom
    standard.setCursor(Qt::IBeamCursor);
    SetHandCursor(&standard);
    EXPECT_EQ(standard.cursor().hotSpot(), QPoint(5, 0));
}

TEST_F(FormKitTest, ToolTipComesFromTheCatalog)
{
    QWidget widget;
    // The tool tip is looked up through the catalog function passed in.
    SetToolTipByCode(&widget, texts::SplashTitle);
    EXPECT_FALSE(widget.toolTip().isEmpty());
    EXPECT_EQ(widget.toolTip(), texts::SplashTitle());
}

TEST_F(FormKitTest, DesignFacesMapToInstalledFacesWithCyrillic)
{
    // Each design face must resolve to an installed family that supports Cyrillic, since captions
    // are Russian.
    for (const QString& face : {QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"), QStringLiteral("Tahoma")}) {
        const QFontInfo info{QFont(face)};
        EXPECT_TRUE(QFontDatabase::writingSystems(info.family()).contains(QFontDatabase::Cyrillic))
            << face.toStdString() << " -> " << info.family().toStdString();
    }
}

} // namespace
