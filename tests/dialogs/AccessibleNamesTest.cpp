// What a screen reader says for the dialogs' controls: every control it can read has a name, and the
// pictures, lines and lists without a text of their own are named from the catalog.
#include "tests/common/AccessibleText.h"
#include "tests/dialogs/DialogsFixture.h"

#include "audio/SoundErrorForm.h"
#include "dialogs/AboutForm.h"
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
#include "support/Globals.h"
#include "support/StageOptions.h"
#include "text/Catalog.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace vx {
namespace {

// The pictures are plain widgets to Qt: they count as readable controls by their class.
const QStringList kPictureClasses = {QStringLiteral("vx::PictureControl"), QStringLiteral("vx::InvertingBar"),
                                     QStringLiteral("QChartView")};

// The stage information as the lesson shows it, its texts filled.
std::unique_ptr<QWidget> StageInfo(int stage)
{
    // Built without a parent. ContentFor fills the form with texts for the stage and a sample word
    // pair, so its labels are not empty when their names are read.
    auto form = std::make_unique<StageInfoForm>(stage, nullptr);
    form->SetContent(StageInfoForm::ContentFor(stage, 0, false, QStringLiteral("word - слово")));
    return form;
}

struct DialogNames {
    const char* dialog;
    // A factory rather than a widget, so each dialog is built only when its turn in the loop comes
    // and destroyed before the next.
    std::function<std::unique_ptr<QWidget>()> make;
    std::vector<QString> names; // catalog texts some control of the dialog is named by
};

class AccessibleNames : public DialogsFixture {
protected:
    // A method rather than a constant, because several factories capture this to reach the
    // fixture's session, options, sound and progress store. The two statistics cases differ by
    // store: with none, the form shows its empty view.
    std::vector<DialogNames> Dialogs()
    {
        return {
            {"about",
             [] { return std::make_unique<AboutForm>(nullptr, "https://example.test", "mailto:team@example.test"); },
             {texts::A11yAboutBanner(), texts::A11yAboutEmblem(), texts::AboutWriteUs()}},
            {"word list",
             [this] { return std::make_unique<WordListForm>(session_); },
             {texts::A11yWordListPicture(), texts::WordListCreate(), texts::Cancel()}},
            {"listening launcher",
             [this] { return std::make_unique<ListeningLauncherForm>(session_, &options_, sound_); },
             {texts::A11yLauncherPicture(), texts::LauncherOffer(), texts::LauncherListen(), texts::Cancel()}},
            {"listening player",
             [this] { return std::make_unique<ListeningForm>(session_, sound_); },
             {texts::A11yListeningPicture(), texts::A11yListeningProgress(), texts::A11yListeningEnglish(),
              texts::A11yListeningTranslation(), texts::ListeningNow(), texts::ListeningStart(),
              texts::ListeningPause(), texts::ListeningStop(), texts::ListeningOneItem()}},
            {"stage information, first stage",
             [] { return StageInfo(0); },
             {texts::StageIconTip(), texts::A11yStageInfoTitle(), texts::A11yStageInfoText(),
              texts::A11yStageInfoNote(), texts::StageInfoHelp(), texts::StageInfoEveryStep()}},
            {"stage information, last stage",
             [] { return StageInfo(4); },
             {texts::StageIconTip(), texts::A11yStageInfoTitle(), texts::VoiceContourOption()}},
            {"statistics, empty",
             [] { return std::make_unique<StatisticsForm>(nullptr); },
             {texts::A11yStatsPicture(), texts::StatsEmptyTitle(), texts::StatsClose()}},
            {"statistics",
             [this] { return std::make_unique<StatisticsForm>(store_.get()); },
             {texts::A11yStatsSummary(), texts::StatsPerDay(), texts::StatsTimePerDay(), texts::StatsUnitAccuracy(),
              texts::StatsHardest(), texts::StatsExport(), texts::StatsClose()}},
            {"sound error",
             [this] { return std::make_unique<SoundErrorForm>(sound_); },
             {texts::A11ySoundErrorPicture(), texts::A11ySoundErrorMessage(), texts::SoundErrorContinue(),
              texts::SoundErrorHelp()}},
        };
    }
};

TEST_F(AccessibleNames, EveryControlOfEachDialogHasANameAndTheCatalogsNamesAreUsed)
{
    for (const DialogNames& d : Dialogs()) {
        const std::unique_ptr<QWidget> dialog = d.make();
        // Some dialogs fill their texts as they show.
        dialog->show();
        // Lets queued events run, so texts filled on showing are in place before the names are
        // read.
        QCoreApplication::processEvents();
        QStringList names;
        for (QWidget* control : test::ReadableControls(dialog.get(), kPictureClasses)) {
            // Every readable control must carry a name; a failure reports its class and objectName
            // so the control can be found.
            const QString name = test::AccessibleName(control);
            EXPECT_FALSE(name.isEmpty()) << d.dialog << ": " << control->metaObject()->className() << " "
                                         << control->objectName().toStdString();
            names << name;
        }
        for (const QString& expected : d.names) {
            EXPECT_FALSE(expected.isEmpty()) << d.dialog << ": the catalog has the text";
            // An exact match: the catalog text must be some control's whole name, not part of one.
            EXPECT_TRUE(names.contains(expected)) << d.dialog << ": " << expected.toStdString() << " in "
                                                  << names.join(QStringLiteral(", ")).toStdString();
        }
    }
}

// The stage title's accessible name stays the fixed catalog text, while its description follows
// whatever the label currently shows.
TEST_F(AccessibleNames, ALineThatChangesIsDescribedByWhatItShows)
{
    const std::unique_ptr<QWidget> info = StageInfo(1);
    // Stays false if no label carries the title name, so a missing label fails the test instead of
    // passing with no checks made.
    bool described = false;
    for (QLabel* label : info->findChildren<QLabel*>())
        if (test::AccessibleName(label) == texts::A11yStageInfoTitle()) {
            EXPECT_EQ(test::AccessibleDescription(label), label->text());
            EXPECT_FALSE(label->text().isEmpty());
            described = true;
        }
    EXPECT_TRUE(described);
}

} // namespace
} // namespace vx
