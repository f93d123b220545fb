#pragma once
// The run's progress store: opened at start in the learner's data folder, after the single-instance lock is
// held, and handed to the lesson window. Trouble with its file is told once, through the message box, after
// the step in progress has finished.
#include "progress/ProgressStore.h"

#include <QString>

#include <functional>
#include <memory>

namespace vx {

// `readOnly` when no single-instance lock could be had: another copy may be writing the file.
std::unique_ptr<ProgressStore> OpenProgressStore(ProgressClock& clock,
                                                 const QString& path = ProgressStore::DefaultPath(),
                                                 bool readOnly = false);

// At the end of a run whose answers could not all be written: asks whether to save the ones still waiting as
// CSV, at the path `choosePath` gives (empty to give up). True when nothing was left unsaved.
bool OfferToSaveWaitingAnswers(const ProgressStore& store, const std::function<QString()>& choosePath);

} // namespace vx
