#include "app/ProgressSetup.h"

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
    }
    return texts::ProgressCannotWrite;
}

} // namespace

std::unique_ptr<ProgressStore> OpenProgressStore(ProgressClock& clock, const QString& path)
{
    return std::make_unique<ProgressStore>(ProgressStore::Options{
        path, &clock, [](StoreTrouble trouble, const QString& where) {
            // Not in the middle of a judgement: the box waits for the event loop.
            QTimer::singleShot(0, QCoreApplication::instance(), [trouble, where] {
                ShowMessage(MessageOf(trouble), box::Exclamation, QDir::toNativeSeparators(where));
            });
        }});
}

} // namespace vx
