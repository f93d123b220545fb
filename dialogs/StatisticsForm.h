#pragma once
// The statistics window: answers per day over the last 30 days (right, right but late, wrong, stacked), time
// at work per day, accuracy per unit and the hardest words with their misses and last answer, from the
// progress store's queries; numbers in Russian format. An empty history shows a friendly word instead of
// empty axes. With a review schedule, the words due today and in the next seven days, and each scheduled word's
// next review. The history can be saved as a CSV table.
#include "progress/ProgressStatistics.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QBarSet;
class QChart;
class QChartView;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace vx {

class ProgressStore;

namespace review {
class ReviewSchedule;
}

class StatisticsForm : public QDialog {
    Q_OBJECT
public:
    // `store` may be null (no history this run): the window says so.
    // `schedule` may be null too: no review figures then.
    explicit StatisticsForm(ProgressStore* store, QWidget* parent = nullptr,
                            const review::ReviewSchedule* schedule = nullptr);

    // Where the export goes: the learner picks a file; tests put in their own. Empty: nothing is written.
    std::function<QString()> ChooseExportPath;
    // Writes the whole history to the chosen file, whole or not at all, and says how it went.
    void Export();
    // The backups window over this one; once it has replaced the history, this window (whose figures are of
    // the old one) closes, after `onHistoryReplaced`.
    void OpenBackups();
    std::function<void()> onHistoryReplaced;
    // The backups window while it is open (for tests); null otherwise.
    class BackupsForm* OpenBackupsForm() const { return backups_; }

    bool ShowsEmptyState() const;
    bool HasCharts() const { return perDayChart_ != nullptr; }
    // Whether the history can be saved now; a click on the save button from the program, as the learner's
    // would be.
    bool CanExport() const;
    void ClickExport();
    // What the window shows: the summary line; the per-day chart's stacked sets (their names, and the values
    // of one by day; none without charts); the hardest words' table by row and column.
    QString SummaryText() const;
    QStringList PerDaySets() const;
    QList<qreal> PerDayValues(int set) const;
    int HardestRows() const;
    QString HardestCell(int row, int column) const;
    // The next reviews' table, by row and column; no rows without a schedule.
    int ScheduleRows() const;
    QString ScheduleCell(int row, int column) const;

private:
    QWidget* BuildEmptyPage(bool unavailable);
    QWidget* BuildChartsPage(const ProgressStatistics& s);
    QWidget* BuildHardestBox(const ProgressStatistics& s, QWidget* parent);
    QWidget* BuildScheduleBox(QWidget* parent);
    QList<QBarSet*> PerDayBarSets() const;

    ProgressStore* store_;
    const review::ReviewSchedule* schedule_;
    QStackedWidget* pages_ = nullptr;
    QPushButton* exportButton_ = nullptr;
    QPushButton* backupsButton_ = nullptr;
    class BackupsForm* backups_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QLabel* summary_ = nullptr;
    QTableWidget* hardestTable_ = nullptr;
    QTableWidget* scheduleTable_ = nullptr;
    QChart* perDayChart_ = nullptr;
    QChart* timeChart_ = nullptr;
    QChart* unitChart_ = nullptr;
};

// The statistics window over the lesson window, modal.
void OpenStatisticsWindow(QWidget* over, ProgressStore* store, const review::ReviewSchedule* schedule = nullptr);

} // namespace vx
