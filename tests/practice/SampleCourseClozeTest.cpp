// Every phrase of the sample course, as the built program folder holds it, makes a gap exercise that hides a
// real word. Skipped when the course has not been built into this build's program folder.
#include "practice/ClozeBuilder.h"
#include "text/CatalogCodes.h"

#include "course/CardKind.h"
#include "course/CardText.h"
#include "course/UnitFile.h"
#include "course/UnitLoader.h"
#include "lesson/SharedUnits.h"
#include "platform/Platform.h"
#include "platform/fake/FakeFileSearch.h"
#include "support/FileStore.h"
#include "support/Globals.h"
#include "support/ZCodec.h"
#include "text/TextCatalog.h"

#include <QFileInfo>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

namespace vx {
namespace {

const QStringList kBuilt = QString(VOXTERA_BUILT_UNITS).split(',', Qt::SkipEmptyParts);

class SampleCourseCloze : public ::testing::Test {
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

TEST_F(SampleCourseCloze, EveryPhraseHidesARealWordWithTheCaretInsideTheLine)
{
    const LetterSet letters(TextCatalog::Text(static_cast<int>(Msg::LetterSet)));
    const ClozeBuilder builder(letters);
    int checked = 0;
    for (const QString& name : kBuilt) {
        const int unit = name.toInt();
        if (!QFileInfo(SharedUnits(RunServices{&store_, nullptr, &codec_}).FileName(unit)).isFile())
            continue;
        const UnitLoad load = SharedUnits(RunServices{&store_, nullptr, &codec_}).Load(unit);
        ASSERT_EQ(load.result, UnitLoaded) << name.toStdString();
        for (int card = 0; card < UnitFile::kCards; ++card) {
            for (int alternative = 0; alternative < 3; ++alternative) {
                const auto Text = [&](CardKind kind) {
                    return CardText((*load.cards)[static_cast<std::size_t>(card)], kind, alternative);
                };
                const QString phrase = Text(CardKind::PhraseTranslation);
                // With the card's gap target, and with the word the builder chooses itself.
                for (const QString& target : {Text(CardKind::GapTarget), QString()}) {
                    const Cloze c = builder.Build(phrase, Text(CardKind::Translation), target);
                    const std::string where = QStringLiteral("unit %1 card %2 alternative %3 target \"%4\": %5")
                                                  .arg(name)
                                                  .arg(card + 1)
                                                  .arg(alternative)
                                                  .arg(target, c.Line)
                                                  .toStdString();
                    ASSERT_TRUE(c.HasGap) << where;
                    ASSERT_GE(c.CaretPos, 2) << where;
                    ASSERT_LE(c.CaretPos, c.Line.size()) << where;
                    // The line with nothing hidden, aligned with the gap line.
                    QString whole = ClozeBuilder::PaddedPhrase(phrase);
                    if (!target.isEmpty())
                        whole = u' ' + whole + u' ';
                    ASSERT_EQ(whole.size(), c.Line.size()) << where;
                    ASSERT_EQ(c.Letter.size(), 1) << where;
                    EXPECT_EQ(whole[c.CaretPos - 1], c.Letter.front()) << where;
                    // A chosen word keeps its plain characters (Latin letters) visible; a target is hidden whole.
                    const bool stays = target.isEmpty() && LetterSet::IsPlainChar(c.Letter.front());
                    EXPECT_EQ(c.Line[c.CaretPos - 1], stays ? c.Letter.front() : QChar(u'.')) << where;
                    EXPECT_TRUE(letters.IsLetter(c.Letter.front())) << where;
                    // The letter before the hidden last one belongs to the same word.
                    EXPECT_TRUE(letters.IsLetter(whole[c.CaretPos - 2])) << where;
                }
            }
            ++checked;
        }
    }
    if (checked == 0)
        GTEST_SKIP() << "no unit of the sample course in " VOXTERA_PROGRAM_FOLDER "; build voxtera_content first";
}

} // namespace
} // namespace vx
