#include "audio/SoundErrorForm.h"
#include "audio/SoundSystem.h"
#include "platform/fake/FakePlatform.h"
#include "support/Globals.h"
#include "text/Catalog.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace vx {

namespace {

class SoundErrorFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SoundDeclined = SoundWarningsOff = false;
        SetProgramFolder("/opt/voxtera");
        form.show();
    }
    void TearDown() override { SetProgramFolder(QString()); }

    QString Opened() const { return (fake.shell.browsed + fake.shell.opened).join('|'); }

    platform::FakePlatform fake;
    SoundErrorForm form;
};

QString Shown(Message<0> message)
{
    return message().replace('\r', '\n');
}

} // namespace

TEST_F(SoundErrorFormTest, ShowsItsTextsAtItsDesignSize)
{
    EXPECT_EQ(form.windowTitle(), texts::SoundErrorTitle());
    EXPECT_EQ(form.MessageLabel()->text(), Shown(texts::SoundErrorText));
    EXPECT_EQ(form.ContinueButton()->text(), texts::SoundErrorContinue());
    EXPECT_EQ(form.HelpButton()->text(), texts::SoundErrorHelp());
    // 5790 x 1830 twips of client area at 15 twips per pixel.
    EXPECT_EQ(form.size(), QSize(386, 122));
}

TEST_F(SoundErrorFormTest, HelpOpensTheSoundHelpAndTheDialogStays)
{
    form.HelpButton()->click();
    EXPECT_EQ(Opened(), "/opt/voxtera/docs/sound-help.html");
    EXPECT_TRUE(form.isVisible());

    QTest::keyRelease(&form, Qt::Key_F1);
    EXPECT_EQ(fake.shell.browsed.size() + fake.shell.opened.size(), 2);
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(SoundDeclined);
}

TEST_F(SoundErrorFormTest, ContinueWithoutSoundSilencesWarningsThenOkCloses)
{
    form.ContinueButton()->click();
    EXPECT_TRUE(SoundDeclined);
    EXPECT_TRUE(SoundWarningsOff);
    EXPECT_EQ(form.MessageLabel()->text(), Shown(texts::ContinueWithoutSound));
    EXPECT_FALSE(form.ContinueButton()->isVisible());
    EXPECT_EQ(form.HelpButton()->text(), "OK");

    form.HelpButton()->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(Opened(), "") << "OK opens no document";
}

TEST_F(SoundErrorFormTest, EscClosesWhenReleasedNotWhenPressed)
{
    QTest::keyPress(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    QTest::keyRelease(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(SoundDeclined);
}

} // namespace vx
