// Writes answers into a progress file as the lesson does, one transaction each, and says on standard output,
// flushed, which were kept: "kept ID WORD" as each write returns, "trouble N WHERE" when the store reports,
// "done WAITING" at the end. The crash test kills it at random moments; the full-disk test runs it under a
// file-size limit (--file-limit BYTES). With --backups N it then makes N backups of the file, on seven days in
// turn, saying "backup DAY" as each is in place.
#include "progress/ProgressStore.h"
#include "progress/StoreBackups.h"
#include "progress/SystemProgressClock.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fputs("usage: progress_writer DATABASE COUNT TAG [--file-limit BYTES | --backups N]\n", stderr);
        return 2;
    }
    const QString path = args[1];
    const int count = args[2].toInt();
    const QString tag = args[3];
    if (args.size() >= 6 && args[4] == QStringLiteral("--file-limit")) {
        // Past the limit a write fails with EFBIG instead of the signal ending the process: a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        limit.rlim_cur = args[5].toULongLong();
        limit.rlim_max = RLIM_INFINITY;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 3;
    }

    vx::SystemProgressClock clock;
    vx::ProgressStore store({path, &clock, [](vx::StoreTrouble trouble, const QString& where) {
                                 std::printf("trouble %d %s\n", static_cast<int>(trouble), qPrintable(where));
                                 std::fflush(stdout);
                             }});
    for (int i = 0; i < count; ++i) {
        vx::AnswerRecord a;
        a.unit = 1 + i % 10;
        a.card = i % 22;
        a.word = QStringLiteral("%1-%2").arg(tag).arg(i);
        a.stage = vx::StudyStage::Typing;
        a.kind = vx::AnswerKind::Typed;
        a.verdict = i % 3 == 0 ? vx::AnswerVerdict::Wrong : vx::AnswerVerdict::Right;
        a.responseMs = 1000 + i;
        if (const auto id = store.RecordAnswer(a)) {
            std::printf("kept %lld %s\n", static_cast<long long>(*id), qPrintable(a.word));
            std::fflush(stdout);
        }
    }
    if (args.size() >= 6 && args[4] == QStringLiteral("--backups")) {
        const vx::StoreBackups backups(path);
        for (int i = 0; i < args[5].toInt(); ++i) {
            const QDate day = QDate(2026, 1, 1).addDays(i % 7);
            if (backups.Make(day)) {
                std::printf("backup %s\n", qPrintable(day.toString(Qt::ISODate)));
                std::fflush(stdout);
            }
        }
    }
    std::printf("done %d\n", store.Waiting());
    std::fflush(stdout);
    return 0;
}
