#pragma once
// The run's progress store: opened at start in the learner's data folder, after the single-instance lock is
// held, and handed to the lesson window. Trouble with its file is told once, through the message box, after
// the step in progress has finished.
#include "progress/ProgressStore.h"

#include <memory>

namespace vx {

std::unique_ptr<ProgressStore> OpenProgressStore(ProgressClock& clock,
                                                 const QString& path = ProgressStore::DefaultPath());

} // namespace vx
