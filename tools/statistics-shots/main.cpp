// Saves pictures of the statistics window for docs/screenshots:
//   statistics-shots OUTPUT_FOLDER   statistics.png (a generated 60-day history) and statistics-empty.png
// The history comes from a fake clock and a fixed seed, so two runs give the same pictures. Each window is
// shown at the screen's top left and taken from the screen with ImageMagick's import (the window's own
// grab when import is missing). Needs a display; take-statistics-shots.sh beside this file starts one.
#include "dialogs/StatisticsForm.h"
#include "platform/fake/FakePlatform.h"
#include "progress/FakeProgressClock.h"
#include "progress/GeneratedHistory.h"
#include "progress/ProgressStore.h"
#include "widgets/FormKit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using namespace vx;

void Settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool Shoot(ProgressStore& store, const QString& path)
{
    StatisticsForm form(&store);
    form.move(0, 0);
    form.show();
    Settle(800);
    const QString crop = QStringLiteral("%1x%2+0+0").arg(form.width()).arg(form.height());
    const int result =
        QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                     QStringLiteral("-crop"), crop, QStringLiteral("+repage"), path});
    const bool saved = result == 0 || form.grab().save(path);
    std::printf("%s %s (%s)\n", saved ? "wrote" : "could not write", qPrintable(path), qPrintable(crop));
    return saved;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: statistics-shots OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    RegisterFontSubstitutions();
    platform::FakePlatform fakes;
    QTemporaryDir folder;
    // Monday 2 March 2026, 18:00 in Moscow.
    FakeProgressClock clock(QDateTime(QDate(2026, 3, 2), QTime(15, 0), Qt::UTC), 3 * 3600);

    ProgressStore empty({folder.path() + QStringLiteral("/empty.sqlite"), &clock, {}});
    ProgressStore filled({folder.path() + QStringLiteral("/filled.sqlite"), &clock, {}});
    if (!filled.AddHistory(GeneratedHistory::Make(clock.NowUtc(), 60, 6000, 2026)))
        return 1;
    const bool ok = Shoot(filled, out + QStringLiteral("/statistics.png")) &&
                    Shoot(empty, out + QStringLiteral("/statistics-empty.png"));
    return ok ? 0 : 1;
}
