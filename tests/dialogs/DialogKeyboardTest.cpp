// Every dialog by keyboard: Tab walks its controls in the order they appear, starting from the one focused on
// opening, and Esc closes it as its cancel or close does.
#include "tests/common/AccessibleText.h"
#include "tests/dialogs/DialogsFixture.h"

#include "audio/SoundSystem.h"
#include "dialogs/AboutForm.h"
#include "dialogs/BackupsForm.h"
#include "dialogs/ListeningForm.h"
#include "dialogs/ListeningLauncherForm.h"
#include "dialogs/StageInfoForm.h"
#include "dialogs/StatisticsForm.h"
#include "dialogs/WordListForm.h"
#include "platform/fake/FakePlatform.h"
#include "practice/LessonSession.h"
#include "progress/FakeProgressClock.h"
#include "progress/GeneratedHistory.h"
#include "progress/ProgressStore.h"
#include "review/ReviewSchedule.h"
#include "support/Globals.h"
#include "support/StageOptions.h"
#include "text/Catalog.h"

#include <QApplication>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vx {
namespace {

constexpr const char* kWeb = "https://example.test/voxtera";
constexpr const char* kFeedback = "mailto:team@example.test";

// A control as the test names it: what a screen reader says, or its class when that is nothing.
QString NameOf(QWidget* widget)
{
    if (!widget)
        return QStringLiteral("<no focus>");
    const QString name = test::AccessibleName(widget);
    return name.isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : name;
}

QWidget* Focused()
{
    return QApplication::focusWidget();
}

// The focused control, then each one Tab reaches, until the chain has had `stops` steps; one line, to read
// in a failure.
std::string WalkTab(int stops)
{
    QStringList seen{NameOf(Focused())};
    for (int i = 0; i < stops && Focused(); ++i) {
        QTest::keyClick(Focused(), Qt::Key_Tab);
        seen << NameOf(Focused());
    }
    return seen.join(QStringLiteral(" | ")).toStdString();
}

std::string Chain(const QStringList& names)
{
    return names.join(QStringLiteral(" | ")).toStdString();
}

// Shown and brought to the front, as the lesson window's buttons leave it (the offscreen platform activates a
// window only when asked).
void Open(QDialog& dialog)
{
    dialog.show();
    dialog.activateWindow();
    QApplication::processEvents();
}

struct KeyboardDialog {
    const char* dialog;
    std::function<std::unique_ptr<QDialog>()> make;
    // In Tab order, from the control that has the focus on opening.
    QStringList chain;
};

class DialogKeyboard : public DialogsFixture {
protected:
    void SetUp() override
    {
        DialogsFixture::SetUp();
        if (HasFatalFailure())
            return;
        const qint64 now = clock_.NowUtc().toSecsSinceEpoch();
        ASSERT_TRUE(store_->KeepSchedule(ScheduleRecord{QStringLiteral("rollback"), 1, 0, 5.0, 5.0, now, now}));
        schedule_ = std::make_unique<review::ReviewSchedule>(*store_);
    }

    std::unique_ptr<QDialog> StageInfo(int stage)
    {
        auto form = std::make_unique<StageInfoForm>(stage, &options_);
        form->SetContent(StageInfoForm::ContentFor(stage, 0, false, QStringLiteral("word - слово")));
        return form;
    }

    std::vector<KeyboardDialog> Dialogs()
    {
        const QString stageOne = texts::StageInfoEveryStep();
        const QString stageFive = texts::StageInfoOnEntry(static_cast<std::int16_t>(5));
        return {
            {"about",
             [] { return std::make_unique<AboutForm>(nullptr, kWeb, kFeedback); },
             {kWeb, texts::AboutWriteUs()}},
            {"about without a web address",
             [] { return std::make_unique<AboutForm>(nullptr, QString(), kFeedback); },
             {texts::AboutWriteUs()}},
            {"word list",
             [this] { return std::make_unique<WordListForm>(session_); },
             {texts::WordListCreate(), texts::Cancel()}},
            {"listening launcher",
             [this] { return std::make_unique<ListeningLauncherForm>(session_, &options_, sound_); },
             {texts::LauncherListen(), texts::LauncherOffer(), texts::Cancel()}},
            // Its first run is over by the time the walk starts: pause and stop are off, start is back.
            {"listening player",
             [this] { return std::make_unique<ListeningForm>(session_, sound_); },
             {QStringLiteral("1.0"), texts::ListeningThreeItems(), texts::ListeningStart()}},
            {"stage information, first stage",
             [this] { return StageInfo(0); },
             {QStringLiteral("OK"), stageOne, texts::StageInfoHelp()}},
            {"stage information, last stage",
             [this] { return StageInfo(4); },
             {QStringLiteral("OK"), texts::VoiceContourOption(), stageFive, texts::StageInfoHelp()}},
            {"statistics, no history", [] { return std::make_unique<StatisticsForm>(nullptr); }, {texts::StatsClose()}},
            {"statistics",
             [this] { return std::make_unique<StatisticsForm>(store_.get()); },
             {texts::StatsClose(), texts::StatsHardest(), texts::StatsExport(), texts::BackupsButton()}},
            {"statistics with reviews",
             [this] { return std::make_unique<StatisticsForm>(store_.get(), nullptr, schedule_.get()); },
             // The tabs are read by the tab shown, then its table.
             {texts::StatsClose(), texts::StatsHardest(), texts::StatsHardest(), texts::StatsExport(),
              texts::BackupsButton()}},
            // Restore is off until a copy is chosen.
            {"backups",
             [this] { return std::make_unique<BackupsForm>(*store_); },
             {texts::StatsClose(), texts::A11yBackupsList(), texts::BackupsExport(), texts::BackupsImport()}},
        };
    }

    std::unique_ptr<review::ReviewSchedule> schedule_;
};

TEST_F(DialogKeyboard, TabWalksEachDialogsControlsInTheOrderTheyAppearFromTheFocusedOneAndComesBack)
{
    for (const KeyboardDialog& d : Dialogs()) {
        const std::unique_ptr<QDialog> dialog = d.make();
        Open(*dialog);
        ASSERT_TRUE(dialog->isActiveWindow()) << d.dialog;
        QStringList expected = d.chain;
        expected << d.chain.front(); // round and back to the start
        EXPECT_EQ(WalkTab(static_cast<int>(d.chain.size())), Chain(expected)) << d.dialog;
    }
}

TEST_F(DialogKeyboard, EscClosesEachDialogAsItsCancelDoes)
{
    for (const KeyboardDialog& d : Dialogs()) {
        const std::unique_ptr<QDialog> dialog = d.make();
        Open(*dialog);
        ASSERT_TRUE(dialog->isVisible()) << d.dialog;
        ASSERT_NE(Focused(), nullptr) << d.dialog;
        dialog->setResult(-1);
        // To the focused control, as the learner's key goes.
        QTest::keyClick(Focused(), Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible()) << d.dialog;
        EXPECT_EQ(dialog->result(), QDialog::Rejected) << d.dialog;
    }
}

TEST_F(DialogKeyboard, StartByKeyboardMovesTheFocusToPauseAndTabReachesStopUntilTheRunEndsOnStart)
{
    ListeningForm player(session_, sound_);
    Open(player); // the run of the activation is over before the focus is given
    std::string seen;
    fake_.events.onPump = [&] {
        if (seen.empty() && player.Running())
            seen = WalkTab(4);
    };
    QTest::keyClick(Focused(), Qt::Key_Tab);
    QTest::keyClick(Focused(), Qt::Key_Tab);
    ASSERT_EQ(NameOf(Focused()), texts::ListeningStart());
    QTest::keyClick(Focused(), Qt::Key_Space);
    fake_.events.onPump = nullptr;
    EXPECT_EQ(seen, Chain({texts::ListeningPause(), texts::ListeningStop(), QStringLiteral("1.0"),
                           texts::ListeningThreeItems(), texts::ListeningPause()}));
    EXPECT_EQ(fake_.waveOut.played.size(), 2 * 66) << "the run went on to its end";
    EXPECT_EQ(NameOf(Focused()), texts::ListeningStart());
}

TEST_F(DialogKeyboard, AnArrowInAnOptionGroupChoosesTheNextOptionWhichStaysTheGroupsOneTabStop)
{
    ListeningForm player(session_, sound_);
    Open(player);
    QTest::keyClick(Focused(), Qt::Key_Tab);
    ASSERT_EQ(NameOf(Focused()), texts::ListeningThreeItems());
    QTest::keyClick(Focused(), Qt::Key_Down);
    EXPECT_EQ(NameOf(Focused()), texts::ListeningTwoItems());
    EXPECT_EQ(player.Run().LastItem, ListeningRun::LastItemForOption(1)) << "the run reads what the arrow chose";
    EXPECT_EQ(WalkTab(3), Chain({texts::ListeningTwoItems(), texts::ListeningStart(), QStringLiteral("1.0"),
                                 texts::ListeningTwoItems()}));

    // A new run checks the first option again: Tab finds the group there.
    player.Activated();
    EXPECT_EQ(WalkTab(3), Chain({texts::ListeningTwoItems(), texts::ListeningStart(), QStringLiteral("1.0"),
                                 texts::ListeningThreeItems()}));
}

TEST_F(DialogKeyboard, EnterOrSpaceOnAFocusedLinkOfTheAboutBoxOpensIt)
{
    AboutForm about(nullptr, kWeb, kFeedback);
    Open(about);
    ASSERT_EQ(NameOf(Focused()), kWeb);
    QTest::keyClick(Focused(), Qt::Key_Return);
    QTest::keyClick(Focused(), Qt::Key_Tab);
    QTest::keyClick(Focused(), Qt::Key_Space);
    EXPECT_EQ(fake_.shell.browsed, (QStringList{kWeb, kFeedback}));
    EXPECT_TRUE(about.isVisible());
}

TEST_F(DialogKeyboard, EnterOnTheFocusedCancelOfTheWordListCancelsInsteadOfWriting)
{
    WordListForm form(session_);
    Open(form);
    ASSERT_EQ(NameOf(Focused()), texts::WordListCreate());
    QTest::keyClick(Focused(), Qt::Key_Tab);
    ASSERT_EQ(NameOf(Focused()), texts::Cancel());
    form.setResult(-1);
    QTest::keyClick(Focused(), Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_TRUE(fake_.messageBox.shown.empty()) << "no template looked for";
}

} // namespace
} // namespace vx
