#pragma once
// The stage information: what the stage on screen is for and what to do in it, whether it opens by itself on
// entering the stage, and the stage's help document.
#include "widgets/FormKit.h"

#include <QDialog>
#include <QRect>
#include <QString>

class QAbstractButton;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace vx {

class StageOptions;

class PictureControl;

class StageInfoForm : public QDialog {
    Q_OBJECT
public:
    // What the lesson window puts into the dialog for a stage.
    // The controls others act on.
    enum class Control { ShowOnEntry, ContourOption, Help, Ok };

    struct Content {
        QString icon; // picture of the stage (resource path)
        QString title;
        QString text;
        QString note;
    };
    // The content for `stage` (0..4): stage 0's text follows its sub-step `introStep` (sub-step 1 quotes
    // `bottomLine`); before work has started the start hint follows the text, except in stage 4 and after
    // stage 0's first sub-step.
    static Content ContentFor(int stage, int introStep, bool workStarted, const QString& bottomLine);
    // The help document of a stage, under the program folder.
    static QString HelpDocument(int stage);

    // `options` keep the show-on-entry choice (none: the box starts clear and keeps nothing).
    StageInfoForm(int stage, StageOptions* options, QWidget* parent = nullptr);
    // The point size the title's fitting starts from: the lesson's word labels', so that the title reads like
    // them; before SetContent.
    void SetTitlePoints(double points) { titlePoints_ = points; }
    // Fills the icon, the title (fitted to its width), the text and the note.
    void SetContent(const Content& content);

    int Stage() const { return stage_; }
    // The stage's text as shown.
    QString ShownText() const;
    // Whether the dialog has the control: the contour option is stage 4's only.
    bool Has(Control control) const;
    QString Caption(Control control) const;
    bool Checked(Control control) const;
    // A click from the program, as the learner's would be.
    void Click(Control control);
    // Where the control sits in the client area.
    QRect Place(Control control) const;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void ShowOnEntryClicked();
    void OpenHelp();
    QAbstractButton* ButtonOf(Control control) const;

    int stage_;
    StageOptions* options_;
    double titlePoints_ = kDefaultWordPoints;
    PictureControl* icon_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* heading_ = nullptr;
    QLabel* text_ = nullptr;
    QLabel* noteMark_ = nullptr;
    QLabel* note_ = nullptr;
    QCheckBox* showOnEntryCheck_ = nullptr;
    // Stage 4 only (null otherwise): the voice's contour after each replay, on a row of its own.
    QCheckBox* contourCheck_ = nullptr;
    QPushButton* helpButton_ = nullptr;
    QPushButton* okButton_ = nullptr;
};

// The stage information button, F1 and a stage entered with its flag set open the dialog this way: filled
// for `stage`, placed over `over` (the lesson window), modal. In stage 0 the focus goes back to `over`.
// `titlePoints` as for SetTitlePoints.
void ShowStageInfo(QWidget* over, StageOptions* options, double titlePoints, int stage, int introStep, bool workStarted,
                   const QString& bottomLine);
// Whether entering `stage` opens the stage information by itself (stage options flag stage + 1).
bool StageInfoOpensOnEntry(const StageOptions* options, int stage);

} // namespace vx
