// Pictures of the five stage previews, for the documentation. Runs only when asked:
//   VOXTERA_STAGE_SHOTS=<folder for stage-1.png ... stage-5.png>
//   VOXTERA_SHOTS_PROGRAM=<program folder with the built course>
// under a real display, e.g. DISPLAY=:98 QT_QPA_PLATFORM=xcb lesson_form_test --gtest_filter='StageShots.*'
#include "tests/lesson/LessonFixture.h"

#include <QApplication>
#include <QPixmap>

namespace vx::test {
namespace {

TEST(StageShots, SavesTheFiveStagePreviewsOfUnitOne)
{
    const QString out = qEnvironmentVariable("VOXTERA_STAGE_SHOTS");
    const QString program = qEnvironmentVariable("VOXTERA_SHOTS_PROGRAM");
    if (out.isEmpty() || program.isEmpty())
        GTEST_SKIP() << "set VOXTERA_STAGE_SHOTS and VOXTERA_SHOTS_PROGRAM to take the pictures";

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

    {
        LessonForm form;
        ASSERT_TRUE(form.Load());
        form.show();
        for (int stage = 0; stage < 5; ++stage) {
            CurrentStage = static_cast<std::int16_t>(stage);
            form.ShowStage();
            for (int i = 0; i < 5; ++i)
                QApplication::processEvents();
            EXPECT_TRUE(form.grab().save(QStringLiteral("%1/stage-%2.png").arg(out).arg(stage + 1)));
        }
    }
    TheStageOptions = nullptr;
    TheFileStore = nullptr;
    TheCodec = nullptr;
    SetProgramFolder(QString());
}

} // namespace
} // namespace vx::test
