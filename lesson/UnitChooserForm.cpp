/*
 * A modal dialog, laid out in twips, for choosing the unit the lesson shows next. SetUnits fills
 * its drop-down list, putting a review entry first, tagged with kReviewItem, when words are due.
 * On each showing the current session unit is selected and the list gets the focus. OK either
 * starts the review through ReviewControl or passes the chosen number to LessonFlow, and the
 * dialog hides itself in both cases.
 */
#include "lesson/UnitChooserForm.h"

#include "lesson/LessonToolBar.h"
#include "lesson/ReviewControl.h"
#include "practice/LessonFlow.h"
#include "text/Catalog.h"
#include "text/StrKit.h"
#include "widgets/FormKit.h"
#include "widgets/PictureControl.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace vx {

UnitChooserForm::UnitChooserForm(QWidget& lesson, const LessonToolBar& bar, LessonFlow& flow, ReviewControl& reviews)
    : QDialog(&lesson, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      flow_(flow),
      reviews_(reviews)
{
    setWindowTitle(QStringLiteral("  Voxtera"));
    setWindowIcon(lesson.windowIcon());
    SetTwipsGeometry(this, 0, 0, 4110, 1830);

    frame_ = new QGroupBox(this);
    SetTwipsGeometry(frame_, 120, 60, 3870, 1650);
    picture_ = new PictureControl(frame_);
    SetTwipsGeometry(picture_, 180, 360, 600, 600);
    // The dialog shows the same picture as the tool bar's unit chooser button.
    bar.CopyPicture(ToolItem::UnitChooser, *picture_);

    unitList_ = new QComboBox(frame_); // not editable: it takes only its own items
    QFont listFont(QStringLiteral("Tahoma"));
    listFont.setPointSizeF(8.25);
    unitList_->setFont(listFont);
    SetTwipsGeometry(unitList_, 960, 480, 1200, 330);

    okButton_ = new QPushButton(frame_);
    SetTwipsGeometry(okButton_, 2400, 360, 1320, 375);
    okButton_->setDefault(true);
    cancelButton_ = new QPushButton(frame_);
    SetTwipsGeometry(cancelButton_, 2400, 825, 1320, 375);

    statusLabel_ = new QLabel(frame_);
    statusLabel_->setTextFormat(Qt::PlainText); // catalog and course texts are never markup
    SetTwipsGeometry(statusLabel_, 180, 1260, 3540, 300);
    // Named before the texts: the catalog text read last keys the shared generator, and stays as it was.
    picture_->setAccessibleName(texts::A11yUnitChooserPicture());
    unitList_->setAccessibleName(texts::A11yUnitList());
    statusLabel_->setAccessibleName(texts::A11yUnitChooserStatus());
    // The prompt is set but hidden; Ok replaces it with a status text that shows only while the
    // work runs.
    statusLabel_->setText(texts::ChooseUnitPrompt());
    statusLabel_->hide();

    frame_->setTitle(texts::UnitChooserTitle());
    okButton_->setText(texts::UnitChooserOpen());
    cancelButton_->setText(texts::Cancel());
    statusLabel_->setAccessibleDescription(statusLabel_->text());

    for (QWidget* w : std::initializer_list<QWidget*>{okButton_, cancelButton_, picture_, unitList_})
        SetHandCursor(w);
    // Centred, fitted to the display and given snapped buttons before the size is frozen, so the
    // fixed size is the final one.
    CentreOverLessonWindow(this);
    FitFormToDisplay(this);
    SnapButtons(this);
    setFixedSize(size());

    // The list, then the buttons beside it from the top; the list has the focus on showing. Esc rejects the
    // dialog, which hides it as Cancel does.
    setTabOrder(unitList_, okButton_);
    setTabOrder(okButton_, cancelButton_);
    connect(okButton_, &QPushButton::clicked, this, &UnitChooserForm::Ok);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::hide);
}

void UnitChooserForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The session unit is looked up as its three-digit text; when it is not in the list, the
    // earlier selection stays.
    const int index = unitList_->findText(ThreeDigits(flow_.Session.Unit));
    if (index >= 0)
        unitList_->setCurrentIndex(index);
    unitList_->setFocus();
}

void UnitChooserForm::SetUnits(const QStringList& units, int dueWords)
{
    unitList_->clear();
    if (dueWords > 0)
        unitList_->addItem(texts::ReviewListItem(dueWords), kReviewItem);
    unitList_->addItems(units);
}

QStringList UnitChooserForm::Units() const
{
    QStringList units;
    for (int i = 0; i < unitList_->count(); ++i)
        if (unitList_->itemData(i).toInt() != kReviewItem)
            units << unitList_->itemText(i);
    return units;
}

QString UnitChooserForm::ReviewItem() const
{
    const int at = unitList_->findData(kReviewItem);
    return at < 0 ? QString() : unitList_->itemText(at);
}

void UnitChooserForm::ChooseReview()
{
    // With no review item, findData gives -1 and the selection is cleared, so ChosenUnit then
    // returns an empty string.
    unitList_->setCurrentIndex(unitList_->findData(kReviewItem));
}

QString UnitChooserForm::ChosenUnit() const
{
    return unitList_->currentText();
}

void UnitChooserForm::ChooseUnit(const QString& unit)
{
    // On this non-editable list the text selects the matching item; a text that no item has
    // changes nothing.
    unitList_->setCurrentText(unit);
}

void UnitChooserForm::ClickOk()
{
    // Emits clicked, so Ok runs exactly as it does for the learner's click.
    okButton_->click();
}

void UnitChooserForm::Ok()
{
    statusLabel_->setText(texts::StatusUnit());
    statusLabel_->setAccessibleDescription(statusLabel_->text());
    statusLabel_->show();
    const QString chosen = unitList_->currentText();
    // The review item is checked by its data, not its text, and the review starts only after the
    // dialog is hidden.
    if (!chosen.isEmpty() && unitList_->currentData().toInt() == kReviewItem) {
        statusLabel_->hide();
        hide();
        reviews_.Start();
        return;
    }
    if (!chosen.isEmpty()) {
        for (QWidget* w : std::initializer_list<QWidget*>{this, okButton_, cancelButton_, picture_, unitList_})
            w->setCursor(Qt::WaitCursor);
        // The list holds three-digit texts, so "001" becomes unit 1.
        flow_.ChooseUnit(chosen.toInt());
        // The dialog's own cursor is unset and the four controls get the hand back, as at
        // construction.
        unsetCursor();
        for (QWidget* w : std::initializer_list<QWidget*>{okButton_, cancelButton_, picture_, unitList_})
            SetCustomCursor(w, HandCursor());
    }
    // An empty choice skips the work and only hides the dialog.
    statusLabel_->hide();
    hide();
}

} // namespace vx
