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

class LessonFlow;
class LessonToolBar;
class ReviewControl;
class PictureControl;

class UnitChooserForm : public QDialog {
    Q_OBJECT
public:
    // Over `lesson` (the lesson window), with the picture of `bar`'s unit chooser; `flow` shows the unit
    // chosen, `reviews` starts the review.
    UnitChooserForm(QWidget& lesson, const LessonToolBar& bar, LessonFlow& flow, ReviewControl& reviews);

    // The units to choose from, as three-digit numbers ("001"), in order; with words due, the review first,
    // with their count.
    void SetUnits(const QStringList& units, int dueWords = 0);
    QStringList Units() const;
    // The review's item as the list shows it (empty when no word is due), and its choice from the program.
    QString ReviewItem() const;
    void ChooseReview();
    // The unit chosen in the list (empty when there is none); a choice and a click on OK from the program, as
    // the learner's would be.
    QString ChosenUnit() const;
    void ChooseUnit(const QString& unit);
    void ClickOk();

    // Shows the unit chosen in the list, from its first stage, or the review, and hides the dialog.
    void Ok();

    // The data of the list's review item; the units' items carry none.
    static constexpr int kReviewItem = -1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    LessonFlow& flow_;
    ReviewControl& reviews_;
    QGroupBox* frame_ = nullptr;
    PictureControl* picture_ = nullptr;
    QComboBox* unitList_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QLabel* statusLabel_ = nullptr;
};

} // namespace vx
