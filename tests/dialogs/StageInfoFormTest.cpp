/*
 * Tests the stage information window: its check box caption for each stage, the show-on-entry flag
 * it writes into StageOptions, F1 and Help opening a document per stage, Escape acting on release,
 * and the title, text, note and icon that ContentFor picks. Stage indexes start at 0, while
 * captions, flags and documents number stages from 1, so stage 2 maps to flag 3 and to
 * stage-3.html. SetUp sets flags 1 to 6 and a program folder that is only used in paths, since
 * shell calls are recorded and no file is read.
 */
#include "dialogs/StageInfoForm.h"
#include "platform/fake/FakePlatform.h"
#include "support/Globals.h"
#include "support/StageOptions.h"
#include "text/Catalog.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace vx {
namespace {

class StageInfoFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetProgramFolder("/opt/voxtera");
        for (int flag = 1; flag <= 6; ++flag)
            options.SetFlag(flag);
    }
    void TearDown() override { SetProgramFolder(QString()); }

    // Joins both shell lists, so an empty result means nothing was browsed or opened.
    QString Opened() const { return (fake.shell.browsed + fake.shell.opened).join('|'); }

    platform::FakePlatform fake;
    StageOptions options;
};

QString Text(Message<0> message)
{
    // Messages may break lines with CR, while the form's content is compared with LF, so each CR
    // becomes LF.
    return message().replace('\r', '\n');
}

TEST_F(StageInfoFormTest, TheCheckBoxNamesNoStageInStage0AndTheLearnersNumberLater)
{
    StageInfoForm first(0, &options);
    first.show();
    EXPECT_EQ(first.Caption(StageInfoForm::Control::ShowOnEntry), texts::StageInfoEveryStep());
    // Stage 0's caption names no stage, so it holds no '1'.
    EXPECT_FALSE(first.Caption(StageInfoForm::Control::ShowOnEntry).contains('1'));

    StageInfoForm fourth(3, &options);
    fourth.show();
    // Stage index 3 is the learner's stage 4.
    EXPECT_EQ(fourth.Caption(StageInfoForm::Control::ShowOnEntry), texts::StageInfoOnEntry(4));
    EXPECT_TRUE(fourth.Caption(StageInfoForm::Control::ShowOnEntry).contains('4'));
    EXPECT_EQ(fourth.windowTitle(), texts::StageInfoTitle());
    EXPECT_EQ(fourth.Caption(StageInfoForm::Control::Help), texts::StageInfoHelp());
}

TEST_F(StageInfoFormTest, UncheckingInStage2ClearsFlag3AtOnceButTheButtonStillOpensIt)
{
    {
        // The form is destroyed at the end of this block, before the stored flags are read.
        StageInfoForm form(2, &options);
        form.show();
        ASSERT_TRUE(form.Checked(StageInfoForm::Control::ShowOnEntry));
        form.Click(StageInfoForm::Control::ShowOnEntry);
    }
    // Clicking the box in stage 2 clears the third character, so 111111 becomes 110111.
    EXPECT_EQ(options.Text().left(6), "110111");
    EXPECT_EQ(fake.settings.values.first().left(6), "110111") << "stored at once";
    // Only stage 2 stops opening on entry; stage 1, which is flag 2, still opens.
    EXPECT_FALSE(StageInfoOpensOnEntry(&options, 2));
    EXPECT_TRUE(StageInfoOpensOnEntry(&options, 1));

    int shownStage = -1;
    bool shownChecked = true;
    QTimer closer;
    // ShowStageInfo runs the window modally, so this timer reads its stage and box from inside
    // that loop and then presses Ok.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* form = qobject_cast<StageInfoForm*>(QApplication::activeModalWidget())) {
            shownStage = form->Stage();
            shownChecked = form->Checked(StageInfoForm::Control::ShowOnEntry);
            form->Click(StageInfoForm::Control::Ok);
        }
    });
    closer.start(10);
    // The window opens despite the cleared flag, and its box shows as unchecked.
    ShowStageInfo(nullptr, &options, kDefaultWordPoints, 2, 0, false, QString());
    EXPECT_EQ(shownStage, 2);
    EXPECT_FALSE(shownChecked);

    // Checking it again sets the flag again.
    StageInfoForm form(2, &options);
    form.show();
    // Clicking the unchecked box sets flag 3 again.
    form.Click(StageInfoForm::Control::ShowOnEntry);
    EXPECT_TRUE(StageInfoOpensOnEntry(&options, 2));
}

TEST_F(StageInfoFormTest, F1OpensTheHelpDocumentOfTheStageNumberedFrom1)
{
    for (int stage = 0; stage < 5; ++stage) {
        StageInfoForm form(stage, &options);
        form.show();
        // Both press and release are sent, so a key that acts on release is covered.
        QTest::keyPress(&form, Qt::Key_F1);
        QTest::keyRelease(&form, Qt::Key_F1);
        EXPECT_EQ(fake.shell.browsed.last(), QStringLiteral("/opt/voxtera/docs/stage-%1.html").arg(stage + 1));
        form.Click(StageInfoForm::Control::Help);
        // Each stage adds two browses, one for F1 and one for Help, so after stage s there are 2 ×
        // (s + 1), and stage 4 ends at 10.
        EXPECT_EQ(fake.shell.browsed.size(), 2 * (stage + 1));
        EXPECT_TRUE(form.isVisible());
    }
}

TEST_F(StageInfoFormTest, EscClosesWhenReleased)
{
    StageInfoForm form(1, &options);
    form.show();
    QTest::keyPress(&form, Qt::Key_Escape);
    // A press alone leaves the window open; it closes on release.
    EXPECT_TRUE(form.isVisible());
    QTest::keyRelease(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(Opened(), "");
}

TEST_F(StageInfoFormTest, ContentFollowsTheStageTheSubStepAndWhetherWorkHasStarted)
{
    using C = StageInfoForm::Content;
    const QString hint = "\n\n" + Text(texts::InfoStartHint);
    // Stage 0, sub-step 0, work not started and no phrase: the intro text, then a blank line and
    // the start hint.
    const C intro = StageInfoForm::ContentFor(0, 0, false, QString());
    EXPECT_EQ(intro.title, Text(texts::InfoTitleStage1));
    EXPECT_EQ(intro.text, Text(texts::InfoIntro) + hint);
    EXPECT_EQ(intro.note, Text(texts::NoteStage1));
    EXPECT_EQ(intro.icon, ":/pictures/stage-0.svg");

    // A later sub-step shows the phrase text and drops the start hint.
    const C afterFirstStep = StageInfoForm::ContentFor(0, 1, false, "deploy");
    EXPECT_EQ(afterFirstStep.text, texts::InfoIntroPhrase("deploy").replace('\r', '\n'))
        << "no start hint after step 0";
    EXPECT_TRUE(afterFirstStep.text.contains("deploy"));
    EXPECT_EQ(afterFirstStep.note, Text(texts::NoteStage1));
    // Stage 0 at sub-step 2, with work started, has no note.
    EXPECT_EQ(StageInfoForm::ContentFor(0, 2, true, {}).note, "");

    // Stage index 2 gets the start hint only while work has not started.
    EXPECT_EQ(StageInfoForm::ContentFor(2, 0, false, {}).text, Text(texts::InfoStage3) + hint);
    EXPECT_EQ(StageInfoForm::ContentFor(2, 0, true, {}).text, Text(texts::InfoStage3));
    EXPECT_EQ(StageInfoForm::ContentFor(4, 0, false, {}).text, Text(texts::InfoStage5)) << "never in stage 4";
    EXPECT_EQ(StageInfoForm::ContentFor(4, 0, false, {}).note, Text(texts::NoteStage5));
    EXPECT_EQ(StageInfoForm::ContentFor(3, 0, false, {}).title, Text(texts::InfoTitleStage4));
}

} // namespace
} // namespace vx
