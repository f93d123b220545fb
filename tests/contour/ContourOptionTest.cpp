// The option that turns the picture off: a value of its own in the settings, and its check box in stage 5's
// information window (stage 4 counted from 0), on a row under the others.
#include "voice/ContourOption.h"
#include "dialogs/StageInfoForm.h"
#include "platform/fake/FakePlatform.h"
#include "support/Globals.h"
#include "support/RegistryStore.h"
#include "text/Catalog.h"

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
        StageInfoForm form(stage, nullptr);
        EXPECT_FALSE(form.Has(StageInfoForm::Control::ContourOption)) << stage;
    }
    ContourOption::Set(false);
    StageInfoForm form(4, nullptr);
    form.show();
    using Control = StageInfoForm::Control;
    ASSERT_TRUE(form.Has(Control::ContourOption));
    EXPECT_EQ(form.Caption(Control::ContourOption), texts::VoiceContourOption());
    EXPECT_FALSE(form.Checked(Control::ContourOption));
    form.Click(Control::ContourOption);
    EXPECT_TRUE(ContourOption::On());
    form.Click(Control::ContourOption);
    EXPECT_FALSE(ContourOption::On());

    // Its own row: under the show-on-entry box and the buttons, inside the window.
    const QRect check = form.Place(Control::ContourOption);
    EXPECT_TRUE(form.rect().contains(check));
    for (const Control other : {Control::ShowOnEntry, Control::Ok, Control::Help})
        EXPECT_FALSE(check.intersects(form.Place(other)));
    if (qEnvironmentVariableIsSet("VOXTERA_CONTOUR_SHOTS"))
        form.grab().save(qEnvironmentVariable("VOXTERA_CONTOUR_SHOTS") + QStringLiteral("/dialog-stage-info-5.png"));
}

} // namespace
} // namespace vx
