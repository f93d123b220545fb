// Saves the five stage previews of unit 1 as stage-1.png .. stage-5.png:
//   stage-shots PROGRAM_FOLDER OUTPUT_FOLDER
// PROGRAM_FOLDER holds the built course. Needs a display; take-stage-shots.sh beside this file starts one.
// Every service but the files is faked and the card choice is fixed, so the pictures depend only on the
// program and the course.
#include "lesson/LessonForm.h"
#include "platform/fake/FakePlatform.h"
#include "support/FileStore.h"
#include "support/Globals.h"
#include "support/StageOptions.h"
#include "support/ZCodec.h"
#include "widgets/FormKit.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QRandomGenerator>

#include <cstdint>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 3) {
        std::fputs("usage: stage-shots PROGRAM_FOLDER OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    const QString program = QDir(arguments[1]).absolutePath();
    const QString out = arguments[2];
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "stage-shots: cannot make %s\n", qPrintable(out));
        return 1;
    }

    using namespace vx;
    RegisterFontSubstitutions();
    platform::FakePlatform fake;
    fake.screen.width = 1280;
    fake.screen.height = 1024;
    SetProgramFolder(program);
    FileStore store;
    ZCodec codec;
    TheFileStore = &store;
    TheCodec = &codec;
    StageOptions options;
    for (int flag = 1; flag <= 5; ++flag)
        options.ClearFlag(flag);
    TheStageOptions = &options;
    CurrentUnit = 1;
    CurrentStage = 0;

    int failures = 0;
    {
        LessonForm form;
        // A fixed card choice: two runs give the same pictures, so a change shows as a difference.
        form.CardRandom = [random = QRandomGenerator(1)]() mutable { return random.generateDouble(); };
        if (!form.Load()) {
            std::fprintf(stderr, "stage-shots: the lesson window did not load from %s\n", qPrintable(program));
            return 1;
        }
        form.show();
        for (int stage = 0; stage < 5; ++stage) {
            CurrentStage = static_cast<std::int16_t>(stage);
            form.ShowStage();
            for (int i = 0; i < 5; ++i)
                QApplication::processEvents();
            const QString file = QStringLiteral("%1/stage-%2.png").arg(out).arg(stage + 1);
            if (form.grab().save(file)) {
                std::printf("%s\n", qPrintable(file));
            } else {
                std::fprintf(stderr, "stage-shots: cannot write %s\n", qPrintable(file));
                ++failures;
            }
        }
    }
    TheStageOptions = nullptr;
    TheFileStore = nullptr;
    TheCodec = nullptr;
    SetProgramFolder(QString());
    return failures == 0 ? 0 : 1;
}
