#include "dialogs/StatisticsForm.h"
#include "dialogs/DialogLook.h"
#include "platform/fake/FakePlatform.h"
#include "progress/CsvExport.h"
#include "progress/FakeProgressClock.h"
#include "progress/GeneratedHistory.h"
#include "progress/ProgressStore.h"
#include "text/Catalog.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vx {
namespace {

class StatisticsFormTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }
    std::unique_ptr<ProgressStore> Store(const QString& name = QStringLiteral("progress.sqlite"))
    {
        return std::make_unique<ProgressStore>(ProgressStore::Options{folder_.path() + '/' + name, &clock_, {}});
    }

    platform::FakePlatform fake_;
    QTemporaryDir folder_;
    FakeProgressClock clock_{QDateTime(QDate(2026, 3, 2), QTime(15, 0), Qt::UTC), 3 * 3600};
};

TEST_F(StatisticsFormTest, EmptyOrMissingHistoryShowsAFriendlyWordAndNoExport)
{
    auto empty = Store();
    for (ProgressStore* store : {empty.get(), static_cast<ProgressStore*>(nullptr)}) {
        StatisticsForm form(store);
        EXPECT_TRUE(form.ShowsEmptyState());
        EXPECT_FALSE(form.ExportButton->isEnabled());
        EXPECT_EQ(form.PerDayChart, nullptr) << "no empty axes";
        QStringList texts;
        for (const QLabel* label : form.findChildren<QLabel*>())
            texts << label->text();
        const Message<0> expected = store ? texts::StatsEmpty : texts::StatsUnavailable;
        EXPECT_TRUE(texts.contains(LabelText(expected)));
    }
}

TEST_F(StatisticsFormTest, FilledHistoryShowsItsDaysWordsAndRussianNumbers)
{
    auto store = Store();
    ASSERT_TRUE(store->AddHistory(GeneratedHistory::Make(clock_.NowUtc(), 60, 6000, 5)));
    const ProgressStatistics s = store->Statistics();
    StatisticsForm form(store.get());
    ASSERT_FALSE(form.ShowsEmptyState());
    EXPECT_TRUE(form.ExportButton->isEnabled());

    // The summary groups thousands and uses the decimal comma: "6 0xx" and "7x,x".
    const QLocale ru(QLocale::Russian, QLocale::Russia);
    EXPECT_TRUE(form.Summary->text().contains(ru.toString(s.totalAnswers))) << form.Summary->text().toStdString();
    EXPECT_TRUE(ru.toString(s.totalAnswers).contains(QChar(0x00A0)));
    EXPECT_TRUE(form.Summary->text().contains(QLatin1Char(',')));

    // Thirty days stacked, right first; each day's bars sum to its answers.
    ASSERT_EQ(form.PerDayChart->series().size(), 1);
    auto* stacked = qobject_cast<QStackedBarSeries*>(form.PerDayChart->series().first());
    ASSERT_NE(stacked, nullptr);
    ASSERT_EQ(stacked->count(), 3);
    EXPECT_EQ(stacked->barSets()[0]->label(), texts::StatsRight());
    EXPECT_EQ(stacked->barSets()[2]->label(), texts::StatsWrong());
    ASSERT_EQ(stacked->barSets()[0]->count(), 30);
    for (int day = 0; day < 30; ++day) {
        const DayProgress& d = s.days[static_cast<std::size_t>(day)];
        EXPECT_EQ(stacked->barSets()[0]->at(day), d.right);
        EXPECT_EQ(stacked->barSets()[1]->at(day), d.late);
        EXPECT_EQ(stacked->barSets()[2]->at(day), d.wrong);
    }

    // Fifteen words, the most missed first, with their last answer's day and verdict.
    ASSERT_EQ(form.HardestTable->rowCount(), 15);
    EXPECT_EQ(form.HardestTable->item(0, 0)->text(), s.hardest[0].word);
    const QString last = form.HardestTable->item(0, 2)->text();
    EXPECT_TRUE(last.startsWith(ru.toString(s.hardest[0].lastTime.addSecs(3 * 3600).date(), "dd.MM.yyyy")));
}

TEST_F(StatisticsFormTest, ExportWritesTheHistoryToThePickedFileAndSaysSo)
{
    auto store = Store();
    ASSERT_TRUE(store->AddHistory(GeneratedHistory::Make(clock_.NowUtc(), 10, 200, 3)));
    StatisticsForm form(store.get());
    const QString path = folder_.path() + QStringLiteral("/history.csv");

    form.ChooseExportPath = [] { return QString(); }; // the learner cancelled
    form.Export();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(fake_.messageBox.shown.empty());

    form.ChooseExportPath = [&] { return path; };
    form.ExportButton->click();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), CsvExport::Format(store->Answers()));
    ASSERT_EQ(fake_.messageBox.shown.size(), 1u);
    EXPECT_EQ(fake_.messageBox.shown[0].text, texts::StatsExportDone(path));

    form.ChooseExportPath = [&] { return folder_.path() + QStringLiteral("/no/such/folder/history.csv"); };
    form.Export();
    ASSERT_EQ(fake_.messageBox.shown.size(), 2u);
    EXPECT_EQ(fake_.messageBox.shown[1].style, StyleWord(box::Exclamation));
}

} // namespace
} // namespace vx
