/*
 * Checks that PictureControl gives the same pixels after RenderAhead as a control painted without
 * it. This holds whether the picture is stretched or kept in proportion, resized after the drawing
 * ahead, or given new data afterwards. Painted grabs the widget into one fixed pixel format, so
 * two images compare pixel by pixel.
 */
#include "widgets/PictureControl.h"

#include <QImage>
#include <gtest/gtest.h>

namespace vx {
namespace {

// A picture whose every row differs, so that a drawing at the wrong size or stretch cannot pass for the
// right one.
const QByteArray kPicture = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="10" viewBox="0 0 40 10">
  <rect x="0" y="0" width="40" height="10" fill="#205080"/>
  <path d="M0 8 C10 0 30 10 40 2" fill="none" stroke="#ffffff" stroke-opacity="0.5" stroke-width="2"/>
</svg>)";

QImage Painted(PictureControl& control)
{
    return control.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST(PictureControl, AheadOrInThePaintThePixelsAreTheSame)
{
    // The third case draws ahead at 200x30 and is then shown at 300x40, so a drawing made at the
    // old size must not be reused.
    const struct {
        const char* name;
        bool stretch;
        QSize drawnAheadAt;
    } cases[] = {
        {"stretched, drawn ahead at its size", true, {300, 40}},
        {"kept in proportion, drawn ahead at its size", false, {300, 40}},
        {"resized after the drawing ahead", true, {200, 30}},
    };
    for (const auto& c : cases) {
        PictureControl plain;
        plain.SetPictureData(kPicture);
        plain.SetStretch(c.stretch);
        plain.resize(300, 40);

        PictureControl ahead;
        ahead.SetPictureData(kPicture);
        ahead.SetStretch(c.stretch);
        ahead.resize(c.drawnAheadAt);
        ahead.RenderAhead();
        ahead.resize(300, 40);

        const QImage expected = Painted(plain);
        ASSERT_EQ(expected.size(), QSize(300, 40)) << c.name;
        EXPECT_EQ(Painted(ahead), expected) << c.name;
    }
}

TEST(PictureControl, APictureChangedAfterTheDrawingAheadShowsTheNewPicture)
{
    QByteArray other = kPicture;
    // Only the fill colour changes, so a stale drawing would differ in every background pixel.
    other.replace("#205080", "#802050");
    PictureControl changed;
    changed.SetPictureData(kPicture);
    changed.resize(300, 40);
    changed.RenderAhead();
    changed.SetPictureData(other);

    PictureControl expected;
    expected.SetPictureData(other);
    expected.resize(300, 40);
    EXPECT_EQ(Painted(changed), Painted(expected));
}

} // namespace
} // namespace vx
