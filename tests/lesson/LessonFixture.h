#pragma once
// A program folder with a cue file and unit files, every platform service faked, and a lesson window to load.
#include "tests/course/CourseFixture.h"

#include "audio/SoundSystem.h"
#include "course/UnitCards.h"
#include "lesson/BottomStrip.h"
#include "lesson/CardArea.h"
#include "lesson/CardLabels.h"
#include "lesson/CardLineRow.h"
#include "lesson/CueImages.h"
#include "lesson/KeyFilter.h"
#include "lesson/LabelClicks.h"
#include "lesson/LessonForm.h"
#include "lesson/ReviewControl.h"
#include "lesson/RoundedShape.h"
#include "lesson/SpeechControl.h"
#include "lesson/StageDisplay.h"
#include "lesson/ToolBarControl.h"
#include "lesson/UnitChooserForm.h"
#include "lesson/VoiceFeedback.h"
#include "platform/fake/FakePlatform.h"
#include "support/FileStore.h"
#include "support/Globals.h"
#include "support/Shutdown.h"
#include "support/StageOptions.h"
#include "support/ZCodec.h"
#include "text/Catalog.h"
#include "text/FixedNames.h"
#include "text/StrKit.h"
#include "widgets/FormKit.h"
#include "widgets/PictureControl.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace vx::test {

// The cue file: bytes that never repeat at a fixed distance (a block read from the wrong place differs),
// long enough for all four blocks unless `length` says otherwise.
inline QByteArray CueFileImage(qsizetype length = 20700)
{
    QByteArray image(length, '\0');
    std::uint32_t x = 12345;
    for (qsizetype i = 0; i < length; ++i) {
        x = x * 1664525u + 1013904223u;
        image[i] = static_cast<char>(x >> 24);
    }
    return image;
}

// One packed unit of the sample cards, made once: every unit file of these tests is a copy of it.
inline const QByteArray& SampleUnitImage()
{
    static const QByteArray image = PackUnitFile(BuildPlainData(SampleCards()).value_or(QByteArray()), 1);
    return image;
}

class LessonFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterFontSubstitutions(); }

    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        SetProgramFolder(folder_.path());
        // 640 x 480 at 96 dpi is the design size: both scale factors are 1.
        fake_.screen.width = 640;
        fake_.screen.height = 480;
        options_ = std::make_unique<StageOptions>();
        for (int flag = 1; flag <= 6; ++flag) // no stage information, no listening offer
            options_->ClearFlag(flag);
        SetEndProgramHandler([this](int code) { endings_.push_back(code); });
        ASSERT_TRUE(QDir().mkpath(QFileInfo(UnitFileName(1)).absolutePath()));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(store_.KindPath(QStringLiteral("b"))).absolutePath()));
        WriteCueFile(CueFileImage());
    }

    void TearDown() override
    {
        form_.reset();
        SetLessonWindow(nullptr);
        SetEndProgramHandler({});
        SetProgramFolder(QString());
    }

    void WriteCueFile(const QByteArray& image)
    {
        QFile f(store_.KindPath(QStringLiteral("b")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(image), image.size());
    }

    void WriteUnit(int n, const QByteArray& image = SampleUnitImage())
    {
        ASSERT_GE(image.size(), UnitFile::kMinFileBytes);
        QFile f(UnitFileName(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(image), image.size());
    }

    // Units of the sample course as the build wrote them into its program folder `built`, in place of the
    // test's own unit files.
    void UseBuiltUnits(const QString& built, std::initializer_list<int> units)
    {
        for (const int n : units) {
            const QString file =
                built + FixedName(Fixed::UnitFilePrefix) + ThreeDigits(n) + FixedName(Fixed::UnitFileExtension);
            ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
            QFile::remove(UnitFileName(n));
            ASSERT_TRUE(QFile::copy(file, UnitFileName(n)));
        }
    }

    // The lesson window's sound (its own: the fixture hands it none).
    SoundSystem& Sound() { return Form().Parts().Sound(); }

    // The run's services as the start hands them to the lesson window.
    RunServices Services() { return RunServices{&store_, options_.get(), &codec_}; }

    LessonForm& Form()
    {
        if (!form_) {
            form_ = std::make_unique<LessonForm>();
            form_->UseServices(Services());
        }
        return *form_;
    }

    // Loads the window; true when the start sequence completed.
    bool Load() { return Form().Load(); }

    QStringList ShownTexts() const
    {
        QStringList texts;
        for (const auto& shown : fake_.messageBox.shown)
            texts << shown.text;
        return texts;
    }

    platform::FakePlatform fake_;
    QTemporaryDir folder_;
    FileStore store_;
    ZCodec codec_;
    std::unique_ptr<StageOptions> options_;
    std::unique_ptr<LessonForm> form_;
    std::vector<int> endings_;
};

} // namespace vx::test
