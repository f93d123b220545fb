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
        // 1 -> 2: the speaking stage's band, and the indexes the statistics read through.
        {
            QStringLiteral("CREATE TABLE speaking_bands ("
                           "id INTEGER PRIMARY KEY, time TEXT NOT NULL, unit INTEGER NOT NULL, "
                           "card INTEGER NOT NULL, word TEXT NOT NULL, band INTEGER NOT NULL)"),
            QStringLiteral("CREATE INDEX answers_by_time ON answers (time, verdict, response_ms)"),
            QStringLiteral("CREATE INDEX answers_by_unit ON answers (unit, verdict)"),
            QStringLiteral("CREATE INDEX answers_by_word ON answers (word, time, verdict, unit)"),
        },
    };
    return steps;
}

} // namespace vx
