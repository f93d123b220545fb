/*
 * Opens the progress store with a callback that turns file trouble into a message box. At the end
 * of a run it offers to export the answers the store never wrote.
 */
#include "app/ProgressSetup.h"

#include "progress/CsvExport.h"
#include "text/Catalog.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>

namespace vx {

namespace {

Message<1> MessageOf(StoreTrouble trouble)
{
    switch (trouble) {
    case StoreTrouble::CannotOpen: return texts::ProgressCannotOpen;
    case StoreTrouble::CannotWrite: return texts::ProgressCannotWrite;
    case StoreTrouble::Damaged: return texts::ProgressDamaged;
    case StoreTrouble::Newer: return texts::ProgressNewer;
    case StoreTrouble::Linked: return texts::ProgressLinked;
    case StoreTrouble::ReadOnly: return texts::ProgressReadOnly;
    }
    // Reached only by a value outside the listed cases; it falls back to the write message.
    return texts::ProgressCannotWrite;
}

} // namespace

std::unique_ptr<ProgressStore> OpenProgressStore(ProgressClock& clock, const QString& path, bool readOnly)
{
    return std::make_unique<ProgressStore>(ProgressStore::Options{
        path, &clock,
        [](StoreTrouble trouble, const QString& where) {
            // Not in the middle of a judgement: the box waits for the event loop.
            QTimer::singleShot(0, QCoreApplication::instance(), [trouble, where] {
                // The trouble and the path are captured by value, so the box still has them after
                // the callback returns; the path is shown with native separators.
                ShowMessage(MessageOf(trouble), box::Exclamation, QDir::toNativeSeparators(where));
            });
        },
        readOnly});
}

bool OfferToSaveWaitingAnswers(const ProgressStore& store, const std::function<QString()>& choosePath)
{
    const std::vector<AnswerRecord> waiting = store.WaitingAnswers();
    if (waiting.empty())
        return true;
    // The waiting count goes into the question; for example, 3 waiting answers show 3. Declining,
    // or choosing no path, gives false.
    if (ShowMessage(texts::ProgressUnsavedAtExit, box::YesNo | box::Exclamation,
                    QString::number(static_cast<qsizetype>(waiting.size()))) != Answer::Yes)
        return false;
    const QString path = choosePath();
    if (path.isEmpty())
        return false;
    QString error;
    if (CsvExport::Write(waiting, path, &error)) {
        ShowMessage(texts::StatsExportDone, box::Information, QDir::toNativeSeparators(path));
        return true;
    }
    // A failed write reports the path and the exporter's error text, and still gives false.
    ShowMessage(texts::StatsExportFailed, box::Exclamation, QDir::toNativeSeparators(path), error);
    return false;
}

} // namespace vx
