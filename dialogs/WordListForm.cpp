#include "WordListForm.h"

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
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

} // namespace

WordListForm::WordListForm(QWidget* parent) : QDialog(parent, FixedDialogFlags())
{
    InitPictures();
    setFont(DialogFont());
    setWindowIcon(LessonWindow() ? LessonWindow()->windowIcon() : ProgramIcon());
    // Design size 5745 x 2370 twips with its frame; this is the client area.
    SetFixedClientTwips(this, 5655, 1980);

    Picture = new PictureControl(this);
    Picture->SetStretch(true);
    Picture->SetPicture(QStringLiteral(":/pictures/word-list.svg"));
    SetTwipsGeometry(Picture, 120, 120, 645, 555);
    FirstText = new QLabel(this);
    FirstText->setTextFormat(Qt::PlainText); // catalog and course texts are never markup
    FirstText->setWordWrap(true);
    SetTwipsGeometry(FirstText, 900, 120, 4635, 270);
    SecondText = new QLabel(this);
    SecondText->setTextFormat(Qt::PlainText);
    SecondText->setFont(DialogFont(false));
    SecondText->setWordWrap(true);
    SetTwipsGeometry(SecondText, 900, 420, 4635, 480);
    LowerText = new QLabel(this);
    LowerText->setTextFormat(Qt::PlainText);
    LowerText->setFont(DialogFont(false));
    LowerText->setWordWrap(true);
    SetTwipsGeometry(LowerText, 120, 960, 5415, 450);
    WordListCancelButton = new QPushButton(this);
    SetTwipsGeometry(WordListCancelButton, 2700, 1500, 1350, 375);
    WordListWriteButton = new QPushButton(this);
    SetTwipsGeometry(WordListWriteButton, 4185, 1500, 1350, 375);
    for (QPushButton* button : {WordListCancelButton, WordListWriteButton}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
    }
    WordListWriteButton->setDefault(true);
    connect(WordListCancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(WordListWriteButton, &QPushButton::clicked, this, &WordListForm::WriteClicked);

    CentreOverLessonWindow(this);
    FitFormToDisplay(this);
    setFixedSize(size());
    FirstText->setText(LabelText(texts::WordListLine1));
    SecondText->setText(LabelText(texts::WordListLine2));
    LowerText->setText(LabelText(texts::WordListLine3));
    WordListWriteButton->setText(texts::WordListCreate());
    WordListCancelButton->setText(texts::Cancel());
    setWindowTitle(texts::WordListTitle());
    SetHandCursor(WordListCancelButton);
    SetHandCursor(WordListWriteButton);
    SnapButtons(this);
}

QString WordListForm::DocumentPath() const
{
    const QString folder = folder_.isEmpty() ? WordListDocument::DataFolder() : folder_;
    return QDir::cleanPath(folder + ShortName(kShortDocument));
}

bool WordListForm::WriteAndOpen()
{
    const QString templatePath = ProgramFolder() + ShortName(kShortTemplate);
    const QString documentPath = DocumentPath();
    std::optional<Message<1>> failure;
    QString failedFile;
    {
        BusyPointer busy;
        const std::optional<QString> templateText = WordListDocument::ReadTemplate(templatePath);
        if (!templateText) {
            failure = texts::TemplateUnreadable;
            failedFile = templatePath;
        } else if (!WordListDocument::Write(
                       documentPath,
                       WordListDocument::Fill(*templateText, WordListDocument::CollectCards(), CurrentUnit))) {
            failure = texts::DocumentUnwritable;
            failedFile = documentPath;
        }
    }
    if (failure) {
        ShowMessage(*failure, kStyleStop, QDir::toNativeSeparators(failedFile));
        return false;
    }
    OpenDocument(documentPath);
    return true;
}

void WordListForm::WriteClicked()
{
    WriteAndOpen();
    accept();
}

void ShowWordList(QWidget* over)
{
    WordListForm form(over);
    PlaceOverLessonWindow(&form);
    form.exec();
}

} // namespace vx
