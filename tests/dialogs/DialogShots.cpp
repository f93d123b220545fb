// Pictures of the five dialogs and of a written word list, for the documentation. Runs only when asked:
//   VOXTERA_DIALOG_SHOTS=<folder for the pictures>
// under a real display, e.g. DISPLAY=:98 QT_QPA_PLATFORM=xcb dialogs_tests --gtest_filter='DialogShots.*'
// The word list is written as wordlist-document.html beside them, for a browser to take its picture.
#include "audio/SoundSystem.h"
#include "course/LoadedUnit.h"
#include "dialogs/AboutForm.h"
#include "dialogs/ListeningForm.h"
#include "dialogs/ListeningLauncherForm.h"
#include "dialogs/StageInfoForm.h"
#include "dialogs/WordListForm.h"
#include "platform/fake/FakePlatform.h"
#include "practice/WordListDocument.h"
#include "support/Globals.h"
#include "support/StageOptions.h"
#include "text/Catalog.h"
#include "widgets/FormKit.h"

#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTextStream>
#include <gtest/gtest.h>

namespace vx {
namespace {

// The texts of unit 1 from the course table, with a short sound for every item.
void LoadUnitOneTexts()
{
    QFile table(QStringLiteral(VOXTERA_SOURCE_DIR "/content/course/units/001.tsv"));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&table);
    in.readLine(); // the column names
    for (WordCard& card : LoadedUnit) {
        const QStringList f = in.readLine().split('\t');
        ASSERT_GE(f.size(), 8);
        card =
            WordCard{QByteArray("s"), QByteArray("s"), QByteArray("s"), f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]};
    }
}

void Settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

bool Save(QWidget& window, const QString& folder, const QString& name)
{
    Settle();
    return window.grab().save(folder + '/' + name);
}

TEST(DialogShots, SavesTheFiveDialogsAndTheWordList)
{
    const QString out = qEnvironmentVariable("VOXTERA_DIALOG_SHOTS");
    if (out.isEmpty())
        GTEST_SKIP() << "set VOXTERA_DIALOG_SHOTS to take the pictures";

    RegisterFontSubstitutions();
    platform::FakePlatform fake;
    fake.waveOut.playMilliseconds = 1500;
    LoadUnitOneTexts();
    CurrentUnit = 1;
    WordFontSize = 12;
    StageOptions options;
    TheStageOptions = &options;
    SetProgramFolder(QStringLiteral(VOXTERA_SOURCE_DIR "/content"));

    {
        ListeningForm player;
        player.show();
        player.ItemOptions[1]->click();
        bool saved = false;
        fake.events.onPump = [&] {
            if (!saved && fake.waveOut.played.size() == 9 && player.Running()) {
                saved = true;
                EXPECT_TRUE(player.grab().save(out + "/dialog-listening.png"));
                player.PlayerStopButton->click();
            }
        };
        player.PlayerStartButton->click();
        fake.events.onPump = nullptr;
        EXPECT_TRUE(saved);
    }
    {
        StageInfoForm info(1);
        info.SetContent(StageInfoForm::ContentFor(1, 0, false, QString()));
        info.show();
        EXPECT_TRUE(Save(info, out, "dialog-stage-info.png"));
    }
    {
        ListeningLauncherForm launcher;
        launcher.show();
        EXPECT_TRUE(Save(launcher, out, "dialog-launcher.png"));
    }
    {
        WordListForm words;
        words.show();
        EXPECT_TRUE(Save(words, out, "dialog-word-list.png"));
    }
    {
        AboutForm about;
        about.show();
        EXPECT_TRUE(Save(about, out, "dialog-about.png"));
        // With the two addresses set at configure time (placeholders of the reserved .invalid domain).
        AboutForm configured(nullptr, "https://voxtera.invalid", "mailto:feedback@voxtera.invalid");
        configured.show();
        EXPECT_TRUE(Save(configured, out, "dialog-about-configured.png"));
    }
    const std::optional<QString> text =
        WordListDocument::ReadTemplate(ProgramFolder() + ShortName(Short::WordListTemplate));
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(WordListDocument::Write(out + "/wordlist-document.html",
                                        WordListDocument::Fill(*text, WordListDocument::CollectCards(), CurrentUnit)));

    TheStageOptions = nullptr;
    SetProgramFolder(QString());
    LoadedUnit = {};
}

} // namespace
} // namespace vx
