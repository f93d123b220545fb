#pragma once
// The unit chooser: a small dialog listing the units that exist; OK shows stage 1 of the chosen unit.
#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace vx {

class LessonForm;
class PictureControl;

class UnitChooserForm : public QDialog {
    Q_OBJECT
public:
    explicit UnitChooserForm(LessonForm& lesson);

    // The units to choose from, as three-digit numbers ("001"), in order.
    void SetUnits(const QStringList& units);
    QStringList Units() const;
    // The unit chosen in the list (empty when there is none); a choice and a click on OK from the program, as
    // the learner's would be.
    QString ChosenUnit() const;
    void ChooseUnit(const QString& unit);
    void ClickOk();

    // Shows the unit chosen in the list, from its first stage, and hides the dialog.
    void Ok();

protected:
    void showEvent(QShowEvent* event) override;

private:
    LessonForm& lesson_;
    QGroupBox* frame_ = nullptr;
    PictureControl* picture_ = nullptr;
    QComboBox* unitList_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QLabel* statusLabel_ = nullptr;
};

} // namespace vx
