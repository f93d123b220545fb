#include "progress/ProgressSchema.h"

namespace vx {

const std::vector<QStringList>& ProgressSchema::Steps()
{
    static const std::vector<QStringList> steps = {
        // 0 -> 1: answers and completions. Times are ISO 8601 UTC text, so they sort as they read.
        {
            QStringLiteral("CREATE TABLE answers ("
                           "id INTEGER PRIMARY KEY, time TEXT NOT NULL, unit INTEGER NOT NULL, "
                           "card INTEGER NOT NULL, word TEXT NOT NULL, stage INTEGER NOT NULL, "
                           "kind INTEGER NOT NULL, verdict INTEGER NOT NULL, response_ms INTEGER NOT NULL)"),
            // A row without a stage is the completion of the whole unit.
            QStringLiteral("CREATE TABLE completions ("
                           "id INTEGER PRIMARY KEY, time TEXT NOT NULL, unit INTEGER NOT NULL, stage INTEGER)"),
        },
        // 1 -> 2: the speaking stage's band; each answer's time as milliseconds since 1970 as well; and running
        // sums that triggers keep in the answer's own transaction, so that the statistics read a few hundred
        // rows however long the history grows. Answers already there are summed once here.
        {
            QStringLiteral("CREATE TABLE speaking_bands ("
                           "id INTEGER PRIMARY KEY, time TEXT NOT NULL, unit INTEGER NOT NULL, "
                           "card INTEGER NOT NULL, word TEXT NOT NULL, band INTEGER NOT NULL)"),
            QStringLiteral("ALTER TABLE answers ADD COLUMN at_ms INTEGER"),
            QStringLiteral(
                "UPDATE answers SET at_ms = CAST(ROUND((julianday(time) - 2440587.5) * 86400000) AS INTEGER)"),
            QStringLiteral("CREATE INDEX answers_by_at ON answers (at_ms)"),
            // Per quarter of an hour (every time zone's offset is a whole number of quarters): answers by verdict
            // and the time at work, which is each answer's pause since the one before, or its own response time
            // when that pause was longer than five minutes (a new sitting).
            QStringLiteral("CREATE TABLE answer_quarters (quarter INTEGER PRIMARY KEY, right_n INTEGER NOT NULL, "
                           "late_n INTEGER NOT NULL, wrong_n INTEGER NOT NULL, spent_ms INTEGER NOT NULL)"),
            QStringLiteral("CREATE TABLE unit_sums (unit INTEGER PRIMARY KEY, answers INTEGER NOT NULL, "
                           "right_n INTEGER NOT NULL)"),
            QStringLiteral("CREATE TABLE word_sums (word TEXT PRIMARY KEY, answers INTEGER NOT NULL, "
                           "misses INTEGER NOT NULL, last_ms INTEGER NOT NULL, last_verdict INTEGER NOT NULL, "
                           "unit INTEGER NOT NULL)"),
            QStringLiteral("INSERT INTO answer_quarters SELECT at_ms / 900000, TOTAL(verdict = 1), TOTAL(verdict = 2), "
                           "TOTAL(verdict = 3), TOTAL(spent) FROM (SELECT at_ms, verdict, COALESCE(CASE WHEN "
                           "at_ms - LAG(at_ms) OVER w <= %1 THEN at_ms - LAG(at_ms) OVER w END, response_ms) "
                           "AS spent FROM answers WINDOW w AS (ORDER BY at_ms)) GROUP BY at_ms / 900000")
                .arg(kLongestPauseMs),
            QStringLiteral(
                "INSERT INTO unit_sums SELECT unit, COUNT(*), TOTAL(verdict = 1) FROM answers GROUP BY unit"),
            // With MAX() the bare columns come from the latest answer.
            QStringLiteral("INSERT INTO word_sums SELECT word, COUNT(*), TOTAL(verdict <> 1), MAX(at_ms), verdict, "
                           "unit FROM answers GROUP BY word"),
            QStringLiteral(
                "CREATE TRIGGER answers_summed AFTER INSERT ON answers BEGIN "
                "INSERT INTO answer_quarters VALUES (NEW.at_ms / 900000, NEW.verdict = 1, NEW.verdict = 2, "
                "NEW.verdict = 3, COALESCE((SELECT CASE WHEN NEW.at_ms - MAX(at_ms) <= %1 "
                "THEN NEW.at_ms - MAX(at_ms) END FROM answers WHERE at_ms < NEW.at_ms), NEW.response_ms)) "
                "ON CONFLICT (quarter) DO UPDATE SET right_n = right_n + excluded.right_n, "
                "late_n = late_n + excluded.late_n, wrong_n = wrong_n + excluded.wrong_n, "
                "spent_ms = spent_ms + excluded.spent_ms; "
                "INSERT INTO unit_sums VALUES (NEW.unit, 1, NEW.verdict = 1) ON CONFLICT (unit) DO UPDATE SET "
                "answers = answers + 1, right_n = right_n + excluded.right_n; "
                "INSERT INTO word_sums VALUES (NEW.word, 1, NEW.verdict <> 1, NEW.at_ms, NEW.verdict, NEW.unit) "
                "ON CONFLICT (word) DO UPDATE SET answers = answers + 1, misses = misses + excluded.misses, "
                "last_verdict = CASE WHEN excluded.last_ms >= last_ms THEN excluded.last_verdict ELSE last_verdict "
                "END, "
                "unit = CASE WHEN excluded.last_ms >= last_ms THEN excluded.unit ELSE unit END, "
                "last_ms = MAX(last_ms, excluded.last_ms); "
                "END")
                .arg(kLongestPauseMs),
        },
        // 2 -> 3: the review schedule, one row per word that has entered it.
        {
            QStringLiteral("CREATE TABLE schedule (word TEXT PRIMARY KEY, unit INTEGER NOT NULL, "
                           "card INTEGER NOT NULL, stability REAL NOT NULL, difficulty REAL NOT NULL, "
                           "last_s INTEGER NOT NULL, due_s INTEGER NOT NULL)"),
        },
    };
    return steps;
}

} // namespace vx
