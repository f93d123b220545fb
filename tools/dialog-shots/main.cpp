// Saves pictures of the five dialogs for docs/screenshots, with the texts of unit 1 of the course tables:
//   dialog-shots CONTENT_FOLDER OUTPUT_FOLDER
// CONTENT_FOLDER is the source tree's content/ (the course tables and the word-list template). Writes
// dialog-listening.png, dialog-stage-info.png, dialog-launcher.png, dialog-word-list.png, dialog-about.png,
// dialog-about-configured.png, and the word list as wordlist-document.html, for a browser to take its picture.
// Needs a display; take-stage-shots.sh starts one.
#include "audio/SoundSystem.h"
#include "dialogs/AboutForm.h"
#include "dialogs/ListeningForm.h"
#include "dialogs/ListeningLauncherForm.h"
#include "dialogs/StageInfoForm.h"
#include "dialogs/WordListForm.h"
#include "platform/fake/FakePlatform.h"
#include "practice/LessonSession.h"
#include "practice/WordListDocument.h"
#include "support/Globals.h"
#include "support/StageOptions.h"
#include "text/Catalog.h"
#include "tools/shots/ShotWriter.h"
#include "widgets/FormKit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTextStream>

#include <cstdio>

namespace {

using namespace vx;

// The unit the dialogs show: unit 1's texts, as the lesson window's session would hand them over.
LessonSession& Lesson()
{
    static LessonSession session;
    return session;
}

// The texts of unit 1 from its course table, with a short sound for every item.
bool LoadUnitOneTexts(const QString& content)
{
    QFile table(content + QStringLiteral("/course/units/001.tsv"));
    if (!table.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&table);
    in.readLine(); // the column names
    for (WordCard& card : Lesson().Cards) {
        const QStringList f = in.readLine().split('\t');
        if (f.size() < 8)
            return false;
        card =
            WordCard{QByteArray("s"), QByteArray("s"), QByteArray("s"), f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]};
    }
    return true;
}

// The player while it reads the second item group aloud.
void TakeListening(ShotWriter& shots, platform::FakePlatform& fake)
{
    SoundSystem sound;
    ListeningForm player(Lesson(), sound);
    player.show();
    player.ChooseItems(1);
    bool saved = false;
    fake.events.onPump = [&] {
        if (!saved && fake.waveOut.played.size() == 9 && player.Running()) {
            saved = true;
            shots.Save(player, QStringLiteral("dialog-listening"));
            player.Click(ListeningForm::Button::Stop);
        }
    };
    player.Click(ListeningForm::Button::Start);
    fake.events.onPump = nullptr;
    if (!saved)
        shots.Fail("the listening player did not reach its ninth sound");
}

void TakeSmallDialogs(ShotWriter& shots)
{
    StageOptions options;
    SoundSystem sound;
    {
        StageInfoForm info(1, &options);
        info.SetTitlePoints(12);
        info.SetContent(StageInfoForm::ContentFor(1, 0, false, QString()));
        info.show();
        SettleWindows();
        shots.Save(info, QStringLiteral("dialog-stage-info"));
    }
    {
        ListeningLauncherForm launcher(Lesson(), &options, sound);
        launcher.show();
        SettleWindows();
        shots.Save(launcher, QStringLiteral("dialog-launcher"));
    }
    {
        WordListForm words(Lesson());
        words.show();
        SettleWindows();
        shots.Save(words, QStringLiteral("dialog-word-list"));
    }
    {
        AboutForm about;
        about.show();
        SettleWindows();
        shots.Save(about, QStringLiteral("dialog-about"));
        // With the two addresses set at configure time (placeholders of the reserved .invalid domain).
        AboutForm configured(nullptr, "https://voxtera.invalid", "mailto:feedback@voxtera.invalid");
        configured.show();
        SettleWindows();
        shots.Save(configured, QStringLiteral("dialog-about-configured"));
    }
}

void WriteWordList(ShotWriter& shots)
{
    const std::optional<QString> text =
        WordListDocument::ReadTemplate(ProgramFolder() + ShortName(Short::WordListTemplate));
    if (!text)
        return shots.Fail("the word-list template cannot be read");
    const QString file = shots.Folder() + QStringLiteral("/wordlist-document.html");
    if (!WordListDocument::Write(
            file, WordListDocument::Fill(
                      *text, WordListDocument::CollectCards(Lesson().Cards, Lesson().TranslationIndex), Lesson().Unit)))
        return shots.Fail("the word list cannot be written");
    std::printf("%s\n", qPrintable(file));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 3) {
        std::fputs("usage: dialog-shots CONTENT_FOLDER OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    const QString content = QDir(arguments[1]).absolutePath();
    const QString out = arguments[2];
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "dialog-shots: cannot make %s\n", qPrintable(out));
        return 1;
    }

    RegisterFontSubstitutions();
    platform::FakePlatform fake;
    fake.waveOut.playMilliseconds = 1500;
    if (!LoadUnitOneTexts(content)) {
        std::fprintf(stderr, "dialog-shots: cannot read unit 1 from %s/course/units\n", qPrintable(content));
        return 1;
    }
    // The word-list template is read under the program folder: the source's content/ has the same docs/.
    SetProgramFolder(content);

    ShotWriter shots("dialog-shots", out);
    TakeListening(shots, fake);
    TakeSmallDialogs(shots);
    WriteWordList(shots);

    SetProgramFolder(QString());
    return shots.Failures() == 0 ? 0 : 1;
}
