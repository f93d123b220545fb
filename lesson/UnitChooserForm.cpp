#include "lesson/UnitChooserForm.h"

#include "lesson/LessonForm.h"
#include "support/Globals.h"
#include "text/Catalog.h"
#include "text/StrKit.h"
#include "widgets/FormKit.h"
#include "widgets/PictureControl.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace vx {

UnitChooserForm::UnitChooserForm(LessonForm& lesson)
    : QDialog(&lesson, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      lesson_(lesson)
{
    setWindowTitle(QStringLiteral("  Voxtera"));
    setWindowIcon(lesson.windowIcon());
    SetTwipsGeometry(this, 0, 0, 4110, 1830);

    Frame = new QGroupBox(this);
    SetTwipsGeometry(Frame, 120, 60, 3870, 1650);
    Picture = new PictureControl(Frame);
    SetTwipsGeometry(Picture, 180, 360, 600, 600);
    lesson.ToolBar().CopyPicture(ToolItem::UnitChooser, *Picture);

    UnitList = new QComboBox(Frame); // not editable: it takes only its own items
    QFont listFont(QStringLiteral("Tahoma"));
    listFont.setPointSizeF(8.25);
    UnitList->setFont(listFont);
    SetTwipsGeometry(UnitList, 960, 480, 1200, 330);

    OkButton = new QPushButton(Frame);
    SetTwipsGeometry(OkButton, 2400, 360, 1320, 375);
    OkButton->setDefault(true);
    CancelButton = new QPushButton(Frame);
    SetTwipsGeometry(CancelButton, 2400, 825, 1320, 375);

    StatusLabel = new QLabel(Frame);
    StatusLabel->setTextFormat(Qt::PlainText); // catalog and course texts are never markup
    SetTwipsGeometry(StatusLabel, 180, 1260, 3540, 300);
    StatusLabel->setText(texts::ChooseUnitPrompt());
    StatusLabel->hide();

    Frame->setTitle(texts::UnitChooserTitle());
    OkButton->setText(texts::UnitChooserOpen());
    CancelButton->setText(texts::Cancel());

    for (QWidget* w : std::initializer_list<QWidget*>{OkButton, CancelButton, Picture, UnitList})
        SetHandCursor(w);
    CentreOverLessonWindow(this);
    FitFormToDisplay(this);
    SnapButtons(this);
    setFixedSize(size());

    connect(OkButton, &QPushButton::clicked, this, &UnitChooserForm::Ok);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::hide);
}

void UnitChooserForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    const int index = UnitList->findText(ThreeDigits(CurrentUnit));
    if (index >= 0)
        UnitList->setCurrentIndex(index);
    UnitList->setFocus();
}

void UnitChooserForm::Ok()
{
    StatusLabel->setText(texts::StatusUnit());
    StatusLabel->show();
    const QString chosen = UnitList->currentText();
    if (!chosen.isEmpty()) {
        for (QWidget* w : std::initializer_list<QWidget*>{this, OkButton, CancelButton, Picture, UnitList})
            w->setCursor(Qt::WaitCursor);
        CurrentUnit = static_cast<std::int16_t>(chosen.toInt());
        CurrentStage = 0;
        lesson_.State.ClearResults();
        lesson_.StopSpeech();
        lesson_.ShowStage();
        unsetCursor();
        for (QWidget* w : std::initializer_list<QWidget*>{OkButton, CancelButton, Picture, UnitList})
            SetCustomCursor(w, HandCursor());
    }
    StatusLabel->hide();
    hide();
}

} // namespace vx
