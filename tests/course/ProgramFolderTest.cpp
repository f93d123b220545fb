// The program folder that the build assembles: the course's units and the cue file, loaded as the
// program loads them, where the build's own executable looks for them.
#include "WaveInfo.h"

#include "course/UnitCards.h"
#include "course/UnitLoader.h"
#include "lesson/SharedUnits.h"
#include "platform/Platform.h"
#include "platform/fake/FakeFileSearch.h"
#include "support/DataFolder.h"
#include "support/FileStore.h"
#include "support/Globals.h"
#include "support/ZCodec.h"

#include <QFileInfo>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

namespace vx {
namespace {

// The build passes the units it packed as one comma-separated definition of three-digit names.
// SkipEmptyParts turns an empty definition into an empty list, not a list holding one empty name.
const QStringList kBuilt = QString(VOXTERA_BUILT_UNITS).split(',', Qt::SkipEmptyParts);
const QStringList kSkipped = QString(VOXTERA_SKIPPED_UNITS).split(',', Qt::SkipEmptyParts);

// Each instance checks one unit number. SetUp points the program folder at the build's assembled
// folder and then installs services with the fake file search. TearDown undoes the two in reverse
// order, so neither leaks into later tests.
class ProgramFolder : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        SetProgramFolder(VOXTERA_PROGRAM_FOLDER);
        services_.fileSearch = &search_;
        scoped_ = std::make_unique<platform::ScopedServices>(services_);
    }
    void TearDown() override
    {
        scoped_.reset();
        SetProgramFolder(QString());
    }

    platform::Services services_;
    platform::FakeFileSearch search_;
    std::unique_ptr<platform::ScopedServices> scoped_;
    FileStore store_;
    ZCodec codec_;
};

TEST_P(ProgramFolder, HoldsTheUnitAndItLoads)
{
    const int unit = GetParam();
    // Unit 7 becomes "007", the form both lists use.
    const QString name = QString::number(unit).rightJustified(3, '0');
    // This check comes before the presence assertion, so a unit the build left out on purpose is
    // skipped rather than failed.
    if (kSkipped.contains(name))
        GTEST_SKIP() << "unit " << name.toStdString() << " has sounds missing in this checkout; the build skipped it";
    ASSERT_TRUE(kBuilt.contains(name)) << "content/course/units/" << name.toStdString() << ".tsv is missing";
    const QFileInfo file(SharedUnits(RunServices{&store_, nullptr, &codec_}).FileName(unit));
    ASSERT_TRUE(file.isFile()) << file.filePath().toStdString();
    // This is the same 200,000-byte floor below which the loader refuses a unit file.
    EXPECT_GE(file.size(), 200'000);
    const UnitLoad load = SharedUnits(RunServices{&store_, nullptr, &codec_}).Load(unit);
    ASSERT_EQ(load.result, UnitLoaded);
    for (const WordCard& card : *load.cards) {
        EXPECT_FALSE(card.Word.trimmed().isEmpty());
        EXPECT_FALSE(card.Translation.trimmed().isEmpty());
        for (const QByteArray* sound : {&card.WordSound, &card.PhraseSound, &card.Phrase2Sound})
            EXPECT_TRUE(WaveInfo::Parse(*sound, nullptr).has_value()) << card.Word.toStdString();
    }
}

// Range is half-open, so this runs units 1 through 10.
INSTANTIATE_TEST_SUITE_P(SampleCourse, ProgramFolder, ::testing::Range(1, 11));

TEST(ProgramFolderFiles, AreWhereTheBuildsExecutableLooksForThem)
{
    // Checks that the path the program derives from its executable's folder is the very folder
    // this suite reads.
    EXPECT_EQ(DataFolderOf(VOXTERA_EXECUTABLE_FOLDER, VOXTERA_DATA_RELATIVE), QString(VOXTERA_PROGRAM_FOLDER));
}

TEST(ProgramFolderFiles, EveryBuiltUnitExistsAndTheCueFileIsThere)
{
    SetProgramFolder(VOXTERA_PROGRAM_FOLDER);
    for (const QString& name : kBuilt)
        EXPECT_TRUE(QFileInfo(SharedUnits(RunServices{}).FileName(name.toInt())).isFile()) << name.toStdString();
    EXPECT_EQ(QFileInfo(VOXTERA_CUE_FILE).size(), 20'663);
    // This still runs when an expectation above fails, because EXPECT does not return.
    SetProgramFolder(QString());
}

} // namespace
} // namespace vx
