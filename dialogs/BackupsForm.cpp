/*
 * Lists the daily copies kept beside the learner's history file and lets the learner restore one,
 * export the history to a file or import one. Each list item keeps the copy's path in UserRole and
 * a shorter day text in kDayRole. The Restore button is enabled only while the current item
 * carries a path, so the placeholder row shown when there are no copies cannot be restored.
 * Restore and import both ask first and then go through Replace, which reports the store's
 * outcome, calls onReplaced on success and refills the list. The path choosers are function
 * members, so the dialogs can be replaced.
 */
#include "dialogs/BackupsForm.h"

#include "dialogs/DialogLook.h"
#include "progress/ProgressStore.h"
#include "progress/StoreBackups.h"
#include "progress/StoreFile.h"
#include "text/Catalog.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx {

namespace {

// A backup's size, rounded up, so that a small copy never reads as 0.
constexpr qint64 kBytesPerKilobyte = 1024;
// The item's day as the restore question names it.
constexpr int kDayRole = Qt::UserRole + 1;

} // namespace

BackupsForm::BackupsForm(ProgressStore& store, QWidget* parent) : QDialog(parent, FixedDialogFlags()), store_(store)
{
    setWindowTitle(texts::BackupsTitle());
    setFont(DialogFont(false));
    // By default export asks through a save dialog starting in the home folder with the catalog's
    // file name, and import through an open dialog in the home folder.
    ChooseExportPath = [this] {
        return AskSavePath(this, texts::BackupsExport(), texts::BackupsExportName(), texts::BackupsFileFilter());
    };
    ChooseImportPath = [this] {
        return QFileDialog::getOpenFileName(this, texts::BackupsImport(), QDir::homePath(), texts::BackupsFileFilter());
    };

    auto* layout = new QVBoxLayout(this);
    about_ = new QLabel(this);
    about_->setTextFormat(Qt::PlainText);
    about_->setWordWrap(true);
    about_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(about_);
    list_ = new QListWidget(this);
    list_->setAccessibleName(texts::A11yBackupsList());
    layout->addWidget(list_, 1);

    auto* actions = new QHBoxLayout();
    restoreButton_ = new QPushButton(texts::BackupsRestore(), this);
    exportButton_ = new QPushButton(texts::BackupsExport(), this);
    importButton_ = new QPushButton(texts::BackupsImport(), this);
    closeButton_ = new QPushButton(texts::StatsClose(), this);
    closeButton_->setDefault(true);
    actions->addWidget(restoreButton_);
    actions->addWidget(exportButton_);
    actions->addWidget(importButton_);
    actions->addStretch(1);
    actions->addWidget(closeButton_);
    layout->addLayout(actions);
    setTabOrder(list_, restoreButton_);
    setTabOrder(restoreButton_, exportButton_);
    setTabOrder(exportButton_, importButton_);
    setTabOrder(importButton_, closeButton_);

    // The row is -1 after the list is cleared, and the placeholder item has no UserRole data, so
    // in both cases Restore stays off.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        restoreButton_->setEnabled(row >= 0 && list_->item(row)->data(Qt::UserRole).isValid());
    });
    connect(restoreButton_, &QPushButton::clicked, this, [this] { ClickRestore(); });
    connect(exportButton_, &QPushButton::clicked, this, [this] { ClickExport(); });
    connect(importButton_, &QPushButton::clicked, this, [this] { ClickImport(); });
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);
    Fill();
    closeButton_->setFocus();
    resize(620, 320);
}

void BackupsForm::Fill()
{
    // The copies are found from the store's own path, and their folder is shown with native
    // separators.
    const StoreBackups backups(store_.Path());
    about_->setText(LabelText(texts::BackupsAbout, QDir::toNativeSeparators(backups.Folder())));
    list_->clear();
    // Dates are always written in Russian: with the weekday in the list, without it in the restore
    // question.
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    for (const StoreBackups::Backup& b : backups.List()) {
        // Sizes are rounded up to whole kilobytes: 1 byte gives (1 + 1023) / 1024 = 1, 1024 gives
        // 1, 1025 gives 2.
        auto* item = new QListWidgetItem(
            texts::BackupsItem(russian.toString(b.day, QStringLiteral("d MMMM yyyy, dddd")),
                               russian.toString((b.bytes + kBytesPerKilobyte - 1) / kBytesPerKilobyte)),
            list_);
        item->setData(Qt::UserRole, b.path);
        item->setData(kDayRole, russian.toString(b.day, QStringLiteral("d MMMM yyyy")));
    }
    // The placeholder gets no flags, so it cannot be selected or made current.
    if (list_->count() == 0) {
        auto* none = new QListWidgetItem(texts::BackupsNone(), list_);
        none->setFlags(Qt::NoItemFlags);
    }
    // After every fill nothing is selected and Restore is off until a copy is picked; export
    // depends only on the store being ready.
    list_->setCurrentRow(-1);
    restoreButton_->setEnabled(false);
    exportButton_->setEnabled(store_.Ready());
}

QStringList BackupsForm::Listed() const
{
    QStringList rows;
    for (int i = 0; i < list_->count(); ++i)
        rows << list_->item(i)->text();
    return rows;
}

void BackupsForm::Select(int row)
{
    list_->setCurrentRow(row);
}

void BackupsForm::ClickRestore()
{
    const QListWidgetItem* item = list_->currentItem();
    // The same check guards a call from code as guards the button, so ClickRestore does nothing
    // without a selectable copy.
    if (!restoreButton_->isEnabled() || !item)
        return;
    const QString day = item->data(kDayRole).toString();
    // Any answer but Yes leaves the history untouched.
    if (ShowMessage(texts::BackupsRestoreAsk, box::YesNo | box::Question | box::SecondDefault, day) != Answer::Yes)
        return;
    Replace(item->data(Qt::UserRole).toString());
}

void BackupsForm::ClickImport()
{
    // A missing chooser or a cancelled choice gives an empty path, and nothing happens.
    const QString path = ChooseImportPath ? ChooseImportPath() : QString();
    if (path.isEmpty())
        return;
    if (ShowMessage(texts::BackupsImportAsk, box::YesNo | box::Question | box::SecondDefault,
                    QDir::toNativeSeparators(path)) != Answer::Yes)
        return;
    Replace(path);
}

void BackupsForm::Replace(const QString& source)
{
    QString kept;
    const QString shown = QDir::toNativeSeparators(source);
    // On success the store reports in `kept` where the replaced file went, and that path is shown.
    // A failure names the store's own path, and the refusals name the chosen source.
    switch (store_.ReplaceWith(source, &kept)) {
    case ProgressStore::Replaced::Done:
        if (onReplaced)
            onReplaced();
        ShowMessage(texts::BackupsReplaced, box::Information, QDir::toNativeSeparators(kept));
        break;
    case ProgressStore::Replaced::NotAStore: ShowMessage(texts::BackupsNotAStore, box::Exclamation, shown); break;
    case ProgressStore::Replaced::Newer: ShowMessage(texts::BackupsNewer, box::Exclamation, shown); break;
    case ProgressStore::Replaced::Damaged: ShowMessage(texts::BackupsDamaged, box::Exclamation, shown); break;
    case ProgressStore::Replaced::Failed:
        ShowMessage(texts::BackupsFailed, box::Exclamation, QDir::toNativeSeparators(store_.Path()));
        break;
    }
    // Refilled after every outcome, so the list matches the backup folder as it now is.
    Fill();
}

void BackupsForm::ClickExport()
{
    const QString path = ChooseExportPath ? ChooseExportPath() : QString();
    if (path.isEmpty())
        return;
    QString error;
    // Export copies the store file to the chosen path; on failure the copy's error text is shown
    // with the path.
    if (StoreFile::CopyInPlace(store_.Path(), path, &error))
        ShowMessage(texts::BackupsExported, box::Information, QDir::toNativeSeparators(path));
    else
        ShowMessage(texts::StatsExportFailed, box::Exclamation, QDir::toNativeSeparators(path), error);
}

} // namespace vx
