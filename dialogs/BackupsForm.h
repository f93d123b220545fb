#pragma once
// The backups of the learner's history: the daily copies (newest first) with a restore, and the whole history
// saved to one file or taken in from one, to move it to another machine. Every replacement asks first, keeps
// the file it replaces beside it, and says where; a file that is not a usable history changes nothing.
#include <QDialog>

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

namespace vx {

class ProgressStore;

class BackupsForm : public QDialog {
    Q_OBJECT
public:
    BackupsForm(ProgressStore& store, QWidget* parent = nullptr);

    // Where the export goes and where the import comes from: the learner picks a file; tests put in their own.
    // Empty: nothing happens.
    std::function<QString()> ChooseExportPath;
    std::function<QString()> ChooseImportPath;
    // Called after the history was replaced, so that what was read from the old one is read again.
    std::function<void()> onReplaced;

    // The copies as listed, and the learner's actions, as clicks on the buttons would run them.
    QStringList Listed() const;
    void Select(int row);
    void ClickRestore();
    void ClickExport();
    void ClickImport();

private:
    void Fill();
    void Replace(const QString& source);

    ProgressStore& store_;
    QLabel* about_ = nullptr;
    QListWidget* list_ = nullptr;
    QPushButton* restoreButton_ = nullptr;
    QPushButton* exportButton_ = nullptr;
    QPushButton* importButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

} // namespace vx
