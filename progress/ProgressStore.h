#pragma once
// The learner's history in one SQLite file (Qt SQL's SQLite driver, WAL mode, synchronous=NORMAL): each judged
// answer one row in its own transaction, stage and unit completions, the speaking stage's band.
//
// The store never stands in the learner's way. A file that cannot be opened or written, or is damaged, costs
// no answer: rows that could not be written wait in memory and go in with the next write that succeeds. A
// damaged file is moved aside (kept, its name dated) and a new one started. A file this program does not
// understand (from a newer version) or a path that is a symbolic link is never written: the history goes into a
// file beside it. Whatever the trouble, the owner hears of it once, through the handler, and the lesson goes on.
#include "progress/ProgressClock.h"
#include "progress/ProgressRecords.h"
#include "progress/ProgressStatistics.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariant>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace vx {

enum class StoreTrouble {
    CannotOpen, // the folder or the file cannot be made or opened
    CannotWrite, // a write failed (disk full, file made read-only)
    Damaged, // the file is not a sound database, or not the schema its version promises; it was moved aside
    Newer, // the file was written by a newer program: left as it is, the history goes into a file beside it
    Linked, // the path is a symbolic link: not followed, the history goes into a file beside it
    ReadOnly, // opened for reading only, as asked: answers wait in memory
};

class ProgressStore {
public:
    struct Options {
        QString path; // the database file; its folder is made when missing
        ProgressClock* clock = nullptr; // must outlive the store
        // Called at most once in the store's life, at the first trouble; `where` is the file concerned (the
        // moved-aside file for a damaged one, the file used instead for a newer or linked one).
        std::function<void(StoreTrouble trouble, const QString& where)> onTrouble;
        // Reads the history but never writes the file (another copy may be writing it): every row waits in
        // memory, and the owner hears of it once, as ReadOnly.
        bool readOnly = false;
    };

    explicit ProgressStore(Options options);
    ~ProgressStore();
    ProgressStore(const ProgressStore&) = delete;
    ProgressStore& operator=(const ProgressStore&) = delete;

    // `$XDG_DATA_HOME/voxtera/progress.sqlite` (~/.local/share when it is not set).
    static QString DefaultPath();

    // A file is open and ready to take rows.
    bool Ready() const { return ready_; }
    // The file in use: the path asked for, or the file beside it when that one could not be used as it stands.
    const QString& Path() const { return path_; }
    // The path the owner asked for.
    const QString& AskedPath() const { return options_.path; }
    bool ReadOnly() const { return options_.readOnly; }
    // Rows written into the file by this store so far.
    int Written() const { return written_; }
    // Goes up each time another file is taken in (ReplaceWith): what was read from the old one is stale.
    int Generation() const { return generation_; }
    ProgressClock& Clock() const { return *options_.clock; }
    // The schema version of the open file (0 when none is open).
    int SchemaVersion() const;
    // Rows that could not be written yet.
    int Waiting() const { return static_cast<int>(waiting_.size()); }
    // The answers among them, oldest first, with the times they were given.
    std::vector<AnswerRecord> WaitingAnswers() const;
    // Where the last damaged file went (empty when none was).
    const QString& MovedAside() const { return movedAside_; }

    // Stamps the answer with the clock's time and writes it. The row's id once it is in the file; nothing when
    // it waits in memory for a later write.
    std::optional<qint64> RecordAnswer(const AnswerRecord& answer);
    bool RecordStageDone(int unit, StudyStage stage);
    bool RecordUnitDone(int unit);
    std::optional<qint64> RecordSpeakingBand(int unit, int card, const QString& word, SpeakingBand band);

    // Puts the word into the review schedule, or its new state over the old one.
    bool KeepSchedule(const ScheduleRecord& word);

    enum class Replaced { Done, NotAStore, Newer, Damaged, Failed };
    // Takes in `source` (a backup, or a history brought from another machine) in place of the file in use. The
    // file in use stays beside it under a dated name, given in `keptAs`, so that taking that file in undoes the
    // step. Nothing changes unless the whole swap succeeds; answers waiting in memory go into the new file.
    Replaced ReplaceWith(const QString& source, QString* keptAs = nullptr);

    // Adds answers with the times they carry in one transaction: for generated histories and imports.
    bool AddHistory(const std::vector<AnswerRecord>& answers);

    // The whole history of answers, oldest first.
    std::vector<AnswerRecord> Answers() const;
    // The answers given to the cards of one unit, oldest first.
    std::vector<AnswerRecord> AnswersOfUnit(int unit) const;
    // Every word in the review schedule.
    std::vector<ScheduleRecord> Schedule() const;
    // Stage completions as (unit, stage) and unit completions with no stage, oldest first.
    std::vector<std::pair<int, std::optional<StudyStage>>> Completions() const;
    std::vector<std::pair<QString, SpeakingBand>> SpeakingBands() const;

    // The last `days` local days up to today, every unit, and the `hardest` words with the most misses.
    ProgressStatistics Statistics(int days = 30, int hardest = 15) const;

private:
    // A row on its way into the file.
    struct Row {
        enum class Table { Answer, Completion, Band, Schedule };
        Table table = Table::Answer;
        QString time;
        qint64 atMs = 0;
        int unit = 0;
        int card = 0;
        QString word;
        QVariant stage; // null for a unit's completion
        int kind = 0;
        int verdict = 0;
        int responseMs = 0;
        int band = 0;
        double stability = 0;
        double difficulty = 0;
        qint64 lastS = 0;
        qint64 dueS = 0;
    };
    enum class Outcome { Written, Failed, Damaged, Newer };

    bool Open();
    bool OpenFile();
    Outcome Prepare();
    Outcome Migrate(int from);
    Outcome Verify(int version);
    // Uses `<name>-<tag>.<suffix>` beside the asked-for path from now on.
    void UseFileBeside(const QString& tag);
    void Close();
    void MoveAside();
    // `<name>-<tag>-<time>.<suffix>` beside the file in use, not yet taken.
    QString DatedNameBeside(const QString& tag) const;
    // Queues the row and writes what waits; the new row's id once it is in the file.
    std::optional<qint64> Keep(Row row);
    bool Flush(qint64* lastId);
    Outcome Write(const Row& row, qint64* id);
    Outcome Exec(const QString& sql);
    void Trouble(StoreTrouble trouble, const QString& where);
    QSqlDatabase Database() const;
    void NoteDamage(const QSqlError& error) const;
    std::vector<AnswerRecord> SelectAnswers(const QString& where, const QVariant& value) const;
    // The rows of `sql` (with `value` bound when valid), each made by `read`; none when no file is open or the
    // statement fails.
    template <typename Row, typename Read>
    std::vector<Row> SelectRows(const QString& sql, const QVariant& value, Read read) const;

    Options options_;
    QString path_;
    QString connection_;
    bool ready_ = false;
    bool told_ = false;
    int written_ = 0;
    int generation_ = 0;
    std::deque<Row> waiting_;
    QString movedAside_;
};

} // namespace vx
