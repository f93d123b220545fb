// Runs the built program as real processes: the single-instance guard between two copies, a copy killed
// outright, and a start without a display.
#include "text/Catalog.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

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

// A runtime folder that cannot hold the lock (its place taken, as in one that cannot be written): both copies
// meet at the lock in /tmp, so the second is still refused and nobody runs without the lock.
TEST_F(ProgramProcessTest, WhereTheRuntimeFolderCannotHoldTheLockTheSecondCopyIsStillRefused)
{
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("run/voxtera-tr_t_5_mma.lock")));
    QProcess& first = Start(env);
    ASSERT_TRUE(WaitForLine(first, QStringLiteral("main window shown"))) << Errors(first).toStdString();
    QProcess& second = Start(env);
    ASSERT_TRUE(second.waitForFinished(15000));
    EXPECT_NE(second.exitCode(), 0);
    EXPECT_TRUE(Errors(second).contains(BoxLine(48, vx::texts::AlreadyRunning))) << Errors(second).toStdString();
    EXPECT_FALSE(Errors(first).contains(QStringLiteral("running without it"))) << Errors(first).toStdString();
    EXPECT_FALSE(Errors(second).contains(QStringLiteral("running without it")));
}

// A history file whose header says a negative version (one flipped bit): the program starts all the same, moves
// the file aside and says so once.
TEST_F(ProgramProcessTest, AHistoryFileWithANegativeVersionDoesNotStopTheStart)
{
    const QString folder = home.path() + QStringLiteral("/data/voxtera");
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("hostile"));
        db.setDatabaseName(folder + QStringLiteral("/progress.sqlite"));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE answers (id INTEGER PRIMARY KEY)")));
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA user_version = -1")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("hostile"));
    QProcessEnvironment hostile = env;
    hostile.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
    QProcess& p = Start(hostile);
    ASSERT_TRUE(WaitForLine(p, QStringLiteral("main window shown"))) << Errors(p).toStdString();
    const QString damaged = vx::texts::ProgressDamaged(QString()).section('\r', 0, 0).section('\n', 0, 0);
    ASSERT_TRUE(WaitForLine(p, damaged)) << Errors(p).toStdString();
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("progress-damaged-*.sqlite")}).size(), 1);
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
