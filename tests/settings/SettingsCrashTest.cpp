#include "SettingsTestSupport.h"

#include <QDir>

#include <csignal>
#include <ctime>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace vx {
namespace {

using platform::DesktopSettings;

// Value number n: its number, then bytes of every kind in a length that changes with n, then the number
// again, so that any mix of two writes or any cut is seen.
QByteArray Pattern(long long n)
{
    const QByteArray number = QByteArray::number(n);
    QByteArray bytes = number + ':';
    const int length = static_cast<int>((n * 7919) % 60000);
    bytes.reserve(length + 40);
    for (int i = 0; i < length; ++i)
        bytes += static_cast<char>((n + i) & 0xFF);
    return bytes + '|' + number;
}

std::optional<long long> NumberOf(const QByteArray& value)
{
    bool ok = false;
    const long long n = value.left(value.indexOf(':')).toLongLong(&ok);
    if (!ok || Pattern(n) != value)
        return std::nullopt;
    return n;
}

class KilledWriter : public SettingsHome { };

// A child writes value after value as fast as it can and is killed at random moments: every time, the file
// must parse and hold the untouched value and one whole value of the series, never older than before.
TEST_F(KilledWriter, LeavesTheOldOrTheNewFileNeverADamagedOne)
{
    const QByteArray constant = Pattern(424242);
    PutOnDisk("c", constant);
    const QString key = SettingsKeyPath();
    const QString path = FilePath();

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    // An atomic write takes some 20 ms here (two syncs): the kills spread over the next few writes.
    std::uniform_int_distribution<long> delayMicroseconds(0, 40000);

    constexpr int kRounds = 60;
    long long last = 0;
    int killedMidWrite = 0;
    for (int round = 0; round < kRounds; ++round) {
        int written[2];
        ASSERT_EQ(::pipe(written), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(written[0]);
            DesktopSettings writer(path);
            long long n = 0;
            if (const auto v = writer.Read(key, "v"); v && NumberOf(*v))
                n = *NumberOf(*v);
            for (;;) {
                writer.Write(key, "v", Pattern(++n), false);
                const char done = 1;
                if (::write(written[1], &done, 1) != 1)
                    ::_exit(1);
            }
        }
        ::close(written[1]);
        // A failed assertion must not leave a writer running.
        struct Reaper {
            pid_t pid;
            ~Reaper()
            {
                if (pid > 0) {
                    ::kill(pid, SIGKILL);
                    ::waitpid(pid, nullptr, 0);
                }
            }
        } reaper{child};
        // The first write of the round is whole; the kill lands somewhere in the ones after it. Real time on
        // purpose: the kill must hit unforeseen points of real writes.
        char done = 0;
        ASSERT_EQ(::read(written[0], &done, 1), 1);
        const long wait = delayMicroseconds(random);
        timespec pause{wait / 1000000, (wait % 1000000) * 1000};
        ::nanosleep(&pause, nullptr);
        ::kill(child, SIGKILL);
        ::close(written[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        reaper.pid = 0;
        ASSERT_TRUE(WIFSIGNALED(status));

        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "round " << round;
        const auto values = DesktopSettings::Parse(file.readAll());
        ASSERT_TRUE(values.has_value()) << "damaged after round " << round;
        const auto& keyValues = values->value(key.toUtf8());
        ASSERT_EQ(keyValues.value("c"), constant) << "round " << round;
        const auto n = NumberOf(keyValues.value("v"));
        ASSERT_TRUE(n.has_value()) << "mixed or missing value after round " << round;
        ASSERT_GT(*n, last) << "a finished write was lost";
        last = *n;
        // A temporary file left behind: this kill hit a write in progress.
        killedMidWrite += QDir(Folder()).entryList(QDir::Files | QDir::Hidden).size() > 1;
    }
    RecordProperty("values_written", static_cast<int>(last));
    RecordProperty("killed_mid_write", killedMidWrite);
    EXPECT_GT(killedMidWrite, 0) << "no kill landed inside a write: the test showed nothing";

    // Temporary files of killed writers are cleared by the next run.
    platform::DesktopSettings nextRun(path);
    EXPECT_EQ(nextRun.Read(key, "c"), constant);
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"settings.ini"});
}

} // namespace
} // namespace vx
