#pragma once
// The word list: writes the unit's words, translations and example phrases into a printable document from the
// program's template, and opens it with the desktop's program for its type.
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace vx {

struct LessonSession;

class PictureControl;

class WordListForm : public QDialog {
    Q_OBJECT
public:
    // `session`: the unit whose words are written; it must outlive the dialog.
    explicit WordListForm(const LessonSession& session, QWidget* parent = nullptr);

    // Where the document is written: the learner's data folder unless a test gives another.
    QString DocumentPath() const;
    void SetDocumentFolder(const QString& folder) { folder_ = folder; }
    // What the document names as its unit; the number of the unit on screen unless given (a review names the
    // units its words come from).
    void SetUnitLabel(const QString& label) { unitLabel_ = label; }
    // How many of the session's cards the list holds: the whole unit unless given (a review's words fill the
    // first cards only).
    void SetCardCount(int cards) { cardCount_ = cards; }

    // Reads the template, fills it for the loaded unit and writes the document whole, then opens it. A
    // template that cannot be read or a document that cannot be written is reported with the file's name
    // and leaves no document behind. True when the document was written.
    bool WriteAndOpen();
    // A click on the write button from the program, as the learner's would be.
    void ClickWrite();

private:
    void WriteClicked();

    const LessonSession& session_;
    QString folder_;
    QString unitLabel_;
    int cardCount_ = -1;
    PictureControl* picture_ = nullptr;
    QLabel* firstText_ = nullptr;
    QLabel* secondText_ = nullptr;
    QLabel* lowerText_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* writeButton_ = nullptr;
};

// The word list button: the dialog, with the button's picture, placed over `over` (the lesson window), modal.
// A review gives the units its words come from and how many words it holds.
void ShowWordList(QWidget* over, const LessonSession& session, const QString& unitLabel = QString(),
                  int cardCount = -1);

} // namespace vx
