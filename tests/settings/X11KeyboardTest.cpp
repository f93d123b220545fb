/*
 * Tests X11Keyboard on its own with no display, and against a private Xvfb server whose groups
 * setxkbmap sets, driving SwitchLayout through a FakePlatform. PausingOnFakeClock passes calls on
 * to the real keyboard, but turns each Pause into an advance of the fake clock and counts
 * activations and pauses. A second connection to the server reads its locked group, so each switch
 * is checked as another client sees it.
 */
#include "platform/desktop/X11Keyboard.h"
#include "platform/fake/FakePlatform.h"
#include "support/SystemKit.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace vx::platform {
namespace {

// Lets SwitchLayout run on the fake clock over the real keyboard: a pause moves the clock, so a layout
// that never switches shows as pauses instead of a real second of waiting.
class PausingOnFakeClock : public KeyboardLayouts {
public:
    // Holds references only: the real keyboard and the clock must outlive this wrapper.
    PausingOnFakeClock(KeyboardLayouts& real, FakeTickClock& clock) : real_(real), clock_(clock) { }
    std::uint32_t Current() override { return real_.Current(); }
    std::uint32_t Activate(std::uint32_t layout) override
    {
        ++activations;
        return real_.Activate(layout);
    }
    bool CanActivate(std::uint32_t layout) override { return real_.CanActivate(layout); }
    void Pause(std::uint32_t milliseconds) override
    {
        ++pauses;
        clock_.Advance(milliseconds);
    }
    int activations = 0;
    int pauses = 0;

private:
    KeyboardLayouts& real_;
    FakeTickClock& clock_;
};

TEST(X11KeyboardWithoutDisplay, ReportsTheAskedForLayoutAtOnce)
{
    // Without a display no layout can be activated. Current starts as English, and Activate
    // returns 0, after which Current reports the layout asked for.
    X11Keyboard keyboard(nullptr);
    EXPECT_FALSE(keyboard.CanActivate(kRussianLayout));
    EXPECT_FALSE(keyboard.CanActivate(kEnglishLayout));
    EXPECT_EQ(keyboard.Current(), kEnglishLayout);
    EXPECT_EQ(keyboard.Activate(kRussianLayout), 0u);
    EXPECT_EQ(keyboard.Current(), kRussianLayout);
    // Reported as current, yet still not switchable.
    EXPECT_FALSE(keyboard.CanActivate(kRussianLayout));

    // The tests' Qt runs offscreen: the application's keyboard has no display either.
    FakePlatform fake;
    X11Keyboard fromQt;
    PausingOnFakeClock counted(fromQt, fake.clock);
    fake.services.keyboard = &counted;
    fake.Install();
    // SwitchLayout finds each layout current right after activating it, so it never pauses, and
    // the last call leaves English current.
    EXPECT_FALSE(LayoutSwitchWorks(kRussianLayout));
    SwitchLayout(kRussianLayout);
    SwitchLayout(kEnglishLayout);
    EXPECT_EQ(counted.pauses, 0);
    EXPECT_EQ(fromQt.Current(), kEnglishLayout);
}

// An Xvfb of the test's own, on a display number the server picks and reports when it is ready.
class XvfbKeyboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString xvfb = QStandardPaths::findExecutable("Xvfb");
        setxkbmap_ = QStandardPaths::findExecutable("setxkbmap");
        if (xvfb.isEmpty() || setxkbmap_.isEmpty())
            GTEST_SKIP() << "Xvfb or setxkbmap is not installed";

        // Once it accepts clients, Xvfb writes its display number and a newline to the descriptor
        // passed with -displayfd.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server_.start(xvfb, {"-displayfd", QString::number(ready[1]), "-screen", "0", "640x480x24", "-nolisten", "tcp",
                             "-noreset"});
        ::close(ready[1]);
        // The parent's write end is closed after start, so if the server dies the read sees end of
        // file and the loop stops instead of waiting.
        const bool started = server_.waitForStarted(10000);
        QByteArray number;
        pollfd wait{ready[0], POLLIN, 0};
        // Reads one byte at a time, giving up after 20 s without data.
        while (started && !number.endsWith('\n') && ::poll(&wait, 1, 20000) == 1) {
            char c = 0;
            if (::read(ready[0], &c, 1) != 1)
                break;
            number += c;
        }
        ::close(ready[0]);
        ASSERT_TRUE(number.endsWith('\n')) << "Xvfb did not report a display";
        display_ = ":" + QString::fromLatin1(number.trimmed());

        // Two connections: mine_ is the one under test, and observer_ only reads the server's
        // state.
        mine_ = XOpenDisplay(display_.toLatin1().constData());
        observer_ = XOpenDisplay(display_.toLatin1().constData());
        ASSERT_TRUE(mine_ && observer_);
    }
    void TearDown() override
    {
        if (mine_)
            XCloseDisplay(mine_);
        if (observer_)
            XCloseDisplay(observer_);
        // The displays are closed before the server stops. A server that has not exited 5 s after
        // terminate is killed.
        if (server_.state() != QProcess::NotRunning) {
            server_.terminate();
            if (!server_.waitForFinished(5000)) {
                server_.kill();
                server_.waitForFinished(5000);
            }
        }
    }
    void SetLayouts(const QString& layouts)
    {
        QProcess run;
        // setxkbmap replaces the groups with the comma-separated layouts in order, so group 0 is
        // the first.
        run.start(setxkbmap_, {"-display", display_, "-layout", layouts});
        ASSERT_TRUE(run.waitForFinished(20000));
        ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    }
    // The locked group as the server tells another client.
    int ServerGroup()
    {
        XkbStateRec state{};
        XkbGetState(observer_, XkbUseCoreKbd, &state);
        return state.locked_group;
    }

    FakePlatform fake;
    Display* mine_ = nullptr;

private:
    QProcess server_;
    QString setxkbmap_;
    QString display_;
    Display* observer_ = nullptr;
};

TEST_F(XvfbKeyboard, SwitchesToRussianAndBackAsTheServerReadsIt)
{
    // With "us,ru", Russian is group 1. Each switch returns the layout active before it, and the
    // server reports the new group at once. The third call finds English active, so only two
    // activations and no pause occur.
    SetLayouts("us,ru");
    X11Keyboard keyboard(mine_);
    ASSERT_EQ(keyboard.GroupLayouts(), (QStringList{"us", "ru"}));
    PausingOnFakeClock counted(keyboard, fake.clock);
    fake.services.keyboard = &counted;
    fake.Install();

    EXPECT_EQ(SwitchLayout(kRussianLayout), kEnglishLayout);
    EXPECT_EQ(ServerGroup(), 1);
    EXPECT_EQ(keyboard.Current(), kRussianLayout);

    EXPECT_EQ(SwitchLayout(kEnglishLayout), kRussianLayout);
    EXPECT_EQ(ServerGroup(), 0);

    EXPECT_EQ(SwitchLayout(kEnglishLayout), 0u); // already active
    EXPECT_EQ(counted.activations, 2);
    EXPECT_EQ(counted.pauses, 0);
}

TEST_F(XvfbKeyboard, FindsTheLayoutInAnyGroup)
{
    // The layout is found at any position in the group list: English is the third group of
    // "ru,de,us", index 2.
    SetLayouts("ru,de,us");
    X11Keyboard keyboard(mine_);
    fake.services.keyboard = &keyboard;
    fake.Install();

    SwitchLayout(kEnglishLayout);
    EXPECT_EQ(ServerGroup(), 2);
    SwitchLayout(kRussianLayout);
    EXPECT_EQ(ServerGroup(), 0);
}

TEST_F(XvfbKeyboard, LayoutThatIsNotConfiguredIsReportedActiveAtOnce)
{
    // With only "us", Russian cannot switch. Yet SwitchLayout returns without pausing, and the
    // server stays on group 0.
    SetLayouts("us");
    X11Keyboard keyboard(mine_);
    PausingOnFakeClock counted(keyboard, fake.clock);
    fake.services.keyboard = &counted;
    fake.Install();

    SwitchLayout(kRussianLayout);
    EXPECT_EQ(counted.pauses, 0);
    EXPECT_EQ(ServerGroup(), 0);
    // A layout that is configured switches as before.
    SwitchLayout(kEnglishLayout);
    EXPECT_EQ(keyboard.Current(), kEnglishLayout);
    EXPECT_EQ(counted.pauses, 0);
}

// Layouts to set with setxkbmap, and whether each of our two layouts should be activatable among
// them.
struct Configured {
    const char* layouts;
    bool russian;
    bool english;
};

class XvfbKeyboardConfigured : public XvfbKeyboard, public ::testing::WithParamInterface<Configured> { };

TEST_P(XvfbKeyboardConfigured, CanActivateOnlyTheLayoutsAmongTheGroups)
{
    SetLayouts(GetParam().layouts);
    X11Keyboard keyboard(mine_);
    fake.services.keyboard = &keyboard;
    fake.Install();

    EXPECT_EQ(keyboard.CanActivate(kRussianLayout), GetParam().russian);
    EXPECT_EQ(keyboard.CanActivate(kEnglishLayout), GetParam().english);
    EXPECT_EQ(LayoutSwitchWorks(kRussianLayout), GetParam().russian);
    EXPECT_FALSE(keyboard.CanActivate(0x04070407)); // German: no name of ours, though "de" may be a group
    // Asking switches nothing.
    EXPECT_EQ(ServerGroup(), 0);
}

// A layout counts when its name is among the groups in any position, as "de,ru" shows for Russian.
INSTANTIATE_TEST_SUITE_P(Groups, XvfbKeyboardConfigured,
                         ::testing::Values(Configured{"us", false, true}, Configured{"us,ru", true, true},
                                           Configured{"ru", true, false}, Configured{"de,ru", true, false},
                                           Configured{"us,de", false, true}));

// A failed switch leaves the layout reported as current; CanActivate still tells the truth afterwards.
TEST_F(XvfbKeyboard, CanActivateIsNotFooledByALayoutOnlyReportedAsCurrent)
{
    SetLayouts("us");
    X11Keyboard keyboard(mine_);
    // Activating a layout that is not configured marks it current even though the server never
    // switched.
    keyboard.Activate(kRussianLayout);
    EXPECT_EQ(keyboard.Current(), kRussianLayout);
    EXPECT_FALSE(keyboard.CanActivate(kRussianLayout));

    // The same object sees groups set after it was built, so CanActivate reads the groups when
    // asked.
    SetLayouts("us,ru");
    EXPECT_TRUE(keyboard.CanActivate(kRussianLayout));
}

} // namespace
} // namespace vx::platform
