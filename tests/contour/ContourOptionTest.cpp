// The option that turns the picture off: a value of its own in the settings, and its check box in stage 5's
// information window (stage 4 counted from 0), on a row under the others.
#include "voice/ContourOption.h"
#include "dialogs/StageInfoForm.h"
#include "platform/fake/FakePlatform.h"
#include "support/Globals.h"
#include "support/RegistryStore.h"
#include "text/Catalog.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace vx {
namespace {

class ContourOptionTest : public ::testing::Test {
protected:
    void SetUp() override { SetProgramFolder("/opt/voxtera"); }
    void TearDown() override { SetProgramFolder(QString()); }
    static QString Stored() { return ReadSetting(RegistryRoot::CurrentUser, SettingsKeyPath(), QStringLiteral("v")); }

    platform::FakePlatform fake;
};

TEST_F(ContourOptionTest, OnUnlessTheValueSaysZero)
{
    EXPECT_TRUE(ContourOption::On()) << "no value yet";
    for (const char* value : {"1", "", "yes", "01"}) {
        WriteSetting(RegistryRoot::CurrentUser, SettingsKeyPath(), QStringLiteral("v"), QString::fromLatin1(value));
        EXPECT_TRUE(ContourOption::On()) << value;
    }
    ContourOption::Set(false);
    EXPECT_EQ(Stored(), QStringLiteral("0"));
    EXPECT_FALSE(ContourOption::On());
    ContourOption::Set(true);
    EXPECT_EQ(Stored(), QStringLiteral("1"));
}

TEST_F(ContourOptionTest, OnlyStageFivesInformationHasTheCheckBoxAndItSetsTheOption)
{
    for (int stage = 0; stage < 4; ++stage) {
        StageInfoForm form(stage);
        EXPECT_EQ(form.ContourCheck, nullptr) << stage;
    }
    ContourOption::Set(false);
    StageInfoForm form(4);
    form.show();
    ASSERT_NE(form.ContourCheck, nullptr);
    EXPECT_EQ(form.ContourCheck->text(), texts::VoiceContourOption());
    EXPECT_FALSE(form.ContourCheck->isChecked());
    QTest::mouseClick(form.ContourCheck, Qt::LeftButton, {}, QPoint(8, form.ContourCheck->height() / 2));
    EXPECT_TRUE(ContourOption::On());
    QTest::mouseClick(form.ContourCheck, Qt::LeftButton, {}, QPoint(8, form.ContourCheck->height() / 2));
    EXPECT_FALSE(ContourOption::On());

    // Its own row: under the show-on-entry box and the buttons, inside the window.
    const QRect check = form.ContourCheck->geometry();
    EXPECT_TRUE(form.rect().contains(check));
    for (const QWidget* w : {static_cast<QWidget*>(form.ShowOnEntryCheck), static_cast<QWidget*>(form.StageOkButton),
                             static_cast<QWidget*>(form.StageHelpButton)})
        EXPECT_FALSE(check.intersects(w->geometry()));
    if (qEnvironmentVariableIsSet("VOXTERA_CONTOUR_SHOTS"))
        form.grab().save(qEnvironmentVariable("VOXTERA_CONTOUR_SHOTS") + QStringLiteral("/dialog-stage-info-5.png"));
}

} // namespace
} // namespace vx
