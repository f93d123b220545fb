// Any file at all where the learner's history should be: the store must open (using it, moving it aside as
// damaged, or starting a file beside it), take an answer, and read its statistics, schedule and history back.
#include "FuzzCheck.h"

#include "progress/FakeProgressClock.h"
#include "progress/ProgressStore.h"
#include "progress/StoreFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

namespace {

QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_progress_store";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);

    const QString folder = Folder().path() + QStringLiteral("/data");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/progress.sqlite");
    {
        QFile file(path);
        VX_FUZZ_CHECK(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    vx::FakeProgressClock clock;
    int told = 0;
    {
        vx::ProgressStore store(
            vx::ProgressStore::Options{path, &clock, [&told](vx::StoreTrouble, const QString&) { ++told; }});
        VX_FUZZ_CHECK(store.Ready());
        VX_FUZZ_CHECK(told <= 1);
        vx::AnswerRecord answer;
        answer.unit = 1;
        answer.word = QStringLiteral("fuzz");
        answer.kind = vx::AnswerKind::Typed;
        answer.stage = vx::StudyStage::Typing;
        answer.verdict = vx::AnswerVerdict::Wrong;
        VX_FUZZ_CHECK(store.RecordAnswer(answer).has_value());
        // The answer is the newest row of the file in use (a file found damaged by the write was moved aside and
        // the answer went into a new one). Damage deep in a file that opened may hide rows from a read (it is
        // marked for a full check at the next opening); a file that reads whole must show it.
        const std::vector<vx::AnswerRecord> answers = store.Answers();
        VX_FUZZ_CHECK((!answers.empty() && answers.back().word == answer.word) || !vx::StoreFile::Whole(store.Path()));
        store.Statistics();
        store.Schedule();
        store.Completions();
        store.SpeakingBands();
    }
    return 0;
}
