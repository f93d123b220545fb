#include "tests/lesson/LessonFixture.h"

#include <QLabel>

namespace vx::test {
namespace {

using PlainTextTest = LessonFixture;

// A course or override text that looks like markup is shown as it is, and measured as it is.
TEST_F(PlainTextTest, LabelsShowMarkupAsText)
{
    WriteUnit(1);
    ASSERT_TRUE(Load());
    LessonForm& f = Form();
    const QString markup = QStringLiteral("<b>a &amp; b</b>");
    f.Cards().SetWordLabelText(0, markup);
    f.CardRow().SetCardLineText(markup);
    const auto* wordLabel = qobject_cast<const QLabel*>(f.Cards().Item(CardItem::WordLabel, 0));
    for (const QLabel* label : {wordLabel, qobject_cast<const QLabel*>(f.CardRow().Item(RowItem::CardLine))}) {
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
        EXPECT_EQ(label->text(), markup);
    }
    for (const QLabel* label : f.findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
}

} // namespace
} // namespace vx::test
