#pragma once
// A made-up but plausible history of answers: sessions on most days, a few words that stay hard, accuracy
// that grows with practice. For the statistics window's pictures, its benchmark and the export's tests; the
// same seed gives the same history.
#include "progress/ProgressRecords.h"

#include <QDateTime>

#include <vector>

namespace vx {

class GeneratedHistory {
public:
    // About `answers` answers over the `days` days that end at `endUtc`, oldest first.
    static std::vector<AnswerRecord> Make(const QDateTime& endUtc, int days, int answers, quint32 seed = 1);
};

} // namespace vx
