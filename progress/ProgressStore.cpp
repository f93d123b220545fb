#include "progress/ProgressStore.h"

#include "progress/ProgressSchema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>

namespace vx {

namespace {

// SQLite's primary result codes that say the file itself is bad.
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteNotADatabase = 26;
// Rows kept in memory while the file cannot take them; far more than one run gives.
constexpr std::size_t kMostWaiting = 100000;

bool IsDamage(const QSqlError& error)
{
    const int code = error.nativeErrorCode().toInt() & 0xFF;
    return code == kSqliteCorrupt || code == kSqliteNotADatabase;
}

// The first column of the first row of `sql`, or an invalid value when the statement fails.
QVariant Single(QSqlQuery& query, const QString& sql)
{
    if (!query.exec(sql) || !query.next())
        return {};
    return query.value(0);
}

} // namespace

ProgressStore::ProgressStore(Options options)
    : options_(std::move(options)),
      connection_(QStringLiteral("vx-progress-%1").arg(reinterpret_cast<quintptr>(this), 0, 16))
{
    Open();
}

ProgressStore::~ProgressStore()
{
    Close();
}

QString ProgressStore::DefaultPath()
{
    // GenericDataLocation follows $XDG_DATA_HOME, else ~/.local/share.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/voxtera/progress.sqlite");
}

QSqlDatabase ProgressStore::Database() const
{
    return QSqlDatabase::database(connection_, false);
}

bool ProgressStore::Open()
{
    const QString folder = QFileInfo(options_.path).absolutePath();
    if (!QDir().mkpath(folder)) {
        Trouble(StoreTrouble::CannotOpen, options_.path);
        return false;
    }
    bool damaged = false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        Outcome outcome = Outcome::Failed;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
            db.setDatabaseName(options_.path);
            // A second copy that got past the instance lock waits its turn instead of failing.
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=3000"));
            if (db.open())
                outcome = Prepare();
            else if (IsDamage(db.lastError()))
                outcome = Outcome::Damaged;
        }
        if (outcome == Outcome::Written) {
            ready_ = true;
            if (damaged)
                Trouble(StoreTrouble::Damaged, movedAside_);
            return true;
        }
        Close();
        if (outcome == Outcome::Damaged && attempt == 0) {
            damaged = true;
            MoveAside();
            continue;
        }
        break;
    }
    Trouble(damaged ? StoreTrouble::Damaged : StoreTrouble::CannotOpen, damaged ? movedAside_ : options_.path);
    return false;
}

ProgressStore::Outcome ProgressStore::Prepare()
{
    QSqlQuery query(Database());
    query.setForwardOnly(true);
    // WAL: a write appends to the log, so a process killed mid-write leaves the file as it was; with
    // synchronous=NORMAL a commit does not wait for the disk.
    if (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL")))
        return IsDamage(query.lastError()) ? Outcome::Damaged : Outcome::Failed;
    if (!query.next() || query.value(0).toString().compare(QStringLiteral("wal"), Qt::CaseInsensitive) != 0)
        return Outcome::Failed;
    if (!query.exec(QStringLiteral("PRAGMA synchronous=NORMAL")))
        return Outcome::Failed;
    if (!query.exec(QStringLiteral("PRAGMA quick_check")))
        return IsDamage(query.lastError()) ? Outcome::Damaged : Outcome::Failed;
    if (!query.next() || query.value(0).toString() != QStringLiteral("ok"))
        return Outcome::Damaged;
    const QVariant version = Single(query, QStringLiteral("PRAGMA user_version"));
    if (!version.isValid())
        return IsDamage(query.lastError()) ? Outcome::Damaged : Outcome::Failed;
    query.finish();

    // A file from a newer program is used as it stands: its steps only ever add.
    const std::vector<QStringList>& steps = ProgressSchema::Steps();
    for (int from = version.toInt(); from < ProgressSchema::kCurrentVersion; ++from) {
        if (const Outcome begun = Exec(QStringLiteral("BEGIN IMMEDIATE")); begun != Outcome::Written)
            return begun;
        QStringList statements = steps[static_cast<std::size_t>(from)];
        statements << QStringLiteral("PRAGMA user_version = %1").arg(from + 1);
        for (const QString& sql : statements) {
            if (const Outcome done = Exec(sql); done != Outcome::Written) {
                Exec(QStringLiteral("ROLLBACK"));
                return done;
            }
        }
        if (const Outcome committed = Exec(QStringLiteral("COMMIT")); committed != Outcome::Written) {
            Exec(QStringLiteral("ROLLBACK"));
            return committed;
        }
    }
    return Outcome::Written;
}

void ProgressStore::Close()
{
    ready_ = false;
    if (!QSqlDatabase::contains(connection_))
        return;
    {
        QSqlDatabase db = Database();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
}

void ProgressStore::MoveAside()
{
    // progress.sqlite -> progress-damaged-2026-03-02-090000.sqlite, beside it; the log goes with it, since it
    // belongs to that file and would otherwise be read into the new one.
    const QFileInfo file(options_.path);
    const QString stamp = Clock().NowUtc().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    const QString base =
        file.absolutePath() + QLatin1Char('/') + file.completeBaseName() + QStringLiteral("-damaged-") + stamp;
    QString aside = base + QLatin1Char('.') + file.suffix();
    for (int n = 2; QFile::exists(aside); ++n)
        aside = base + QStringLiteral("-%1.").arg(n) + file.suffix();
    if (!QFile::rename(options_.path, aside))
        return;
    const QString log = options_.path + QStringLiteral("-wal");
    if (QFile::exists(log))
        QFile::rename(log, aside + QStringLiteral("-wal"));
    QFile::remove(options_.path + QStringLiteral("-shm"));
    movedAside_ = aside;
}

ProgressStore::Outcome ProgressStore::Exec(const QString& sql)
{
    QSqlQuery query(Database());
    if (query.exec(sql))
        return Outcome::Written;
    return IsDamage(query.lastError()) ? Outcome::Damaged : Outcome::Failed;
}

ProgressStore::Outcome ProgressStore::Write(const Row& row, qint64* id)
{
    if (const Outcome begun = Exec(QStringLiteral("BEGIN IMMEDIATE")); begun != Outcome::Written)
        return begun;
    Outcome outcome = Outcome::Written;
    {
        QSqlQuery query(Database());
        switch (row.table) {
        case Row::Table::Answer:
            query.prepare(QStringLiteral("INSERT INTO answers (time, at_ms, unit, card, word, stage, kind, verdict, "
                                         "response_ms) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            for (const QVariant& v :
                 {QVariant(row.time), QVariant(row.atMs), QVariant(row.unit), QVariant(row.card), QVariant(row.word),
                  row.stage, QVariant(row.kind), QVariant(row.verdict), QVariant(row.responseMs)})
                query.addBindValue(v);
            break;
        case Row::Table::Completion:
            query.prepare(QStringLiteral("INSERT INTO completions (time, unit, stage) VALUES (?, ?, ?)"));
            for (const QVariant& v : {QVariant(row.time), QVariant(row.unit), row.stage})
                query.addBindValue(v);
            break;
        case Row::Table::Band:
            query.prepare(
                QStringLiteral("INSERT INTO speaking_bands (time, unit, card, word, band) VALUES (?, ?, ?, ?, ?)"));
            for (const QVariant& v :
                 {QVariant(row.time), QVariant(row.unit), QVariant(row.card), QVariant(row.word), QVariant(row.band)})
                query.addBindValue(v);
            break;
        case Row::Table::Schedule:
            query.prepare(QStringLiteral("INSERT OR REPLACE INTO schedule (word, unit, card, stability, difficulty, "
                                         "last_s, due_s) VALUES (?, ?, ?, ?, ?, ?, ?)"));
            for (const QVariant& v :
                 {QVariant(row.word), QVariant(row.unit), QVariant(row.card), QVariant(row.stability),
                  QVariant(row.difficulty), QVariant(row.lastS), QVariant(row.dueS)})
                query.addBindValue(v);
            break;
        }
        if (query.exec())
            *id = query.lastInsertId().toLongLong();
        else
            outcome = IsDamage(query.lastError()) ? Outcome::Damaged : Outcome::Failed;
    }
    if (outcome == Outcome::Written)
        outcome = Exec(QStringLiteral("COMMIT"));
    if (outcome != Outcome::Written)
        Exec(QStringLiteral("ROLLBACK"));
    return outcome;
}

bool ProgressStore::Flush(qint64* lastId)
{
    bool reopened = false;
    while (!waiting_.empty()) {
        if (!ready_ && !Open())
            return false;
        qint64 id = 0;
        const Outcome outcome = Write(waiting_.front(), &id);
        if (outcome == Outcome::Written) {
            waiting_.pop_front();
            *lastId = id;
            continue;
        }
        if (outcome == Outcome::Damaged && !reopened) {
            // Damaged under our hands: kept aside, and the rows go into a new file.
            reopened = true;
            Close();
            MoveAside();
            if (Open())
                Trouble(StoreTrouble::Damaged, movedAside_);
            continue;
        }
        Trouble(StoreTrouble::CannotWrite, options_.path);
        return false;
    }
    return true;
}

void ProgressStore::Trouble(StoreTrouble trouble, const QString& where)
{
    if (told_)
        return;
    told_ = true;
    if (options_.onTrouble)
        options_.onTrouble(trouble, where);
}

std::optional<qint64> ProgressStore::RecordAnswer(const AnswerRecord& answer)
{
    Row row;
    row.table = Row::Table::Answer;
    const QDateTime now = Clock().NowUtc();
    row.time = IsoTime(now);
    row.atMs = now.toMSecsSinceEpoch();
    row.unit = answer.unit;
    row.card = answer.card;
    row.word = answer.word;
    row.stage = static_cast<int>(answer.stage);
    row.kind = static_cast<int>(answer.kind);
    row.verdict = static_cast<int>(answer.verdict);
    row.responseMs = answer.responseMs;
    return Keep(std::move(row));
}

std::optional<qint64> ProgressStore::Keep(Row row)
{
    // The row waits in memory while the file cannot take it; past the limit, the newest are the ones lost.
    if (waiting_.size() < kMostWaiting)
        waiting_.push_back(std::move(row));
    qint64 id = 0;
    if (Flush(&id))
        return id;
    return std::nullopt;
}

bool ProgressStore::RecordStageDone(int unit, StudyStage stage)
{
    Row row;
    row.table = Row::Table::Completion;
    row.time = IsoTime(Clock().NowUtc());
    row.unit = unit;
    row.stage = static_cast<int>(stage);
    return Keep(std::move(row)).has_value();
}

bool ProgressStore::RecordUnitDone(int unit)
{
    Row row;
    row.table = Row::Table::Completion;
    row.time = IsoTime(Clock().NowUtc());
    row.unit = unit;
    row.stage = QVariant(QMetaType::fromType<int>());
    return Keep(std::move(row)).has_value();
}

std::optional<qint64> ProgressStore::RecordSpeakingBand(int unit, int card, const QString& word, SpeakingBand band)
{
    Row row;
    row.table = Row::Table::Band;
    row.time = IsoTime(Clock().NowUtc());
    row.unit = unit;
    row.card = card;
    row.word = word;
    row.band = static_cast<int>(band);
    return Keep(std::move(row));
}

bool ProgressStore::KeepSchedule(const ScheduleRecord& word)
{
    Row row;
    row.table = Row::Table::Schedule;
    row.word = word.word;
    row.unit = word.unit;
    row.card = word.card;
    row.stability = word.stability;
    row.difficulty = word.difficulty;
    row.lastS = word.lastReview;
    row.dueS = word.due;
    return Keep(std::move(row)).has_value();
}

bool ProgressStore::AddHistory(const std::vector<AnswerRecord>& answers)
{
    if (!ready_ || Exec(QStringLiteral("BEGIN IMMEDIATE")) != Outcome::Written)
        return false;
    bool ok = true;
    {
        QSqlQuery query(Database());
        query.prepare(QStringLiteral("INSERT INTO answers (time, at_ms, unit, card, word, stage, kind, verdict, "
                                     "response_ms) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const AnswerRecord& a : answers) {
            query.bindValue(0, IsoTime(a.time));
            query.bindValue(1, a.time.toMSecsSinceEpoch());
            query.bindValue(2, a.unit);
            query.bindValue(3, a.card);
            query.bindValue(4, a.word);
            query.bindValue(5, static_cast<int>(a.stage));
            query.bindValue(6, static_cast<int>(a.kind));
            query.bindValue(7, static_cast<int>(a.verdict));
            query.bindValue(8, a.responseMs);
            if (!query.exec()) {
                ok = false;
                break;
            }
        }
    }
    if (ok && Exec(QStringLiteral("COMMIT")) == Outcome::Written)
        return true;
    Exec(QStringLiteral("ROLLBACK"));
    return false;
}

int ProgressStore::SchemaVersion() const
{
    if (!ready_)
        return 0;
    QSqlQuery query(Database());
    return Single(query, QStringLiteral("PRAGMA user_version")).toInt();
}

std::vector<AnswerRecord> ProgressStore::Answers() const
{
    return SelectAnswers(QString(), QVariant());
}

std::vector<AnswerRecord> ProgressStore::AnswersOfUnit(int unit) const
{
    return SelectAnswers(QStringLiteral("WHERE unit = ?"), unit);
}

template <typename Row, typename Read>
std::vector<Row> ProgressStore::SelectRows(const QString& sql, const QVariant& value, Read read) const
{
    std::vector<Row> rows;
    if (!ready_)
        return rows;
    QSqlQuery query(Database());
    query.setForwardOnly(true);
    query.prepare(sql);
    if (value.isValid())
        query.addBindValue(value);
    if (!query.exec())
        return rows;
    while (query.next())
        rows.push_back(read(query));
    return rows;
}

std::vector<AnswerRecord> ProgressStore::SelectAnswers(const QString& where, const QVariant& value) const
{
    return SelectRows<AnswerRecord>(QStringLiteral("SELECT id, time, unit, card, word, stage, kind, verdict, "
                                                   "response_ms FROM answers %1 ORDER BY id")
                                        .arg(where),
                                    value, [](const QSqlQuery& query) {
                                        AnswerRecord a;
                                        a.id = query.value(0).toLongLong();
                                        a.time = FromIsoTime(query.value(1).toString());
                                        a.unit = query.value(2).toInt();
                                        a.card = query.value(3).toInt();
                                        a.word = query.value(4).toString();
                                        a.stage = static_cast<StudyStage>(query.value(5).toInt());
                                        a.kind = static_cast<AnswerKind>(query.value(6).toInt());
                                        a.verdict = static_cast<AnswerVerdict>(query.value(7).toInt());
                                        a.responseMs = query.value(8).toInt();
                                        return a;
                                    });
}

std::vector<ScheduleRecord> ProgressStore::Schedule() const
{
    return SelectRows<ScheduleRecord>(
        QStringLiteral("SELECT word, unit, card, stability, difficulty, last_s, due_s FROM schedule"), QVariant(),
        [](const QSqlQuery& query) {
            return ScheduleRecord{query.value(0).toString(),  query.value(1).toInt(),    query.value(2).toInt(),
                                  query.value(3).toDouble(),  query.value(4).toDouble(), query.value(5).toLongLong(),
                                  query.value(6).toLongLong()};
        });
}

std::vector<std::pair<int, std::optional<StudyStage>>> ProgressStore::Completions() const
{
    using Done = std::pair<int, std::optional<StudyStage>>;
    return SelectRows<Done>(QStringLiteral("SELECT unit, stage FROM completions ORDER BY id"), QVariant(),
                            [](const QSqlQuery& query) {
                                std::optional<StudyStage> stage;
                                if (!query.value(1).isNull())
                                    stage = static_cast<StudyStage>(query.value(1).toInt());
                                return Done{query.value(0).toInt(), stage};
                            });
}

std::vector<std::pair<QString, SpeakingBand>> ProgressStore::SpeakingBands() const
{
    using Band = std::pair<QString, SpeakingBand>;
    return SelectRows<Band>(
        QStringLiteral("SELECT word, band FROM speaking_bands ORDER BY id"), QVariant(), [](const QSqlQuery& query) {
            return Band{query.value(0).toString(), static_cast<SpeakingBand>(query.value(1).toInt())};
        });
}

ProgressStatistics ProgressStore::Statistics(int days, int hardest) const
{
    ProgressStatistics s;
    const int offset = Clock().UtcOffsetSeconds();
    const QDate today = Clock().NowUtc().addSecs(offset).date();
    const QDate first = today.addDays(-(days - 1));
    for (QDate d = first; d <= today; d = d.addDays(1))
        s.days.push_back(DayProgress{d, 0, 0, 0, 0});
    if (!ready_)
        return s;

    // The running sums: a few hundred rows whatever the length of the history.
    QSqlQuery query(Database());
    query.setForwardOnly(true);
    if (query.exec(QStringLiteral("SELECT TOTAL(answers), TOTAL(right_n) FROM unit_sums")) && query.next()) {
        s.totalAnswers = static_cast<qint64>(query.value(0).toDouble());
        s.totalRight = static_cast<qint64>(query.value(1).toDouble());
    }
    if (s.totalAnswers == 0)
        return s;

    // Quarters of an hour into the learner's local days: the offset is a whole number of quarters.
    constexpr qint64 kQuarterMs = 15 * 60 * 1000;
    const qint64 offsetMs = static_cast<qint64>(offset) * 1000;
    const qint64 fromMs = QDateTime(first, QTime(0, 0), Qt::UTC).toMSecsSinceEpoch() - offsetMs;
    query.prepare(QStringLiteral("SELECT quarter, right_n, late_n, wrong_n, spent_ms FROM answer_quarters "
                                 "WHERE quarter >= ? ORDER BY quarter"));
    query.addBindValue(fromMs / kQuarterMs);
    if (query.exec()) {
        const qint64 firstDay = QDate(1970, 1, 1).daysTo(first);
        while (query.next()) {
            const qint64 localMs = query.value(0).toLongLong() * kQuarterMs + offsetMs;
            const qint64 index = localMs / 86400000 - firstDay;
            if (index < 0 || index >= static_cast<qint64>(s.days.size()))
                continue;
            DayProgress& d = s.days[static_cast<std::size_t>(index)];
            d.right += query.value(1).toInt();
            d.late += query.value(2).toInt();
            d.wrong += query.value(3).toInt();
            d.spentMs += query.value(4).toLongLong();
        }
    }

    if (query.exec(QStringLiteral("SELECT unit, answers, right_n FROM unit_sums ORDER BY unit"))) {
        while (query.next())
            s.units.push_back(UnitProgress{query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt()});
    }

    query.prepare(QStringLiteral("SELECT word, unit, answers, misses, last_ms, last_verdict FROM word_sums "
                                 "WHERE misses > 0 ORDER BY misses DESC, CAST(misses AS REAL) / answers DESC, word "
                                 "LIMIT ?"));
    query.addBindValue(hardest);
    if (query.exec()) {
        while (query.next()) {
            HardWord w;
            w.word = query.value(0).toString();
            w.unit = query.value(1).toInt();
            w.answers = query.value(2).toInt();
            w.misses = query.value(3).toInt();
            w.lastTime = QDateTime::fromMSecsSinceEpoch(query.value(4).toLongLong(), Qt::UTC);
            w.lastVerdict = static_cast<AnswerVerdict>(query.value(5).toInt());
            s.hardest.push_back(std::move(w));
        }
    }
    return s;
}

} // namespace vx
