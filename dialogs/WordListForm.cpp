/*
 * Builds a fixed-size modal dialog, laid out in twips, that holds a picture, three plain-text
 * labels and cancel and write buttons, and writes a word list for a lesson session. The write
 * button, whether clicked or triggered through ClickWrite, runs WriteAndOpen and then accepts the
 * dialog. WriteAndOpen reads the template from the program folder, collects the session's cards,
 * trims them to the card count, fills the template with the unit label and writes the result to
 * DocumentPath. It opens the document only when every step succeeded. ShowWordList sets the label
 * and card count before exec, so they are in place before any click.
 */
#include "WordListForm.h"
#include "practice/LessonSession.h"

#include "dialogs/DialogLook.h"
#include "practice/WordListDocument.h"
#include "support/Globals.h"
#include "support/SystemKit.h"
#include "text/Catalog.h"
#include "widgets/FormKit.h"
#include "widgets/PictureControl.h"
#include "widgets/Pictures.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <optional>

namespace vx {

namespace {

constexpr BoxStyle kStyleStop = box::Stop;
constexpr Short kShortTemplate = Short::WordListTemplate;
constexpr Short kShortDocument = Short::WordListDocument;

// The hourglass over the window and its buttons for as long as the object lives.
class BusyPointer {
public:
    // Setting and restoring the cursor are paired through this object's lifetime, and copying is
    // deleted so one setting is never restored twice.
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

} // namespace

WordListForm::WordListForm(const LessonSession& session, QWidget* parent)
    : QDialog(parent, FixedDialogFlags()), session_(session)
{
    InitPictures();
    setFont(DialogFont());
    // Takes the lesson window's icon when there is one, and otherwise the program icon.
    setWindowIcon(LessonWindow() ? LessonWindow()->windowIcon() : ProgramIcon());
    // Design size 5745 x 2370 twips with its frame; this is the client area.
    SetFixedClientTwips(this, 5655, 1980);

    picture_ = new PictureControl(this);
    picture_->SetStretch(true);
    picture_->SetPicture(QStringLiteral(":/pictures/word-list.svg"));
    SetTwipsGeometry(picture_, 120, 120, 645, 555);
    firstText_ = new QLabel(this);
    firstText_->setTextFormat(Qt::PlainText); // catalog and course texts are never markup
    firstText_->setWordWrap(true);
    SetTwipsGeometry(firstText_, 900, 120, 4635, 270);
    secondText_ = new QLabel(this);
    secondText_->setTextFormat(Qt::PlainText);
    secondText_->setFont(DialogFont(false));
    secondText_->setWordWrap(true);
    SetTwipsGeometry(secondText_, 900, 420, 4635, 480);
    lowerText_ = new QLabel(this);
    lowerText_->setTextFormat(Qt::PlainText);
    lowerText_->setFont(DialogFont(false));
    lowerText_->setWordWrap(true);
    SetTwipsGeometry(lowerText_, 120, 960, 5415, 450);
    cancelButton_ = new QPushButton(this);
    SetTwipsGeometry(cancelButton_, 2700, 1500, 1350, 375);
    writeButton_ = new QPushButton(this);
    SetTwipsGeometry(writeButton_, 4185, 1500, 1350, 375);
    // Enter presses the write button, or the button that has the focus; Esc rejects the dialog, as the cancel
    // button does.
    writeButton_->setDefault(true);
    // Tab moves from cancel to write.
    setTabOrder(cancelButton_, writeButton_);
    writeButton_->setFocus();
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(writeButton_, &QPushButton::clicked, this, &WordListForm::WriteClicked);

    // Centring and fitting to the display come first, so setFixedSize then freezes the size that
    // fitting produced.
    CentreOverLessonWindow(this);
    FitFormToDisplay(this);
    setFixedSize(size());
    picture_->setAccessibleName(texts::A11yWordListPicture());
    firstText_->setText(LabelText(texts::WordListLine1));
    secondText_->setText(LabelText(texts::WordListLine2));
    lowerText_->setText(LabelText(texts::WordListLine3));
    writeButton_->setText(texts::WordListCreate());
    cancelButton_->setText(texts::Cancel());
    setWindowTitle(texts::WordListTitle());
    SetHandCursor(cancelButton_);
    SetHandCursor(writeButton_);
    SnapButtons(this);
}

QString WordListForm::DocumentPath() const
{
    // An empty folder_ is the default and selects the data folder; cleanPath removes doubled
    // separators and dot segments from the joined path.
    const QString folder = folder_.isEmpty() ? WordListDocument::DataFolder() : folder_;
    return QDir::cleanPath(folder + ShortName(kShortDocument));
}

bool WordListForm::WriteAndOpen()
{
    const QString templatePath = ProgramFolder() + ShortName(kShortTemplate);
    const QString documentPath = DocumentPath();
    // Any failure is only recorded inside the block below, so the wait cursor is restored before
    // the message box appears.
    std::optional<Message<1>> failure;
    QString failedFile;
    {
        BusyPointer busy;
        const std::optional<QString> templateText = WordListDocument::ReadTemplate(templatePath);
        if (!templateText) {
            failure = texts::TemplateUnreadable;
            failedFile = templatePath;
        } else {
            std::vector<WordListDocument::CardTexts> cards =
                WordListDocument::CollectCards(session_.Cards, session_.TranslationIndex);
            // A negative count, such as the default -1, or one at least as large as the card list
            // keeps every card; for example, 30 cards with a count of 12 keep the first 12, and a
            // count of 0 leaves none.
            if (cardCount_ >= 0 && static_cast<std::size_t>(cardCount_) < cards.size())
                cards.resize(static_cast<std::size_t>(cardCount_));
            if (!WordListDocument::Write(
                    documentPath,
                    WordListDocument::Fill(*templateText, cards,
                                           unitLabel_.isEmpty() ? QString::number(session_.Unit) : unitLabel_))) {
                failure = texts::DocumentUnwritable;
                failedFile = documentPath;
            }
        }
    }
    if (failure) {
        // The failed file's path is shown with the platform's separators.
        ShowMessage(*failure, kStyleStop, QDir::toNativeSeparators(failedFile));
        return false;
    }
    // The document is opened only after the template was read and the write succeeded.
    OpenDocument(documentPath);
    return true;
}

void WordListForm::ClickWrite()
{
    // click() emits clicked, so this call runs WriteClicked exactly as the learner's click would.
    writeButton_->click();
}

void WordListForm::WriteClicked()
{
    // The result is ignored and the dialog closes as accepted either way, because a failure has
    // already been reported by WriteAndOpen.
    WriteAndOpen();
    accept();
}

void ShowWordList(QWidget* over, const LessonSession& session, const QString& unitLabel, int cardCount)
{
    // The form lives on the stack until exec returns, which keeps the session reference valid for
    // its whole life.
    WordListForm form(session, over);
    form.SetUnitLabel(unitLabel);
    form.SetCardCount(cardCount);
    PlaceOverLessonWindow(&form);
    form.exec();
}

} // namespace vx
