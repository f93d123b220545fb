#pragma once
// The unit chooser: a small dialog listing the units that exist; OK shows stage 1 of the chosen unit.
#include <QDialog>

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

    QGroupBox* Frame = nullptr;
    PictureControl* Picture = nullptr;
    QComboBox* UnitList = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QLabel* StatusLabel = nullptr;

    // Shows the unit chosen in the list, from its first stage, or the review, and hides the dialog.
    void Ok();

    // The data of the list's review item; the units' items carry none.
    static constexpr int kReviewItem = -1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    LessonForm& lesson_;
};

} // namespace vx
