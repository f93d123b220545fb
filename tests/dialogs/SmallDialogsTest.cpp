/*
 * Tests the listening launcher, the word-list writer and the about window against one shared
 * lesson session, whose cards FillUnit fills with numbered text and non-empty sounds. Each fixture
 * owns a platform object that records settings, message boxes, sound plays and shell calls, and
 * the tests read these afterwards. A window opened modally by the code under test blocks in its
 * own event loop, so ModalCloser polls for it on a timer and closes it from inside that loop.
 * SetUp refills the cards and TearDown empties them, so no test sees another test's changes.
 */
#include "audio/SoundSystem.h"
#include "dialogs/AboutForm.h"
#include "dialogs/ListeningForm.h"
#include "dialogs/ListeningLauncherForm.h"
#include "dialogs/WordListForm.h"
#include "platform/fake/FakePlatform.h"
#include "practice/LessonSession.h"
#include "practice/WordListDocument.h"
#include "support/Globals.h"
#include "support/StageOptions.h"
#include "text/Catalog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace vx {
namespace {

// The unit the dialogs show, as the lesson window's session would hand it over.
LessonSession& Lesson()
{
    // A function-local static, built on the first call and shared by every test in this file;
    // fixtures reset its cards rather than replace it.
    static LessonSession session;
    return session;
}

void FillUnit()
{
    // Each card's text carries its index, so card 3 reads word3, phrase 3 and tr3, which the
    // word-list tests then look for.
    for (std::size_t i = 0; i < Lesson().Cards.size(); ++i) {
        WordCard& card = Lesson().Cards[i];
        // All three sounds get the same non-empty bytes, so the player has something to play for
        // each of them.
        card.WordSound = card.PhraseSound = card.Phrase2Sound = QByteArray("sound");
        card.Word = QStringLiteral("word%1").arg(i);
        card.Phrase = QStringLiteral("phrase %1").arg(i);
        card.Translation = QStringLiteral("tr%1").arg(i);
    }
}

// Closes the modal window of type T that is in front whenever it is not busy, and remembers what it saw.
template <typename T> class ModalCloser {
public:
    // ready_ is set in the initializer list before the timer starts, so the first timeout already
    // sees it. With no ready function, the window is closed at once.
    explicit ModalCloser(std::function<bool(T&)> ready = {}) : ready_(std::move(ready))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // activeModalWidget returns only the modal window in front, and qobject_cast gives
            // null for any other type, so modal windows of other types are left open.
            if (auto* window = qobject_cast<T*>(QApplication::activeModalWidget())) {
                // Returning false leaves the window open, and the check runs again on the next
                // tick.
                if (ready_ && !ready_(*window))
                    return;
                ++closed;
                window->close();
            }
        });
        // Ticks every 10 ms, but they are only handled while an event loop runs, such as the one a
        // modal window starts.
        timer_.start(10);
    }
    int closed = 0;

private:
    QTimer timer_;
    std::function<bool(T&)> ready_;
};

class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FillUnit();
        // Both sound flags are cleared before and after each test because one test turns sound
        // off.
        sound_.Disabled = sound_.Declined = false;
    }
    void TearDown() override
    {
        Lesson().Cards = {};
        sound_.Disabled = sound_.Declined = false;
    }

    platform::FakePlatform fake;
    StageOptions options; // "111111001"
    SoundSystem sound_;
};

TEST_F(LauncherTest, UncheckingTheOfferStopsTheLauncherAtTheNextUnitEndButTheButtonStillOpensIt)
{
    // The offer box is clicked before the launcher closes, so the first call leaves the offer
    // switched off.
    ModalCloser<ListeningLauncherForm> closer([](ListeningLauncherForm& launcher) {
        launcher.ClickOffer(); // clears flag 6 at once
        return true;
    });
    // True here because the launcher was shown, which the closer's count of 1 confirms.
    EXPECT_TRUE(OfferListeningAtUnitEnd(nullptr, Lesson(), &options, sound_, {}));
    EXPECT_EQ(closer.closed, 1);
    EXPECT_FALSE(options.FlagOn(6));
    // mid(5, 1) is the sixth character of the first stored settings value, the place this test
    // reads as flag 6.
    EXPECT_EQ(fake.settings.values.first().mid(5, 1), "0") << "stored at once";

    EXPECT_FALSE(OfferListeningAtUnitEnd(nullptr, Lesson(), &options, sound_, {}));
    EXPECT_EQ(closer.closed, 1) << "no launcher at the end of the next unit";

    // ShowListeningLauncher opens the launcher whatever flag 6 holds, and the same closer clicks
    // the box again, which turns the offer back on.
    ShowListeningLauncher(nullptr, Lesson(), &options, sound_, {});
    EXPECT_EQ(closer.closed, 2) << "the listening button still opens it";
    EXPECT_TRUE(options.FlagOn(6)) << "and its box checks the offer again";
}

TEST_F(LauncherTest, StartRefusesWhileSoundIsOff)
{
    // With sound off, Start must show the refusal and hide the launcher without playing anything.
    sound_.Disabled = true;
    ListeningLauncherForm launcher{Lesson(), &options, sound_};
    launcher.show();
    launcher.ClickStart();
    ASSERT_EQ(fake.messageBox.shown.size(), 1u);
    EXPECT_EQ(fake.messageBox.shown[0].text, texts::ListeningRefused());
    EXPECT_EQ(fake.messageBox.shown[0].style, 48);
    EXPECT_FALSE(launcher.isVisible());
    EXPECT_TRUE(fake.waveOut.played.isEmpty());
}

TEST_F(LauncherTest, EnterStartsThePlayerWhichReadsAtOnceAndEscCancels)
{
    // The player is brought to the front when it has not been (the offscreen platform activates a window
    // only when asked), and closed once its first run is over.
    ModalCloser<ListeningForm> closer([this](ListeningForm& player) {
        // While nothing has played, the player is brought to the front and kept open. Once sounds
        // have played, it closes as soon as Running() is false, which ends its first run.
        if (fake.waveOut.played.isEmpty()) {
            player.activateWindow();
            return false;
        }
        return !player.Running();
    });
    int checks = 0;
    // The last argument is a callback, counted here to show that it runs once per start.
    ListeningLauncherForm launcher(Lesson(), &options, sound_, nullptr, [&] { ++checks; });
    launcher.show();
    // Return acts as Start: the player opens modally, and this call returns only after the closer
    // shuts it.
    QTest::keyClick(&launcher, Qt::Key_Return);
    EXPECT_EQ(closer.closed, 1);
    // 66 is one play of each of the three sounds FillUnit gives each of the 22 cards.
    EXPECT_EQ(fake.waveOut.played.size(), 66);
    EXPECT_EQ(checks, 1);
    EXPECT_FALSE(launcher.isVisible());
    EXPECT_EQ(launcher.result(), QDialog::Accepted);

    ListeningLauncherForm second{Lesson(), &options, sound_};
    second.show();
    QTest::keyClick(&second, Qt::Key_Escape);
    EXPECT_FALSE(second.isVisible());
    EXPECT_EQ(second.result(), QDialog::Rejected);
    // Escape opens no player, so the closer's count stays at 1.
    EXPECT_EQ(closer.closed, 1);
}

class WordListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FillUnit();
        // Both values are checked later: card 4 must survive the writing, and unit 12 fills %l%.
        Lesson().Card = 4;
        Lesson().Unit = 12;
        // The template is read from the program folder, which also gets a docs folder.
        SetProgramFolder(program.path());
        QDir().mkpath(program.path() + "/docs");
        // The document folder lies inside data but is not created here, so writing must create it,
        // and a file of that name can block it.
        form.SetDocumentFolder(data.path() + "/voxtera");
        form.show();
    }
    void TearDown() override
    {
        SetProgramFolder(QString());
        Lesson().Cards = {};
    }
    void WriteTemplate(const QByteArray& text)
    {
        QFile file(program.path() + ShortName(Short::WordListTemplate));
        // ASSERT in a void helper returns only from the helper, and the calling test carries on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QStringList DataFiles() const
    {
        // Hidden entries are listed too, so even a leftover hidden file counts as a change.
        return QDir(data.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    platform::FakePlatform fake;
    QTemporaryDir program;
    QTemporaryDir data;
    // Built as a member before SetUp runs; SetUp then sets its document folder and shows it.
    WordListForm form{Lesson()};
};

TEST_F(WordListTest, WritingFillsTheTemplateKeepsTheCardAndOpensTheDocument)
{
    // %n3% and %r3% give card 3's word and translation, %n13% gives card 13's word, and %l% gives
    // the unit, 12.
    WriteTemplate("<p>%n3% - %r3%</p><p>%n13%</p>%l%");
    form.ClickWrite();
    QFile document(form.DocumentPath());
    ASSERT_TRUE(document.open(QIODevice::ReadOnly));
    // The expected bytes end in a CRLF that the template does not hold.
    EXPECT_EQ(document.readAll(), "<p>word3 - tr3</p><p>word13</p>12\r\n");
    EXPECT_EQ(form.DocumentPath(), data.path() + "/voxtera/wordlist.html");
    EXPECT_EQ(fake.shell.browsed, QStringList{form.DocumentPath()});
    EXPECT_EQ(Lesson().Card, 4);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(fake.messageBox.shown.empty());
}

TEST_F(WordListTest, AMissingTemplateIsReportedByNameAndNothingIsWritten)
{
    form.ClickWrite();
    ASSERT_EQ(fake.messageBox.shown.size(), 1u);
    const QString templatePath = program.path() + ShortName(Short::WordListTemplate);
    EXPECT_EQ(fake.messageBox.shown[0].text, texts::TemplateUnreadable(templatePath));
    EXPECT_EQ(fake.messageBox.shown[0].style, 16);
    // Nothing is created in the data folder, not even the voxtera folder.
    EXPECT_TRUE(DataFiles().isEmpty());
    EXPECT_TRUE(fake.shell.browsed.isEmpty() && fake.shell.opened.isEmpty());
}

TEST_F(WordListTest, ADocumentThatCannotBeWrittenIsReportedByNameAndLeavesNothing)
{
    WriteTemplate("%n1%");
    // A plain file named voxtera stops the document folder from being made.
    QFile blocker(data.path() + "/voxtera"); // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(form.WriteAndOpen());
    ASSERT_EQ(fake.messageBox.shown.size(), 1u);
    EXPECT_EQ(fake.messageBox.shown[0].text, texts::DocumentUnwritable(form.DocumentPath()));
    // Only the blocking file remains, and no partial document is left behind.
    EXPECT_EQ(DataFiles(), QStringList{"voxtera"});
    EXPECT_TRUE(fake.shell.browsed.isEmpty() && fake.shell.opened.isEmpty());
}

TEST_F(WordListTest, TheShippedTemplateListsAll22CardsOnAPrintablePageWithItsCharset)
{
    const std::optional<QString> text = WordListDocument::ReadTemplate(QStringLiteral(VOXTERA_SOURCE_DIR "/content") +
                                                                       ShortName(Short::WordListTemplate));
    ASSERT_TRUE(text.has_value());
    // Filled for unit 12 with the cards that CollectCards picks from the session.
    const QString document =
        WordListDocument::Fill(*text, WordListDocument::CollectCards(Lesson().Cards, Lesson().TranslationIndex), 12);
    for (int i = 0; i < 22; ++i) {
        // The word, translation and phrase must each appear as the whole text between a tag's >
        // and <.
        EXPECT_TRUE(document.contains(QStringLiteral(">word%1<").arg(i))) << i;
        EXPECT_TRUE(document.contains(QStringLiteral(">tr%1<").arg(i))) << i;
        EXPECT_TRUE(document.contains(QStringLiteral(">phrase %1<").arg(i))) << i;
    }
    // No %n, %e or %r placeholder with a number, and no %l%, may be left in the document.
    EXPECT_FALSE(document.contains(QRegularExpression("%[ner][0-9]+%|%l%")));
    EXPECT_TRUE(document.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    // @page is the CSS rule for printed pages.
    EXPECT_TRUE(document.contains(QStringLiteral("@page")));
}

TEST(AboutTest, ShowsTheBuildsVersionAndOpensItsLinks)
{
    platform::FakePlatform fake;
    AboutForm about(nullptr, "https://example.test/voxtera", "mailto:team@example.test");
    about.show();
    EXPECT_EQ(about.windowTitle(), texts::AboutTitle());
    // The version comes from the build's VOXTERA_VERSION macro.
    EXPECT_EQ(about.VersionText(), texts::AboutVersion(VOXTERA_VERSION));
    EXPECT_TRUE(about.VersionText().contains(VOXTERA_VERSION));
    EXPECT_EQ(about.LinkText(AboutForm::Link::Feedback), texts::AboutWriteUs());
    about.ClickLink(AboutForm::Link::Web);
    about.ClickLink(AboutForm::Link::Feedback);
    // The shell receives both addresses in click order, unchanged.
    EXPECT_EQ(fake.shell.browsed, (QStringList{"https://example.test/voxtera", "mailto:team@example.test"}));
    QTest::keyClick(&about, Qt::Key_Escape);
    EXPECT_FALSE(about.isVisible());
}

TEST(AboutTest, AnAddressNotSetHidesItsRow)
{
    platform::FakePlatform fake;
    // The web address is empty: its row is hidden, while the feedback row stays.
    AboutForm about(nullptr, QString(), "mailto:team@example.test");
    about.show();
    EXPECT_FALSE(about.ShowsRow(AboutForm::Link::Web));
    EXPECT_TRUE(about.ShowsRow(AboutForm::Link::Feedback));
    EXPECT_EQ(AboutForm::BuildVersion(), VOXTERA_VERSION);
}

} // namespace
} // namespace vx
