/*
 * Drives SoundErrorForm, the modal dialog shown when no decoder matches, through its two buttons
 * and the Esc and F1 keys. FakePlatform records every path handed to the shell. Each case shows
 * the form over a SoundSystem with Declined and WarningsOff cleared and a fixed program folder, so
 * the help path is predictable.
 */
#include "audio/SoundErrorForm.h"
#include "audio/SoundSystem.h"
#include "platform/fake/FakePlatform.h"
#include "support/Globals.h"
#include "text/Catalog.h"

#include <QTest>
#include <gtest/gtest.h>

namespace vx {

namespace {

class SoundErrorFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sound_.Declined = sound_.WarningsOff = false;
        SetProgramFolder("/opt/voxtera");
        form.show();
    }
    void TearDown() override { SetProgramFolder(QString()); }

    // Browsed paths first, then opened ones, joined with '|', so one comparison checks both lists
    // and their order.
    QString Opened() const { return (fake.shell.browsed + fake.shell.opened).join('|'); }

    platform::FakePlatform fake;
    SoundSystem sound_;
    SoundErrorForm form{sound_};
};

QString Shown(Message<0> message)
{
    return message().replace('\r', '\n');
}

} // namespace

TEST_F(SoundErrorFormTest, ShowsItsTextsAtItsDesignSize)
{
    EXPECT_EQ(form.windowTitle(), texts::SoundErrorTitle());
    EXPECT_EQ(form.ShownText(), Shown(texts::SoundErrorText));
    EXPECT_EQ(form.Caption(SoundErrorForm::Button::Continue), texts::SoundErrorContinue());
    EXPECT_EQ(form.Caption(SoundErrorForm::Button::Help), texts::SoundErrorHelp());
    // 5790 x 1830 twips of client area at 15 twips per pixel.
    EXPECT_EQ(form.size(), QSize(386, 122));
}

TEST_F(SoundErrorFormTest, HelpOpensTheSoundHelpAndTheDialogStays)
{
    form.Click(SoundErrorForm::Button::Help);
    EXPECT_EQ(Opened(), "/opt/voxtera/docs/sound-help.html");
    EXPECT_TRUE(form.isVisible());

    // Releasing F1 opens the help a second time, as the button did.
    QTest::keyRelease(&form, Qt::Key_F1);
    EXPECT_EQ(fake.shell.browsed.size() + fake.shell.opened.size(), 2);
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(sound_.Declined);
}

TEST_F(SoundErrorFormTest, ContinueWithoutSoundSilencesWarningsThenOkCloses)
{
    form.Click(SoundErrorForm::Button::Continue);
    EXPECT_TRUE(sound_.Declined);
    EXPECT_TRUE(sound_.WarningsOff);
    EXPECT_EQ(form.ShownText(), Shown(texts::ContinueWithoutSound));
    EXPECT_FALSE(form.Showing(SoundErrorForm::Button::Continue));
    EXPECT_EQ(form.Caption(SoundErrorForm::Button::Help), "OK");

    // After Continue, the Help button reads OK; clicking it accepts the dialog instead of opening
    // help.
    form.Click(SoundErrorForm::Button::Help);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(Opened(), "") << "OK opens no document";
}

TEST_F(SoundErrorFormTest, EscClosesWhenReleasedNotWhenPressed)
{
    // Pressing Esc alone leaves the dialog up. Only the release closes it, and it does not decline
    // sound.
    QTest::keyPress(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    QTest::keyRelease(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(sound_.Declined);
}

} // namespace vx
