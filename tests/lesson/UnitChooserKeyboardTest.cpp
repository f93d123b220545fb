// The unit chooser by keyboard: Tab walks the list and the buttons beside it, Esc hides it as Cancel does.
#include "tests/common/AccessibleText.h"
#include "tests/lesson/LessonFixture.h"

#include "lesson/UnitChooserForm.h"

#include <QApplication>
#include <QTest>

namespace vx::test {
namespace {

class UnitChooserKeyboard : public LessonFixture {
protected:
    // The chooser as the unit chooser button opens it: filled, shown and in front.
    UnitChooserForm& Opened()
    {
        WriteUnit(1);
        WriteUnit(2);
        EXPECT_TRUE(Load());
        Form().show();
        Form().Parts().Stages().FillUnitList();
        UnitChooserForm& chooser = Form().Parts().UnitChooser();
        chooser.show();
        chooser.activateWindow();
        QApplication::processEvents();
        EXPECT_TRUE(chooser.isActiveWindow());
        return chooser;
    }
    // The name the chooser gives a control: on Linux Qt reads a list out by its current item instead.
    static QString Focused()
    {
        QWidget* focused = QApplication::focusWidget();
        if (!focused)
            return QStringLiteral("<no focus>");
        return focused->accessibleName().isEmpty() ? AccessibleName(focused) : focused->accessibleName();
    }
};

TEST_F(UnitChooserKeyboard, TabGoesFromTheListToOpenAndCancelAndBackToTheList)
{
    Opened();
    QStringList seen{Focused()};
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen << Focused();
    }
    const QStringList expected{texts::A11yUnitList(), texts::UnitChooserOpen(), texts::Cancel(), texts::A11yUnitList()};
    EXPECT_EQ(seen.join(" | ").toStdString(), expected.join(" | ").toStdString());
}

TEST_F(UnitChooserKeyboard, EscHidesTheChooserAndLeavesTheUnitAsCancelDoes)
{
    UnitChooserForm& chooser = Opened();
    chooser.ChooseUnit(QStringLiteral("002"));
    chooser.setResult(-1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_EQ(chooser.result(), QDialog::Rejected);
    EXPECT_EQ(Form().Session.Unit, 1);
}

} // namespace
} // namespace vx::test
