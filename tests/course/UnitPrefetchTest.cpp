#include "CourseFixture.h"

#include "course/UnitPrefetch.h"

#include <QDateTime>

namespace vx::test {
namespace {

// Cards that differ from SampleCards in their words only, so that their file has the same size.
UnitCards OtherCards()
{
    UnitCards cards = SampleCards();
    for (WordCard& c : cards)
        c.Word.replace(QStringLiteral("word"), QStringLiteral("wort"));
    return cards;
}

class UnitPrefetchTest : public CourseFolder {
protected:
    void SetUp() override
    {
        CourseFolder::SetUp();
        sample_ = Pack(PlainOf(SampleCards()));
        other_ = Pack(PlainOf(OtherCards()));
        ASSERT_EQ(sample_.size(), other_.size());
    }
    void TearDown() override
    {
        prefetch_.Wait(); // no read outlives its test's files
        CourseFolder::TearDown();
    }
    void WriteUnitDated(int n, const QByteArray& image, const QDateTime& modified)
    {
        WriteUnit(n, image);
        QFile file(UnitFileName(n));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    static QString WordOfFirstCard() { return Loaded()[0].Word; }

    UnitPrefetch prefetch_;
    QByteArray sample_;
    QByteArray other_;
    const QDateTime earlier_ = QDateTime::currentDateTime().addSecs(-60);
};

TEST_F(UnitPrefetchTest, AnUnchangedFileIsTakenFromThePrefetch)
{
    WriteUnitDated(3, sample_, earlier_);
    prefetch_.Start(3, UnitFileName(3));
    prefetch_.Wait();
    // Same size and time: to the loader the same file, so what the prefetch read comes back.
    WriteUnitDated(3, other_, earlier_);

    ASSERT_EQ(LoadIntoMemory(3, &prefetch_), UnitLoaded);
    EXPECT_EQ(WordOfFirstCard(), QStringLiteral("word 1"));
    EXPECT_EQ(Loaded()[21], SampleCards()[21]);
}

TEST_F(UnitPrefetchTest, TheLoaderReadsTheFileItselfWhenThePrefetchDoesNotFit)
{
    // Another unit prefetched: unit 4 holds the other cards, unit 3 is loaded.
    WriteUnitDated(3, sample_, earlier_);
    WriteUnitDated(4, other_, earlier_);
    prefetch_.Start(4, UnitFileName(4));
    ASSERT_EQ(LoadIntoMemory(3, &prefetch_), UnitLoaded);
    EXPECT_EQ(WordOfFirstCard(), QStringLiteral("word 1"));

    // The file written again after the prefetch read it.
    prefetch_.Start(3, UnitFileName(3));
    prefetch_.Wait();
    WriteUnit(3, other_);
    ASSERT_EQ(LoadIntoMemory(3, &prefetch_), UnitLoaded);
    EXPECT_EQ(WordOfFirstCard(), QStringLiteral("wort 1"));
    EXPECT_EQ(fatalExits_, 0);
}

TEST_F(UnitPrefetchTest, FailuresAreReportedByTheOrdinaryLoad)
{
    // A stream that does not inflate: the prefetch fails quietly and the load gives its usual 50.
    QByteArray damaged = sample_;
    damaged.replace(100, 64, QByteArray(64, '\x5a'));
    WriteUnit(5, damaged);
    prefetch_.Start(5, UnitFileName(5));
    EXPECT_EQ(LoadIntoMemory(5, &prefetch_), UnitNotInflated);
    EXPECT_EQ(fatalExits_, 0);

    // A codec that is not zlib (here one with no routine) is never bypassed: its fault is reported as ever.
    WriteUnit(6, sample_);
    prefetch_.Start(6, UnitFileName(6));
    ExpectInflateBindingFault(6, &prefetch_);
}

} // namespace
} // namespace vx::test
