// Runs the built program as real processes: the single-instance guard between two copies, a copy killed
// outright, and a start without a display.
#include "text/Catalog.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <QFile>

#include <map>
#include <memory>
#include <vector>

namespace {

class ProgramProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        QDir(home.path()).mkpath(QStringLiteral("run"));
        QFile::setPermissions(home.path() + QStringLiteral("/run"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path() + QStringLiteral("/run"));
        env.insert(QStringLiteral("VOXTERA_TEST_HOOKS"), QStringLiteral("1"));
        env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    }
    void TearDown() override
    {
        for (auto& p : started) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
    }
    QProcess& Start(const QProcessEnvironment& environment)
    {
        started.push_back(std::make_unique<QProcess>());
        QProcess& p = *started.back();
        p.setProcessEnvironment(environment);
        p.setReadChannel(QProcess::StandardError); // what waitForReadyRead waits for
        p.start(QStringLiteral(VOXTERA_EXECUTABLE), {});
        EXPECT_TRUE(p.waitForStarted(5000));
        return p;
    }
    // Waits on the process's output (not on the clock) until `line` has appeared on its stderr.
    bool WaitForLine(QProcess& p, const QString& line, int milliseconds = 15000)
    {
        QByteArray& seen = errors[&p];
        const QDeadlineTimer deadline(milliseconds);
        while (true) {
            seen += p.readAllStandardError();
            if (QString::fromUtf8(seen).contains(line))
                return true;
            if (deadline.hasExpired() || p.state() == QProcess::NotRunning)
                return false;
            p.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
        }
    }
    QString Errors(QProcess& p)
    {
        errors[&p] += p.readAllStandardError();
        return QString::fromUtf8(errors[&p]);
    }
    static QString BoxLine(int style, vx::Message<0> message)
    {
        QString text = message();
        text.replace('\r', ' ').replace('\n', ' ');
        return QStringLiteral("message box %1: %2").arg(style).arg(text);
    }

    QTemporaryDir home;
    QProcessEnvironment env;
    std::vector<std::unique_ptr<QProcess>> started;
    std::map<QProcess*, QByteArray> errors;
};

TEST_F(ProgramProcessTest, ASecondCopyShowsAlreadyRunningAndEndsWhileTheFirstComesForward)
{
    QProcess& first = Start(env);
    ASSERT_TRUE(WaitForLine(first, QStringLiteral("main window shown"))) << Errors(first).toStdString();

    QProcess& second = Start(env);
    ASSERT_TRUE(second.waitForFinished(15000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(second.exitCode(), 0);
    const QString secondErrors = Errors(second);
    EXPECT_TRUE(secondErrors.contains(BoxLine(48, vx::texts::AlreadyRunning))) << secondErrors.toStdString();
    EXPECT_FALSE(secondErrors.contains(QStringLiteral("listening")));

    EXPECT_TRUE(WaitForLine(first, QStringLiteral("activated"))) << Errors(first).toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(ProgramProcessTest, ACopyKilledOutrightDoesNotBlockTheNextStart)
{
    QProcess& first = Start(env);
    ASSERT_TRUE(WaitForLine(first, QStringLiteral("listening"))) << Errors(first).toStdString();
    first.kill(); // SIGKILL: no clean-up runs
    ASSERT_TRUE(first.waitForFinished(5000));

    QProcess& next = Start(env);
    EXPECT_TRUE(WaitForLine(next, QStringLiteral("main window shown"))) << Errors(next).toStdString();
    EXPECT_FALSE(Errors(next).contains(BoxLine(48, vx::texts::AlreadyRunning)));
}

TEST_F(ProgramProcessTest, WithoutADisplayItExplainsAndEndsInsteadOfAborting)
{
    // A display number that no X server holds on this machine (a test run may share it with Xvfb sessions).
    int unused = 93;
    while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(unused)) ||
           QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(unused)))
        ++unused;
    for (const QString& display : {QString(), QStringLiteral(":%1").arg(unused)}) {
        QProcessEnvironment bare = env;
        bare.remove(QStringLiteral("QT_QPA_PLATFORM"));
        if (!display.isEmpty())
            bare.insert(QStringLiteral("DISPLAY"), display); // no X server there
        QProcess& p = Start(bare);
        ASSERT_TRUE(p.waitForFinished(15000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << display.toStdString();
        EXPECT_EQ(p.exitCode(), 2) << display.toStdString();
        EXPECT_TRUE(Errors(p).contains(QStringLiteral("needs a display"))) << Errors(p).toStdString();
    }
}

} // namespace
