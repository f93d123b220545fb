#pragma once
// The learner's history looked after around a run: once the lesson window is up, the day's backup (when none
// was made today) and the weekly full check run on a worker thread, so the lesson never waits for them; at the
// end of a run that wrote answers, the day's copy is renewed. A store that is read-only, not open, or not the
// file the learner's history lives in (a newer version's or a link's stand-in) is left alone.
#include "progress/ProgressStore.h"

#include <thread>

namespace vx {

class HistoryCare {
public:
    explicit HistoryCare(ProgressStore& store);
    ~HistoryCare();
    HistoryCare(const HistoryCare&) = delete;
    HistoryCare& operator=(const HistoryCare&) = delete;

    // Starts the worker; does nothing the second time.
    void Start();
    // Waits for the worker, then renews the day's copy if this run wrote answers.
    void Finish();

private:
    QDate Today() const;
    bool Cared() const;

    ProgressStore& store_;
    std::thread worker_;
    bool started_ = false;
    bool finished_ = false;
};

} // namespace vx
