#include "progress/ProgressStore.h"

#include "progress/ProgressSchema.h"
#include "progress/StoreFile.h"
#include "support/SplashStatus.h"
#include "text/Catalog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace vx {

namespace {

// SQLite's primary result codes that say the file itself is bad.
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteNotADatabase = 26;
// Primary result codes that say nothing about the file: it is busy, the disk is full, we may not write.
constexpr int kTransientCodes[] = {3 /* PERM */,
                                   5 /* BUSY */,
                                   6 /* LOCKED */,
                                   7 /* NOMEM */,
                                   8 /* READONLY */,
                                   9 /* INTERRUPT */,
                                   10 /* IOERR */,
                                   13 /* FULL */,
                                   14 /* CANTOPEN */,
                                   15 /* PROTOCOL */,
                                   23 /* AUTH */};
// Rows kept in memory while the file cannot take them; far more than one run gives.
constexpr std::size_t kMostWaiting = 100000;

int PrimaryCode(const QSqlError& error)
{
    return error.nativeErrorCode().toInt() & 0xFF;
}

bool IsDamage(const QSqlError& error)
{
    const int code = PrimaryCode(error);
    return code == kSqliteCorrupt || code == kSqliteNotADatabase;
}

// While a file is being opened any refusal but a passing one means the file is not what it should be: an
// unsupported format, a schema text that does not parse, a trigger naming a column that is not there.
bool IsDamageWhileOpening(const QSqlError& error)
{
    const int code = PrimaryCode(error);
    if (code == 0)
        return false; // not SQLite's refusal (the driver's own)
    return std::find(std::begin(kTransientCodes), std::end(kTransientCodes), code) == std::end(kTransientCodes);
}

// The first column of the first row of `sql`, or an invalid value when the statement fails.
QVariant Single(QSqlQuery& query, const QString& sql)
{
    if (!query.exec(sql) || !query.next())
        return {};
    return query.value(0);
}

// Every statement the store writes or reads with; preparing them all before use checks, cheaply, that the
// tables, columns and triggers the version promises are there.
const QString kInsertAnswer = QStringLiteral("INSERT INTO answers (time, at_ms, unit, card, word, stage, kind, "
                                             "verdict, response_ms) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString kInsertCompletion = QStringLiteral("INSERT INTO completions (time, unit, stage) VALUES (?, ?, ?)");
const QString kInsertBand =
    QStringLiteral("INSERT INTO speaking_bands (time, unit, card, word, band) VALUES (?, ?, ?, ?, ?)");
const QString kInsertSchedule = QStringLiteral("INSERT OR REPLACE INTO schedule (word, unit, card, stability, "
                                               "difficulty, last_s, due_s) VALUES (?, ?, ?, ?, ?, ?, ?)");
const QString kSelectAnswers = QStringLiteral("SELECT id, time, unit, card, word, stage, kind, verdict, "
                                              "response_ms FROM answers %1 ORDER BY id");
const QString kSelectSchedule =
    QStringLiteral("SELECT word, unit, card, stability, difficulty, last_s, due_s FROM schedule");
const QString kSelectCompletions = QStringLiteral("SELECT unit, stage FROM completions ORDER BY id");
const QString kSelectBands = QStringLiteral("SELECT word, band FROM speaking_bands ORDER BY id");
const QString kSelectTotals = QStringLiteral("SELECT TOTAL(answers), TOTAL(right_n) FROM unit_sums");
const QString kSelectQuarters = QStringLiteral("SELECT quarter, right_n, late_n, wrong_n, spent_ms FROM "
                                               "answer_quarters WHERE quarter >= ? AND quarter < ? ORDER BY quarter");
const QString kSelectUnits = QStringLiteral("SELECT unit, answers, right_n FROM unit_sums ORDER BY unit");
const QString kSelectHardest =
    QStringLiteral("SELECT word, unit, answers, misses, last_ms, last_verdict FROM word_sums WHERE misses > 0 "
                   "ORDER BY misses DESC, CAST(misses AS REAL) / answers DESC, word LIMIT ?");
// Reads of the first and last rows of every table and index.
const QStringList kEdgeProbes = [] {
    // One MIN() or MAX() a statement: only then does SQLite go straight to the edge instead of scanning.
    QStringList probes;
    const std::pair<const char*, const char*> keys[] = {
        {"answers", "id"},        {"answers", "at_ms"},           {"completions", "id"},
        {"speaking_bands", "id"}, {"answer_quarters", "quarter"}, {"unit_sums", "unit"},
        {"word_sums", "word"},    {"schedule", "word"},
    };
    for (const auto& [table, column] : keys) {
        for (const char* edge : {"MIN", "MAX"})
            probes << QStringLiteral("SELECT %1(%2) FROM %3")
                          .arg(QLatin1String(edge), QLatin1String(column), QLatin1String(table));
    }
    return probes;
}();
// The trigger that keeps the running sums; without it the statistics would silently stop counting.
const QString kSumsTrigger = QStringLiteral("answers_summed");

} // namespace

ProgressStore::ProgressStore(Options options)
    : options_(std::move(options)),
      path_(options_.path),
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
    const bool asked = path_ == options_.path;
    // A link is not followed: the store would turn whatever it points at into its own.
    if (asked && QFileInfo(path_).isSymLink()) {
        UseFileBeside(QStringLiteral("local"));
        const bool opened = OpenFile();
        Trouble(StoreTrouble::Linked, path_);
        return opened;
    }
    return OpenFile();
}

bool ProgressStore::OpenFile()
{
    const QString folder = QFileInfo(path_).absolutePath();
    // Only a regular file, or none yet: not a link, and not a pipe or a device, which SQLite would wait on.
    struct stat info { };
    const bool other = ::lstat(QFile::encodeName(path_).constData(), &info) == 0 && !S_ISREG(info.st_mode);
    if (other || !QDir().mkpath(folder)) {
        Trouble(StoreTrouble::CannotOpen, path_);
        return false;
    }
    bool damaged = false;
    // The weekly check found damage that the quick look at opening does not see: check in full now.
    if (!options_.readOnly && QFileInfo::exists(StoreFile::SuspectMark(path_))) {
        if (QFileInfo::exists(path_) && !StoreFile::Whole(path_)) {
            damaged = true;
            MoveAside();
        }
        QFile::remove(StoreFile::SuspectMark(path_));
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        Outcome outcome = Outcome::Failed;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
            db.setDatabaseName(path_);
            // A second copy that got past the instance lock waits its turn instead of failing.
            db.setConnectOptions(options_.readOnly ? QStringLiteral("QSQLITE_BUSY_TIMEOUT=3000;QSQLITE_OPEN_READONLY")
                                                   : QStringLiteral("QSQLITE_BUSY_TIMEOUT=3000"));
            if (db.open())
                outcome = Prepare();
            else if (IsDamage(db.lastError()))
                outcome = Outcome::Damaged;
        }
        if (outcome == Outcome::Written) {
            ready_ = true;
            if (options_.readOnly)
                Trouble(StoreTrouble::ReadOnly, path_);
            if (damaged)
                Trouble(StoreTrouble::Damaged, movedAside_);
            return true;
        }
        Close();
        if (outcome == Outcome::Newer && path_ == options_.path && !options_.readOnly) {
            // Left exactly as it is; this program's history goes beside it.
            UseFileBeside(QStringLiteral("v%1").arg(ProgressSchema::kCurrentVersion));
            const bool opened = OpenFile();
            Trouble(StoreTrouble::Newer, path_);
            return opened;
        }
        if (outcome == Outcome::Damaged && attempt == 0 && !options_.readOnly) {
            damaged = true;
            MoveAside();
            continue;
        }
        break;
    }
    if (options_.readOnly)
        Trouble(StoreTrouble::ReadOnly, path_);
    else
        Trouble(damaged ? StoreTrouble::Damaged : StoreTrouble::CannotOpen, damaged ? movedAside_ : path_);
    return false;
}

void ProgressStore::UseFileBeside(const QString& tag)
{
    const QFileInfo file(options_.path);
    path_ = file.absolutePath() + QLatin1Char('/') + file.completeBaseName() + QLatin1Char('-') + tag +
            QLatin1Char('.') + file.suffix();
}

ProgressStore::Outcome ProgressStore::Prepare()
{
    QSqlQuery query(Database());
    query.setForwardOnly(true);
    const auto failure = [&query] {
        return IsDamageWhileOpening(query.lastError()) ? Outcome::Damaged : Outcome::Failed;
    };
    // The version first, from the header alone: a file this program does not understand is not touched, not
    // even switched to WAL.
    const QVariant version = Single(query, QStringLiteral("PRAGMA user_version"));
    if (!version.isValid())
        return failure();
    const int from = version.toInt();
    if (from < 0)
        return Outcome::Damaged;
    if (from > ProgressSchema::kCurrentVersion)
        return Outcome::Newer;
    // Read-only: the file is taken only as this version wrote it; nothing is switched or added.
    if (options_.readOnly)
        return from == ProgressSchema::kCurrentVersion ? Verify(from) : Outcome::Failed;
    // WAL: a write appends to the log, so a process killed mid-write leaves the file as it was; with
    // synchronous=NORMAL a commit does not wait for the disk.
    if (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL")))
        return failure();
    if (!query.next() || query.value(0).toString().compare(QStringLiteral("wal"), Qt::CaseInsensitive) != 0)
        return Outcome::Failed;
    if (!query.exec(QStringLiteral("PRAGMA synchronous=NORMAL")))
        return failure();
    query.finish();
    if (const Outcome migrated = Migrate(from); migrated != Outcome::Written)
        return migrated;
    return Verify(ProgressSchema::kCurrentVersion);
}

ProgressStore::Outcome ProgressStore::Migrate(int from)
{
    const std::vector<QStringList>& steps = ProgressSchema::Steps();
    // A long history takes seconds to bring up to date: the splash says how far it has come, statement by
    // statement (each one runs without events).
    int total = 0;
    for (int step = from; step < ProgressSchema::kCurrentVersion; ++step)
        total += static_cast<int>(steps[static_cast<std::size_t>(step)].size());
    int done = 0;
    for (; from < ProgressSchema::kCurrentVersion; ++from) {
        if (const Outcome begun = Exec(QStringLiteral("BEGIN IMMEDIATE")); begun != Outcome::Written)
            return begun;
        QStringList statements = steps[static_cast<std::size_t>(from)];
        statements << QStringLiteral("PRAGMA user_version = %1").arg(from + 1);
        for (const QString& sql : statements) {
            if (from > 0 && done < total)
                SplashStatus(texts::StatusHistoryUpdate(QString::number(++done), QString::number(total)));
            QSqlQuery query(Database());
            if (!query.exec(sql)) {
                // A step that cannot apply means the tables are not those of the version the file names.
                const Outcome failed = IsDamageWhileOpening(query.lastError()) ? Outcome::Damaged : Outcome::Failed;
                query.finish();
                Exec(QStringLiteral("ROLLBACK"));
                return failed;
            }
        }
        if (const Outcome committed = Exec(QStringLiteral("COMMIT")); committed != Outcome::Written) {
            Exec(QStringLiteral("ROLLBACK"));
            return committed;
        }
    }
    return Outcome::Written;
}

ProgressStore::Outcome ProgressStore::Verify(int version)
{
    Q_ASSERT(version == ProgressSchema::kCurrentVersion);
    QSqlQuery query(Database());
    query.setForwardOnly(true);
    // Compiling a statement compiles the triggers it fires, so a damaged trigger text shows here too.
    for (const QString& sql : {kInsertAnswer, kInsertCompletion, kInsertBand, kInsertSchedule,
                               kSelectAnswers.arg(QString()), kSelectSchedule, kSelectCompletions, kSelectBands,
                               kSelectTotals, kSelectQuarters, kSelectUnits, kSelectHardest}) {
        if (!query.prepare(sql))
            return IsDamageWhileOpening(query.lastError()) ? Outcome::Damaged : Outcome::Failed;
    }
    // A look at each table's and index's root and right edge, where the next rows go: a few pages whatever the
    // length of the history, unlike a full check, yet it finds a file whose first pages were overwritten.
    for (const QString& sql : kEdgeProbes) {
        if (!query.exec(sql))
            return IsDamageWhileOpening(query.lastError()) ? Outcome::Damaged : Outcome::Failed;
        while (query.next()) { }
    }
    query.prepare(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' AND name = ? AND "
                                 "tbl_name = 'answers'"));
    query.addBindValue(kSumsTrigger);
    if (!query.exec() || !query.next())
        return IsDamageWhileOpening(query.lastError()) ? Outcome::Damaged : Outcome::Failed;
    return query.value(0).toInt() == 1 ? Outcome::Written : Outcome::Damaged;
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
    const QString aside = DatedNameBeside(QStringLiteral("damaged"));
    if (!QFile::rename(path_, aside))
        return;
    const QString log = path_ + QStringLiteral("-wal");
    if (QFile::exists(log))
        QFile::rename(log, aside + QStringLiteral("-wal"));
    QFile::remove(path_ + QStringLiteral("-shm"));
    movedAside_ = aside;
}

QString ProgressStore::DatedNameBeside(const QString& tag) const
{
    const QFileInfo file(path_);
    const QString stamp = Clock().NowUtc().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    const QString base = file.absolutePath() + QLatin1Char('/') + file.completeBaseName() + QLatin1Char('-') + tag +
                         QLatin1Char('-') + stamp;
    QString name = base + QLatin1Char('.') + file.suffix();
    for (int n = 2; QFile::exists(name); ++n)
        name = base + QStringLiteral("-%1.").arg(n) + file.suffix();
    return name;
}

ProgressStore::Replaced ProgressStore::ReplaceWith(const QString& source, QString* keptAs)
{
    switch (StoreFile::Check(source)) {
    case StoreFile::Verdict::Usable: break;
    case StoreFile::Verdict::Newer: return Replaced::Newer;
    case StoreFile::Verdict::Damaged: return Replaced::Damaged;
    case StoreFile::Verdict::Missing:
    case StoreFile::Verdict::NotAStore: return Replaced::NotAStore;
    }
    // The incoming file is made whole beside the file in use first; only then is anything moved.
    const QString incoming = path_ + QStringLiteral(".incoming");
    if (!StoreFile::CopyInPlace(source, incoming))
        return Replaced::Failed;
    Close();
    // The last connection closed has put its log into the file; a log still there would be read into the new one.
    const bool hadFile = QFileInfo::exists(path_);
    const QString kept = DatedNameBeside(QStringLiteral("before-restore"));
    const bool swapped =
        !QFileInfo::exists(path_ + QStringLiteral("-wal")) &&
        (!hadFile || ::link(QFile::encodeName(path_).constData(), QFile::encodeName(kept).constData()) == 0) &&
        std::rename(QFile::encodeName(incoming).constData(), QFile::encodeName(path_).constData()) == 0;
    QFile::remove(incoming);
    if (swapped)
        QFile::remove(path_ + QStringLiteral("-shm"));
    else if (hadFile)
        QFile::remove(kept);
    Open();
    qint64 id = 0;
    Flush(&id);
    if (!swapped)
        return Replaced::Failed;
    ++generation_;
    if (keptAs)
        *keptAs = hadFile ? kept : QString();
    return Replaced::Done;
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
            query.prepare(kInsertAnswer);
            for (const QVariant& v :
                 {QVariant(row.time), QVariant(row.atMs), QVariant(row.unit), QVariant(row.card), QVariant(row.word),
                  row.stage, QVariant(row.kind), QVariant(row.verdict), QVariant(row.responseMs)})
                query.addBindValue(v);
            break;
        case Row::Table::Completion:
            query.prepare(kInsertCompletion);
            for (const QVariant& v : {QVariant(row.time), QVariant(row.unit), row.stage})
                query.addBindValue(v);
            break;
        case Row::Table::Band:
            query.prepare(kInsertBand);
            for (const QVariant& v :
                 {QVariant(row.time), QVariant(row.unit), QVariant(row.card), QVariant(row.word), QVariant(row.band)})
                query.addBindValue(v);
            break;
        case Row::Table::Schedule:
            query.prepare(kInsertSchedule);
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
            ++written_;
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
        Trouble(StoreTrouble::CannotWrite, path_);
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

std::vector<AnswerRecord> ProgressStore::WaitingAnswers() const
{
    std::vector<AnswerRecord> answers;
    for (const Row& row : waiting_) {
        if (row.table != Row::Table::Answer)
            continue;
        AnswerRecord a;
        a.time = QDateTime::fromMSecsSinceEpoch(row.atMs, Qt::UTC);
        a.unit = row.unit;
        a.card = row.card;
        a.word = row.word;
        a.stage = static_cast<StudyStage>(row.stage.toInt());
        a.kind = static_cast<AnswerKind>(row.kind);
        a.verdict = static_cast<AnswerVerdict>(row.verdict);
        a.responseMs = row.responseMs;
        answers.push_back(std::move(a));
    }
    return answers;
}

std::optional<qint64> ProgressStore::Keep(Row row)
{
    // The row waits in memory while the file cannot take it; past the limit, the newest are the ones lost.
    if (waiting_.size() < kMostWaiting)
        waiting_.push_back(std::move(row));
    if (options_.readOnly)
        return std::nullopt;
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
        query.prepare(kInsertAnswer);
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
    if (!query.exec()) {
        NoteDamage(query.lastError());
        return rows;
    }
    while (query.next())
        rows.push_back(read(query));
    NoteDamage(query.lastError());
    return rows;
}

void ProgressStore::NoteDamage(const QSqlError& error) const
{
    // Damage deep in the file, past what the opening looks at: the next opening checks the file in full and
    // moves it aside. This run goes on with what still reads; its answers are written all the same.
    if (!IsDamage(error))
        return;
    QFile mark(StoreFile::SuspectMark(path_));
    mark.open(QIODevice::WriteOnly);
}

std::vector<AnswerRecord> ProgressStore::SelectAnswers(const QString& where, const QVariant& value) const
{
    return SelectRows<AnswerRecord>(kSelectAnswers.arg(where), value, [](const QSqlQuery& query) {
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
    return SelectRows<ScheduleRecord>(kSelectSchedule, QVariant(), [](const QSqlQuery& query) {
        return ScheduleRecord{query.value(0).toString(),  query.value(1).toInt(),    query.value(2).toInt(),
                              query.value(3).toDouble(),  query.value(4).toDouble(), query.value(5).toLongLong(),
                              query.value(6).toLongLong()};
    });
}

std::vector<std::pair<int, std::optional<StudyStage>>> ProgressStore::Completions() const
{
    using Done = std::pair<int, std::optional<StudyStage>>;
    return SelectRows<Done>(kSelectCompletions, QVariant(), [](const QSqlQuery& query) {
        std::optional<StudyStage> stage;
        if (!query.value(1).isNull())
            stage = static_cast<StudyStage>(query.value(1).toInt());
        return Done{query.value(0).toInt(), stage};
    });
}

std::vector<std::pair<QString, SpeakingBand>> ProgressStore::SpeakingBands() const
{
    using Band = std::pair<QString, SpeakingBand>;
    return SelectRows<Band>(kSelectBands, QVariant(), [](const QSqlQuery& query) {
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
    if (query.exec(kSelectTotals) && query.next()) {
        s.totalAnswers = static_cast<qint64>(query.value(0).toDouble());
        s.totalRight = static_cast<qint64>(query.value(1).toDouble());
    }
    if (s.totalAnswers == 0)
        return s;

    // Quarters of an hour into the learner's local days: the offset is a whole number of quarters.
    constexpr qint64 kQuarterMs = 15 * 60 * 1000;
    const qint64 offsetMs = static_cast<qint64>(offset) * 1000;
    const qint64 fromMs = QDateTime(first, QTime(0, 0), Qt::UTC).toMSecsSinceEpoch() - offsetMs;
    // Bounded on both sides, so that a stored quarter far out of range never reaches the arithmetic below.
    query.prepare(kSelectQuarters);
    query.addBindValue(fromMs / kQuarterMs);
    query.addBindValue(fromMs / kQuarterMs + static_cast<qint64>(days) * 24 * 4);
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

    if (query.exec(kSelectUnits)) {
        while (query.next())
            s.units.push_back(UnitProgress{query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt()});
    }

    query.prepare(kSelectHardest);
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
