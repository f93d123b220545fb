/*
 * Tests the listening player dialog on a fake platform. Each test builds a new ListeningForm over
 * one shared lesson whose sounds carry their card and item, starts a run by activation or by a
 * button, and reads the fake wave output's played list. Actions during a run go through the fake
 * event pump: SetUp sends every pump to the fixture's onPump, and Once arms a one-time action
 * there, so clicks land inside the run's waits as a learner's would. TearDown removes the hook
 * before it destroys the form, then empties the cards of the shared session.
 */
#include "dialogs/ListeningForm.h"
#include "audio/SoundSystem.h"
#include "platform/fake/FakePlatform.h"
#include "practice/LessonSession.h"
#include "support/Globals.h"
#include "text/Catalog.h"

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <set>

namespace vx {
namespace {

// The unit the dialogs show, as the lesson window's session would hand it over.
LessonSession& Lesson()
{
    // A function-local static, so one session lasts across all tests; SetUp writes its cards each
    // time and TearDown empties them.
    static LessonSession session;
    return session;
}

// The length of every fake sound; the activation test multiplies it by 66 to check the fake clock.
constexpr std::uint32_t kSoundMs = 1200;

// A unit whose sounds name their card and item ("7:2"), the fake sound output taking 1.2 s per sound and the
// fake clock moving 0.1 s per pause step: a whole run takes no real time.
class ListeningFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (std::size_t i = 0; i < Lesson().Cards.size(); ++i) {
            WordCard& card = Lesson().Cards[i];
            // Item 0 is the word, item 1 the phrase and item 2 the second phrase; Sound() splits
            // these bytes at the colon to get both numbers back.
            card.WordSound = QByteArray::number(static_cast<int>(i)) + ":0";
            card.PhraseSound = QByteArray::number(static_cast<int>(i)) + ":1";
            card.Phrase2Sound = QByteArray::number(static_cast<int>(i)) + ":2";
            card.Word = QStringLiteral("word %1").arg(i);
            card.Phrase2 = QStringLiteral("second phrase %1").arg(i);
            card.Phrase2Translation = QStringLiteral("tr2 %1").arg(i);
        }
        // All three flags are turned off so the sound system neither ends nor refuses a run; a
        // test that needs sound gone sets Declined or Disabled itself.
        sound_.Disabled = sound_.Declined = sound_.WarningsOff = false;
        // Card 9 is in focus; later tests check that it is 9 again after a run or after Esc.
        Lesson().Card = 9;
        fake.waveOut.playMilliseconds = kSoundMs;
        // onPump is read when each pump happens, not when the hook is set, so a test can set it or
        // replace it after SetUp, and can even chain it as the pause tests do.
        fake.events.onPump = [this] {
            if (onPump)
                onPump();
        };
        // The last argument is the playback check, and counting its calls shows how often a run
        // asks for it.
        form = std::make_unique<ListeningForm>(Lesson(), sound_, nullptr, [this] { ++checks; });
        form->show();
    }
    void TearDown() override
    {
        // The hook is cleared before the form is destroyed, so no pump during teardown reaches a
        // test's lambda whose captured locals no longer exist.
        fake.events.onPump = nullptr;
        form.reset();
        Lesson().Cards = {};
        sound_.Disabled = sound_.Declined = false;
    }

    int Played() const { return static_cast<int>(fake.waveOut.played.size()); }
    // Card and item of the n-th sound played.
    std::pair<int, int> Sound(int n) const
    {
        // For example "7:2" becomes {7, 2}; n must be below Played().
        const QList<QByteArray> parts = fake.waveOut.played.at(n).split(':');
        return {parts[0].toInt(), parts[1].toInt()};
    }
    std::vector<int> CardOrder(int from, int perCard) const
    {
        std::vector<int> cards;
        // Takes every perCard-th sound starting at `from`, which is the first item of each card;
        // 66 sounds with perCard 3 give 22 cards.
        for (int n = from; n < Played(); n += perCard)
            cards.push_back(Sound(n).first);
        return cards;
    }
    // Runs `action` once, at the first pump at which `when` holds.
    void Once(std::function<bool()> when, std::function<void()> action)
    {
        // done lives inside the mutable lambda, so the action runs at most once even if when()
        // stays true at later pumps.
        onPump = [this, when = std::move(when), action = std::move(action), done = false]() mutable {
            if (!done && when()) {
                done = true;
                action();
            }
        };
    }

    platform::FakePlatform fake;
    std::unique_ptr<ListeningForm> form;
    std::function<void()> onPump;
    int checks = 0;
    SoundSystem sound_;
};

TEST_F(ListeningFormTest, ActivationReadsTheWholeUnitAtOnceWithThreeItemsAndOneSecondPauses)
{
    const std::uint32_t start = fake.clock.now;
    form->activateWindow();
    QApplication::processEvents(); // the activation arrives and the run happens inside it
    // 22 cards times three items.
    ASSERT_EQ(Played(), 66);
    // Each item: its sound, then ten 0.1-second steps (1.0 s, not the 1.5 s of the "1.0" option).
    EXPECT_EQ(fake.clock.now - start, 66 * (kSoundMs + 1000));
    EXPECT_EQ(checks, 1) << "the playback check runs before the first run";
    // A finished run leaves the bar full, while a stop clears it.
    EXPECT_EQ(form->ProgressText(), "100%");
    EXPECT_EQ(form->ProgressWidth(), form->FullProgressWidth());
    // Sound(65) is the 66th and last sound; it must be item 2, the second phrase, whose text and
    // translation stay on screen.
    const auto [lastCard, lastItem] = Sound(65);
    EXPECT_EQ(lastItem, 2);
    EXPECT_EQ(form->EnglishText(), QStringLiteral("second phrase %1").arg(lastCard)) << "the last item stays";
    EXPECT_EQ(form->TranslationText(), QStringLiteral("tr2 %1").arg(lastCard));
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->Enabled(ListeningForm::Button::Start));
    EXPECT_FALSE(form->Enabled(ListeningForm::Button::Pause));
    EXPECT_FALSE(form->Enabled(ListeningForm::Button::Stop));
}

TEST_F(ListeningFormTest, ComingBackFromAnotherProgramStartsNoRunButComingBackFromOurWindowDoes)
{
    form->activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(Played(), 66);

    // The learner switches to another program and back: a window that is no widget of ours takes the activation.
    QWindow elsewhere;
    elsewhere.show();
    elsewhere.requestActivate();
    QApplication::processEvents();
    ASSERT_FALSE(form->isActiveWindow());
    // No widget is active because the QWindow is not a QWidget, so the activation below counts as
    // a return from another program.
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    form->activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(form->isActiveWindow());
    EXPECT_EQ(Played(), 66) << "no second run";

    // A window of the program closes over the player (a sound diagnosis): that activation reads again.
    QWidget other;
    other.show();
    other.activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(other.isActiveWindow());
    form->activateWindow();
    QApplication::processEvents();
    // A second full run: 66 more sounds, 132 in all.
    EXPECT_EQ(Played(), 132);
}

TEST_F(ListeningFormTest, OneItemPerCardPresents22ItemsAndTheProgressCountsItems)
{
    // Activated() is called directly, and the first run happens inside the call.
    form->Activated();
    ASSERT_EQ(Played(), 66);
    // Emptied so the counts below cover only the second run.
    fake.waveOut.played.clear();

    // Option 2 is one item per card; in ListeningRunTest, LastItemForOption(2) is 0.
    form->ChooseItems(2);
    QStringList progress;
    // Keeps each distinct progress text seen at a pump, so the list holds the steps in the order
    // they came.
    onPump = [&] {
        if (progress.isEmpty() || progress.last() != form->ProgressText())
            progress << form->ProgressText();
    };
    form->Click(ListeningForm::Button::Start);
    ASSERT_EQ(Played(), 22);
    for (int n = 0; n < 22; ++n)
        EXPECT_EQ(Sound(n).second, 0);
    // 1 of 22 items is 4.5 %, shown as 5; 2 of 22 as 9.
    ASSERT_GE(progress.size(), 3);
    EXPECT_EQ(progress[0], "5%");
    EXPECT_EQ(progress[1], "9%");
    EXPECT_EQ(progress.last(), "100%");
}

TEST_F(ListeningFormTest, FewerItemsChosenInThePauseAfterASecondItemSkipThatCardsThird)
{
    // Fires in the pause after the first card's second item and drops to one item per card.
    Once([&] { return Played() == 2; }, [&] { form->ChooseItems(2); });
    form->Activated();
    // Two sounds of the first card, then one sound for each of the other 21 cards.
    ASSERT_EQ(Played(), 2 + 21);
    EXPECT_EQ(Sound(1).first, Sound(0).first);
    EXPECT_NE(Sound(2).first, Sound(0).first) << "the next sound belongs to the next card";
    EXPECT_EQ(Sound(2).second, 0);
}

TEST_F(ListeningFormTest, PausedDuringASoundNothingMoreIsPresentedUntilResumed)
{
    std::uint32_t pausedAt = 0;
    int shownWhilePaused = -1;
    QString progressWhilePaused;
    Once([&] { return Played() == 2; },
         [&] {
             form->Click(ListeningForm::Button::Pause); // handled when the second sound has finished
             pausedAt = fake.clock.now;
         });
    // Keeps the Once hook and chains a second check after it, since assigning onPump alone would
    // drop the pause click.
    auto pausing = onPump;
    onPump = [&] {
        pausing();
        // After 20 s of fake time in the pause, the test records what was shown and clicks Pause
        // again to resume.
        if (pausedAt != 0 && shownWhilePaused < 0 && fake.clock.now - pausedAt >= 20000) {
            shownWhilePaused = Played();
            progressWhilePaused = form->ProgressText();
            EXPECT_TRUE(form->Paused());
            form->Click(ListeningForm::Button::Pause);
        }
    };
    form->Activated();
    EXPECT_EQ(shownWhilePaused, 2) << "20 s paused, nothing presented";
    // 2 / 66 = 3.03 %, shown as 3.
    EXPECT_EQ(progressWhilePaused, "3%") << "2 of 66 items done";
    EXPECT_EQ(Played(), 66) << "resumed with the item that was due";
    // The third sound is item 2 of the first card, the item that was due when the pause began.
    EXPECT_EQ(Sound(2), std::make_pair(Sound(0).first, 2));
}

TEST_F(ListeningFormTest, StopWhilePausedEndsTheRunWithinOneStep)
{
    std::uint32_t stoppedAt = 0;
    Once([&] { return Played() == 4; }, [&] { form->Click(ListeningForm::Button::Pause); });
    auto pausing = onPump;
    onPump = [&] {
        pausing();
        if (form->Paused() && stoppedAt == 0 && fake.clock.now % 100 == 50) {
            form->Click(ListeningForm::Button::Stop);
            stoppedAt = fake.clock.now;
        }
    };
    fake.clock.now = 1050; // a stop between two step ends
    form->Activated();
    ASSERT_NE(stoppedAt, 0u);
    // The stop must take effect within one 100 ms pause step.
    EXPECT_LE(fake.clock.now - stoppedAt, 100u);
    EXPECT_EQ(Played(), 4);
    // A stop differs from a finished run: it shows the stopped text and an empty bar.
    EXPECT_EQ(form->ProgressText(), texts::ListeningStopped());
    EXPECT_EQ(form->ProgressWidth(), 0);
    EXPECT_FALSE(form->Paused());
    EXPECT_TRUE(form->isVisible()) << "a stop leaves the player open";
}

TEST_F(ListeningFormTest, AfterAFullRunTheCardInFocusIsBackAndASecondRunDrawsANewOrder)
{
    form->Activated();
    ASSERT_EQ(Played(), 66);
    EXPECT_EQ(Lesson().Card, 9);
    // perCard 3 picks the first sound of each card; a set of 22 shows that no card repeats.
    const std::vector<int> first = CardOrder(0, 3);
    EXPECT_EQ(std::set<int>(first.begin(), first.end()).size(), 22u) << "each card once";

    form->Click(ListeningForm::Button::Start);
    ASSERT_EQ(Played(), 132);
    EXPECT_EQ(Lesson().Card, 9);
    const std::vector<int> second = CardOrder(66, 3);
    EXPECT_EQ(std::set<int>(second.begin(), second.end()).size(), 22u);
    // Each run draws a new shuffle, and the test needs the two orders of 22 cards to differ.
    EXPECT_NE(first, second);
    EXPECT_EQ(checks, 2) << "each run asks for the check; the lesson runs it only once";
}

TEST_F(ListeningFormTest, APlaybackCheckThatTurnsSoundOffShowsListeningRefusedAndClosesThePlayer)
{
    // The check turns sound off itself, so the run finds sound gone just after asking for it.
    ListeningForm player(Lesson(), sound_, nullptr, [this] { sound_.Disabled = true; });
    player.show();
    player.Activated();
    ASSERT_EQ(fake.messageBox.shown.size(), 1u);
    EXPECT_EQ(fake.messageBox.shown[0].text, texts::ListeningRefused());
    EXPECT_EQ(fake.messageBox.shown[0].style, 48);
    EXPECT_FALSE(player.isVisible());
    EXPECT_EQ(Played(), 0);
}

TEST_F(ListeningFormTest, SoundGoneBeforeActivationClosesThePlayerSilently)
{
    // Set before activation, so the player closes without calling the check or showing a message.
    sound_.Declined = true;
    form->Activated();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(fake.messageBox.shown.empty());
    EXPECT_EQ(Played(), 0);
    EXPECT_EQ(checks, 0);
}

TEST_F(ListeningFormTest, AnActivationDuringARunStartsNoSecondRun)
{
    Once([&] { return Played() == 5; },
         [&] {
             form->ChooseItems(2); // one item per card from here on
             form->Activated(); // a window of the program closed over the player
             form->Click(ListeningForm::Button::Start);
         });
    form->Activated();
    // The first run goes on with the learner's choice: five sounds, then one for each of the other 20 cards.
    EXPECT_EQ(Played(), 5 + 20);
    EXPECT_EQ(checks, 1);
    // LastItem 0 shows that the choice made inside the run was kept.
    EXPECT_EQ(form->Run().LastItem, 0);
}

TEST_F(ListeningFormTest, EscDuringARunStopsTheSoundAndClosesThePlayer)
{
    // Esc goes to the form itself while the wait of the third sound is pumping.
    Once([&] { return Played() == 3; }, [&] { QTest::keyClick(form.get(), Qt::Key_Escape); });
    form->Activated();
    EXPECT_EQ(Played(), 3);
    EXPECT_FALSE(form->isVisible());
    // The fake output was stopped at least once, so the sound was cut and not left playing.
    EXPECT_GE(fake.waveOut.stops, 1);
    EXPECT_EQ(Lesson().Card, 9);
}

} // namespace
} // namespace vx
