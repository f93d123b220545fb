/*
 * Builds the statistics dialog from one snapshot of the progress store's statistics, read once in
 * the constructor. A stacked widget always holds a friendly empty page at index 0; only when the
 * snapshot has data is a charts page added at index 1 and shown. That page has three charts and
 * the hardest-words table, which shares a tab box with the next-reviews table when a schedule has
 * words. The accessors read these widgets back for tests. Export and OpenBackups act on the store.
 * All numbers and dates go through one shared Russian locale.
 */
#include "dialogs/StatisticsForm.h"

#include "dialogs/BackupsForm.h"
#include "dialogs/DialogLook.h"
#include "progress/CsvExport.h"
#include "progress/ProgressStore.h"
#include "review/ReviewSchedule.h"
#include "text/Catalog.h"
#include "widgets/FormKit.h"
#include "widgets/Pictures.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeZone>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace vx {

namespace {

// The right, late and wrong colours fill the per-day stacked sets and, darkened, the hardest
// table's last-answer text. Right also fills the unit accuracy bars, wrong marks due reviews, and
// the time colour fills the minutes chart.
const QColor kRightColour(0x3C, 0x9A, 0x48);
const QColor kLateColour(0xE8, 0xB3, 0x2E);
const QColor kWrongColour(0xD2, 0x45, 0x3C);
const QColor kTimeColour(0x3F, 0x83, 0xC2);

// A day as the tables show it; one out of any sensible range (a number from a damaged file) is unknown.
QString DateText(const QDate& day);

// Built once on the first call and then shared by every chart, axis, summary and table cell, so
// numbers and dates are formatted the same way everywhere.
const QLocale& Russian()
{
    static const QLocale locale(QLocale::Russian, QLocale::Russia);
    return locale;
}

QString VerdictText(AnswerVerdict verdict)
{
    switch (verdict) {
    case AnswerVerdict::Right: return texts::StatsRight();
    case AnswerVerdict::RightLate: return texts::StatsLate();
    case AnswerVerdict::Wrong: return texts::StatsWrong();
    }
    // Reached only for a verdict value outside the three enumerators, which then shows as an empty
    // string.
    return {};
}

// `title` is called for its text. The title font is the dialog font at 9 points, matching the
// hardest box's heading. Animation is off, so the bars are drawn in full as soon as the dialog
// opens.
QChart* NewChart(Message<0> title)
{
    auto* chart = new QChart();
    chart->setTitle(title());
    QFont titleFont = DialogFont(true);
    titleFont.setPointSizeF(9);
    chart->setTitleFont(titleFont);
    chart->setLocalizeNumbers(true);
    chart->setLocale(Russian());
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->setBackgroundRoundness(0);
    return chart;
}

QChartView* ViewOf(QChart* chart, QWidget* parent)
{
    // The chart view is parented to `parent` and takes the chart. The 420×250 minimum keeps each
    // of the four grid cells readable.
    auto* view = new QChartView(chart, parent);
    // A chart is a picture to a screen reader: its title names it.
    view->setAccessibleName(chart->title());
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(420, 250);
    // Nothing to do in a chart with the keyboard: Tab passes it by.
    view->setFocusPolicy(Qt::NoFocus);
    return view;
}

// A value axis from 0 to a round number at or above `top`, its ticks on round numbers too.
QValueAxis* CountAxis(double top, const QString& format = QStringLiteral("%.0f"))
{
    // The top is at least 4, so a chart whose largest value is 0 or 1 still spans 0..4 before
    // applyNiceNumbers rounds the range and the ticks.
    auto* axis = new QValueAxis();
    axis->setRange(0, std::max(4.0, top));
    axis->setTickCount(5);
    axis->applyNiceNumbers();
    axis->setLabelFormat(format);
    return axis;
}

// The days as a value axis from the first bar to the last, labelled every fifth day and on the last: thirty
// dates side by side would not fit a category axis, which cuts each label to its bar's width.
QCategoryAxis* DayAxis(const std::vector<DayProgress>& days)
{
    auto* axis = new QCategoryAxis();
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Bars sit on the integer indices 0..last, and the ±0.5 range shows the first and last bars
    // whole. With 30 days, last is 29 and labels start at 29 % 5 = 4: 4, 9, 14, 19, 24, 29.
    // Stepping this way makes the last label fall on the last day.
    const int last = static_cast<int>(days.size()) - 1;
    axis->setRange(-0.5, last + 0.5);
    axis->setStartValue(-0.5);
    // Appended in rising order, ending on today.
    for (int i = last % 5; i <= last; i += 5)
        axis->append(Russian().toString(days[static_cast<std::size_t>(i)].day, QStringLiteral("dd.MM")), i);
    axis->setGridLineVisible(false);
    QFont small = DialogFont(false);
    small.setPointSizeF(7.5);
    axis->setLabelsFont(small);
    return axis;
}

QBarSet* NewSet(Message<0> name, const QColor& colour)
{
    auto* set = new QBarSet(name());
    set->setColor(colour);
    set->setBorderColor(colour.darker(120));
    return set;
}

QString DateText(const QDate& day)
{
    // Invalid dates, and dates before 1970 or after 9999, show the unknown text instead of a
    // formatted date.
    const bool known = day.isValid() && day >= QDate(1970, 1, 1) && day <= QDate(9999, 12, 31);
    return known ? Russian().toString(day, QStringLiteral("dd.MM.yyyy")) : texts::StatsDateUnknown();
}

} // namespace

StatisticsForm::StatisticsForm(ProgressStore* store, QWidget* parent, const review::ReviewSchedule* schedule)
    : QDialog(parent, FixedDialogFlags()), store_(store), schedule_(schedule)
{
    setWindowTitle(texts::StatsTitle());
    setFont(DialogFont(false));
    // ChooseExportPath is the default path chooser, a save-file dialog. It is a public member, so
    // it can be replaced after construction. Export writes nothing when it returns an empty path.
    ChooseExportPath = [this] {
        return AskSavePath(this, texts::StatsExportTitle(), texts::StatsExportName(), texts::StatsExportFilter());
    };

    // With no store, or a store that is not ready, the statistics are default-built. The empty
    // page then says the history is unavailable rather than empty.
    const bool usable = store_ && store_->Ready();
    const ProgressStatistics s = usable ? store_->Statistics() : ProgressStatistics{};

    auto* layout = new QVBoxLayout(this);
    summary_ = new QLabel(this);
    summary_->setTextFormat(Qt::PlainText);
    summary_->setFont(DialogFont(true));
    summary_->setAccessibleName(texts::A11yStatsSummary());
    layout->addWidget(summary_);

    pages_ = new QStackedWidget(this);
    // Index 0 is always the empty page, and ShowsEmptyState relies on that index.
    pages_->addWidget(BuildEmptyPage(!usable));
    // Without data, the charts page, the charts and the tables are never built. Their pointers
    // stay null, and the accessors check for that.
    if (!s.Empty()) {
        pages_->addWidget(BuildChartsPage(s));
        pages_->setCurrentIndex(1);
        // The share is a percentage with one decimal: 45 right of 60 answers gives 75.0.
        const double share = 100.0 * static_cast<double>(s.totalRight) / static_cast<double>(s.totalAnswers);
        QString summary = texts::StatsSummary(Russian().toString(s.totalAnswers), Russian().toString(share, 'f', 1));
        // Uses the same condition as BuildChartsPage's schedule tab, so the due line and the
        // next-reviews table appear together.
        if (schedule_ && !schedule_->Words().empty()) {
            const review::DueCounts due = schedule_->Counts();
            summary += QLatin1Char('\n') +
                       texts::StatsDue(Russian().toString(due.today), Russian().toString(due.nextSevenDays));
        }
        summary_->setText(summary);
        summary_->setAccessibleDescription(summary);
    } else {
        summary_->hide();
    }
    layout->addWidget(pages_, 1);

    auto* buttons = new QHBoxLayout();
    exportButton_ = new QPushButton(texts::StatsExport(), this);
    // Export needs data to write. Backups needs only a store, even one with no history or one that
    // is not ready.
    exportButton_->setEnabled(!s.Empty());
    backupsButton_ = new QPushButton(texts::BackupsButton(), this);
    backupsButton_->setEnabled(store_ != nullptr);
    closeButton_ = new QPushButton(texts::StatsClose(), this);
    closeButton_->setDefault(true);
    buttons->addWidget(exportButton_);
    buttons->addWidget(backupsButton_);
    buttons->addStretch(1);
    buttons->addWidget(closeButton_);
    layout->addLayout(buttons);
    // The charts take no focus: Tab goes through the lower right box (its tabs, when there are any, and the
    // table shown) to the buttons. Close, the default, has the focus on opening.
    setTabOrder(exportButton_, backupsButton_);
    setTabOrder(backupsButton_, closeButton_);
    closeButton_->setFocus();
    connect(exportButton_, &QPushButton::clicked, this, [this] { Export(); });
    connect(backupsButton_, &QPushButton::clicked, this, [this] { OpenBackups(); });
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);
    // The empty page gets a smaller window; the 2×2 chart grid gets a larger one.
    resize(s.Empty() ? QSize(560, 360) : QSize(940, 660));
}

QWidget* StatisticsForm::BuildEmptyPage(bool unavailable)
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    // The stretches above and below keep the picture and the two labels centred vertically.
    layout->addStretch(1);
    auto* picture = new QLabel(page);
    picture->setPixmap(RenderPicture(QStringLiteral(":/pictures/app-icon.svg"), QSize(96, 96)));
    picture->setAlignment(Qt::AlignCenter);
    picture->setAccessibleName(texts::A11yStatsPicture());
    layout->addWidget(picture);
    auto* title = new QLabel(texts::StatsEmptyTitle(), page);
    title->setTextFormat(Qt::PlainText);
    QFont big = DialogFont(true);
    big.setPointSizeF(12);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    // The message is chosen by the same store test as the constructor's `usable`: unavailable
    // without a usable store, empty otherwise.
    auto* text = new QLabel(unavailable ? LabelText(texts::StatsUnavailable) : LabelText(texts::StatsEmpty), page);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setMinimumWidth(440);
    layout->addWidget(text);
    layout->addStretch(1);
    return page;
}

QWidget* StatisticsForm::BuildChartsPage(const ProgressStatistics& s)
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);

    // Answers per day, stacked.
    perDayChart_ = NewChart(texts::StatsPerDay);
    QBarSet* right = NewSet(texts::StatsRight, kRightColour);
    QBarSet* late = NewSet(texts::StatsLate, kLateColour);
    QBarSet* wrong = NewSet(texts::StatsWrong, kWrongColour);
    // The busiest day's stacked total sets the count axis top. A day with 5 right, 2 late and 1
    // wrong counts 8.
    int busiest = 0;
    for (const DayProgress& d : s.days) {
        *right << d.right;
        *late << d.late;
        *wrong << d.wrong;
        busiest = std::max(busiest, d.right + d.late + d.wrong);
    }
    auto* stacked = new QStackedBarSeries();
    // The sets are appended in the order right, late, wrong. PerDaySets and PerDayValues index
    // them in that order.
    stacked->append({right, late, wrong});
    stacked->setBarWidth(0.8);
    perDayChart_->addSeries(stacked);
    // Each chart gets its own day axis, because a chart takes ownership of the axes added to it.
    QCategoryAxis* days = DayAxis(s.days);
    perDayChart_->addAxis(days, Qt::AlignBottom);
    stacked->attachAxis(days);
    QValueAxis* counts = CountAxis(busiest);
    perDayChart_->addAxis(counts, Qt::AlignLeft);
    stacked->attachAxis(counts);
    perDayChart_->legend()->setAlignment(Qt::AlignBottom);
    grid->addWidget(ViewOf(perDayChart_, page), 0, 0);

    // Minutes at work per day.
    timeChart_ = NewChart(texts::StatsTimePerDay);
    auto* minutes = new QBarSet(texts::StatsTimePerDay());
    minutes->setColor(kTimeColour);
    minutes->setBorderColor(kTimeColour.darker(120));
    double longest = 0;
    for (const DayProgress& d : s.days) {
        // Milliseconds become minutes, so 90000 ms is 1.5. The axis labels keep the default
        // whole-number format.
        const double m = static_cast<double>(d.spentMs) / 60000.0;
        *minutes << m;
        longest = std::max(longest, m);
    }
    auto* time = new QBarSeries();
    time->append(minutes);
    time->setBarWidth(0.8);
    timeChart_->addSeries(time);
    QCategoryAxis* timeDays = DayAxis(s.days);
    timeChart_->addAxis(timeDays, Qt::AlignBottom);
    time->attachAxis(timeDays);
    QValueAxis* minuteAxis = CountAxis(longest);
    timeChart_->addAxis(minuteAxis, Qt::AlignLeft);
    time->attachAxis(minuteAxis);
    timeChart_->legend()->hide();
    grid->addWidget(ViewOf(timeChart_, page), 0, 1);

    // Accuracy per unit, as horizontal bars from 0 to 100 %.
    unitChart_ = NewChart(texts::StatsUnitAccuracy);
    auto* accuracy = new QBarSet(texts::StatsUnitAccuracy());
    accuracy->setColor(kRightColour);
    accuracy->setBorderColor(kRightColour.darker(120));
    QStringList units;
    // A unit with no answers shows 0 %. A unit with 7 right of 9 shows 77.8, since the labels keep
    // at most three significant digits.
    for (const UnitProgress& u : s.units) {
        units << texts::StatsUnitLabel(u.unit);
        *accuracy << (u.answers > 0 ? 100.0 * u.right / u.answers : 0.0);
    }
    auto* perUnit = new QHorizontalBarSeries();
    perUnit->append(accuracy);
    perUnit->setLabelsVisible(true);
    perUnit->setLabelsFormat(QStringLiteral("@value"));
    perUnit->setLabelsPrecision(3);
    unitChart_->addSeries(perUnit);
    auto* unitAxis = new QBarCategoryAxis();
    unitAxis->append(units);
    unitChart_->addAxis(unitAxis, Qt::AlignLeft);
    perUnit->attachAxis(unitAxis);
    auto* percent = new QValueAxis();
    percent->setRange(0, 100);
    percent->setTickCount(6);
    percent->setLabelFormat(QStringLiteral("%.0f"));
    unitChart_->addAxis(percent, Qt::AlignBottom);
    perUnit->attachAxis(percent);
    unitChart_->legend()->hide();
    grid->addWidget(ViewOf(unitChart_, page), 1, 0);

    // The hardest words and, with a schedule, the next reviews, one behind the other.
    if (schedule_ && !schedule_->Words().empty()) {
        auto* tabs = new QTabWidget(page);
        tabs->addTab(BuildHardestBox(s, tabs), texts::StatsHardest());
        tabs->addTab(BuildScheduleBox(tabs), texts::StatsSchedule());
        grid->addWidget(tabs, 1, 1);
    } else {
        grid->addWidget(BuildHardestBox(s, page), 1, 1);
    }
    return page;
}

QWidget* StatisticsForm::BuildHardestBox(const ProgressStatistics& s, QWidget* parent)
{
    auto* hardBox = new QWidget(parent);
    auto* hardLayout = new QVBoxLayout(hardBox);
    hardLayout->setContentsMargins(4, 4, 4, 4);
    auto* hardTitle = new QLabel(texts::StatsHardest(), hardBox);
    hardTitle->setTextFormat(Qt::PlainText);
    QFont titleFont = DialogFont(true);
    titleFont.setPointSizeF(9);
    hardTitle->setFont(titleFont);
    hardTitle->setAlignment(Qt::AlignCenter);
    hardLayout->addWidget(hardTitle);
    // The table has one row per hardest word, in the order the statistics give them, and three
    // columns: word, misses/answers, last answer.
    hardestTable_ = new QTableWidget(static_cast<int>(s.hardest.size()), 3, hardBox);
    hardestTable_->setAccessibleName(texts::StatsHardest());
    hardestTable_->setHorizontalHeaderLabels(
        {texts::StatsWordColumn(), texts::StatsMissesColumn(), texts::StatsLastColumn()});
    hardestTable_->verticalHeader()->hide();
    hardestTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    hardestTable_->setSelectionMode(QAbstractItemView::NoSelection);
    // Taken by Tab so that the arrows and Page Down scroll a list longer than its box.
    hardestTable_->setFocusPolicy(Qt::TabFocus);
    hardestTable_->setTabKeyNavigation(false); // Tab leaves the table instead of walking its cells
    // Each row is one text line plus 4 pixels.
    hardestTable_->verticalHeader()->setDefaultSectionSize(hardestTable_->fontMetrics().height() + 4);
    for (int row = 0; row < static_cast<int>(s.hardest.size()); ++row) {
        const HardWord& w = s.hardest[static_cast<std::size_t>(row)];
        auto* word = new QTableWidgetItem(w.word);
        auto* misses = new QTableWidgetItem(
            QStringLiteral("%1 / %2").arg(Russian().toString(w.misses), Russian().toString(w.answers)));
        misses->setTextAlignment(Qt::AlignCenter);
        // The last answer's time is moved into the store clock's time zone before its date is
        // taken, so the date is the learner's calendar day.
        const QDateTime local = w.lastTime.toTimeZone(store_->Clock().TimeZone());
        auto* last = new QTableWidgetItem(texts::StatsLastAnswer(DateText(local.date()), VerdictText(w.lastVerdict)));
        // The last-answer text is green for right, red for wrong, and darkened yellow for any
        // other verdict, which is late.
        last->setForeground(w.lastVerdict == AnswerVerdict::Right   ? kRightColour.darker(130)
                            : w.lastVerdict == AnswerVerdict::Wrong ? kWrongColour.darker(110)
                                                                    : kLateColour.darker(150));
        hardestTable_->setItem(row, 0, word);
        hardestTable_->setItem(row, 1, misses);
        hardestTable_->setItem(row, 2, last);
    }
    // The word column takes the spare width; the other columns fit their contents.
    hardestTable_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    hardestTable_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    hardestTable_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    hardLayout->addWidget(hardestTable_);
    return hardBox;
}

QWidget* StatisticsForm::BuildScheduleBox(QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 4, 4, 4);
    // The words are read once. Row count and rows both come from this copy, so they always match.
    const std::vector<review::ReviewWord> words = schedule_->Words();
    scheduleTable_ = new QTableWidget(static_cast<int>(words.size()), 2, box);
    scheduleTable_->setAccessibleName(texts::StatsSchedule());
    scheduleTable_->setHorizontalHeaderLabels({texts::StatsWordColumn(), texts::StatsNextColumn()});
    scheduleTable_->verticalHeader()->hide();
    scheduleTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    scheduleTable_->setSelectionMode(QAbstractItemView::NoSelection);
    scheduleTable_->setFocusPolicy(Qt::TabFocus);
    scheduleTable_->setTabKeyNavigation(false);
    scheduleTable_->verticalHeader()->setDefaultSectionSize(scheduleTable_->fontMetrics().height() + 4);
    const QTimeZone zone = store_->Clock().TimeZone();
    const QDate today = store_->Clock().NowLocal().date();
    for (int row = 0; row < static_cast<int>(words.size()); ++row) {
        const review::ReviewWord& w = words[static_cast<std::size_t>(row)];
        // Due on its calendar day: one due this evening is asked this morning.
        const QDate day = QDateTime::fromSecsSinceEpoch(w.state.due, zone).date();
        // A day already past is shown as today, since the word is asked today: a word due
        // yesterday reads as today's date. An invalid day goes to DateText unchanged and shows as
        // unknown.
        auto* when = new QTableWidgetItem(day.isValid() ? DateText(std::max(day, today)) : DateText(day));
        when->setTextAlignment(Qt::AlignCenter);
        // Days on or before today are drawn in the wrong colour, marking words that are due now.
        if (day.isValid() && day <= today)
            when->setForeground(kWrongColour.darker(110));
        scheduleTable_->setItem(row, 0, new QTableWidgetItem(w.word));
        scheduleTable_->setItem(row, 1, when);
    }
    scheduleTable_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    scheduleTable_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    layout->addWidget(scheduleTable_);
    return box;
}

bool StatisticsForm::ShowsEmptyState() const
{
    // Index 0 is the empty page; it is current whenever the charts page was never added.
    return pages_->currentIndex() == 0;
}

bool StatisticsForm::CanExport() const
{
    // Reflects the button's state, which the constructor sets from whether there is data.
    return exportButton_->isEnabled();
}

void StatisticsForm::ClickExport()
{
    // The click goes through the button's clicked signal, reaching Export just as the learner's
    // click would.
    exportButton_->click();
}

QString StatisticsForm::SummaryText() const
{
    return summary_->text();
}

QList<QBarSet*> StatisticsForm::PerDayBarSets() const
{
    // The per-day chart has exactly one series, the stacked one. Without charts, or if that cast
    // fails, the result is an empty list.
    if (!perDayChart_ || perDayChart_->series().isEmpty())
        return {};
    const auto* stacked = qobject_cast<const QStackedBarSeries*>(perDayChart_->series().first());
    return stacked ? stacked->barSets() : QList<QBarSet*>{};
}

QStringList StatisticsForm::PerDaySets() const
{
    QStringList names;
    for (const QBarSet* set : PerDayBarSets())
        names << set->label();
    return names;
}

QList<qreal> StatisticsForm::PerDayValues(int set) const
{
    const QList<QBarSet*> sets = PerDayBarSets();
    QList<qreal> values;
    // A set index outside the list of sets gives an empty list. Otherwise there is one value per
    // day, in the order the days were appended.
    if (set < 0 || set >= sets.size())
        return values;
    for (int day = 0; day < sets[set]->count(); ++day)
        values << sets[set]->at(day);
    return values;
}

int StatisticsForm::HardestRows() const
{
    // Without the charts page, the tables are null and read as zero rows with empty cells.
    return hardestTable_ ? hardestTable_->rowCount() : 0;
}

QString StatisticsForm::HardestCell(int row, int column) const
{
    const QTableWidgetItem* item = hardestTable_ ? hardestTable_->item(row, column) : nullptr;
    return item ? item->text() : QString();
}

int StatisticsForm::ScheduleRows() const
{
    return scheduleTable_ ? scheduleTable_->rowCount() : 0;
}

QString StatisticsForm::ScheduleCell(int row, int column) const
{
    const QTableWidgetItem* item = scheduleTable_ ? scheduleTable_->item(row, column) : nullptr;
    return item ? item->text() : QString();
}

void StatisticsForm::OpenBackups()
{
    if (!store_)
        return;
    // The backups form lives on this stack frame. `backups_` points at it only while its modal
    // loop runs, and is cleared before the form is destroyed.
    BackupsForm form(*store_, this);
    bool replaced = false;
    form.onReplaced = [&replaced] { replaced = true; };
    backups_ = &form;
    form.exec();
    backups_ = nullptr;
    // Nothing changes unless the history was replaced. If it was, `onHistoryReplaced` runs first,
    // then this window closes, because its figures describe the old history.
    if (!replaced)
        return;
    if (onHistoryReplaced)
        onHistoryReplaced();
    accept();
}

void StatisticsForm::Export()
{
    // Export does nothing without a store or a path chooser. An empty path, as when the save
    // dialog is cancelled, also writes nothing.
    if (!store_ || !ChooseExportPath)
        return;
    const QString path = ChooseExportPath();
    if (path.isEmpty())
        return;
    QString error;
    // The message names the path with native separators; on failure it also carries the error text
    // that CsvExport filled in.
    if (CsvExport::Write(store_->Answers(), path, &error))
        ShowMessage(texts::StatsExportDone, box::Information, QDir::toNativeSeparators(path));
    else
        ShowMessage(texts::StatsExportFailed, box::Exclamation, QDir::toNativeSeparators(path), error);
}

void OpenStatisticsWindow(QWidget* over, ProgressStore* store, const review::ReviewSchedule* schedule)
{
    // The form lives on this stack frame, is placed over the lesson window, and runs modally until
    // it is closed.
    StatisticsForm form(store, over, schedule);
    PlaceOverLessonWindow(&form);
    form.exec();
}

} // namespace vx
