#pragma once
// The lesson window's card line row: its strip, the card line, the word box in its frame, the answer box and
// the cue toggle. It builds and owns them as children of the window, which places everything in design
// twips; the rest of the lesson goes through what it offers here.
#include "practice/TypedAnswerJudge.h"
#include "widgets/FormKit.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QWidget;

namespace vx {

class PictureControl;
class RoundedShape;

// The row's controls that others name: to look at in a test.
enum class RowItem {
    CardLine,
    WordBox,
    WordBoxBack,
    AnswerBox,
    CueToggle,
};

class CardLineRow {
public:
    explicit CardLineRow(QWidget& window);

    QWidget* Item(RowItem item) const;
    // The answer box as the line edit it is: tests and tools type into it as the learner would.
    QLineEdit& AnswerBox() { return *answerBox_; }
    void OnCueToggleClick(std::function<void()> action);

    // The start sequence: the strip lends its picture to the other strips.
    const PictureControl& StripPicture() const { return *strip_; }
    void SetToolTips();
    // Names a screen reader says for the row's controls; the card line and the word box are described by
    // the text they show, the answer box by its verdict once judged.
    void SetAccessibleTexts();
    // After scaling: the word box sits in the card line's row, in its frame.
    void FitToScale();
    void SendStripBack();
    // The window-wide strip is the slowest picture to draw: drawn on a worker while the start goes on.
    void DrawStripAhead();
    double StripWidth() const;
    QFont CardLineFont() const;
    QString CardLineTip() const;

    // Every control of the row but the card line hidden.
    void HideControls();
    // Grey texts and frame until work starts; then the card line white and the word box black on white.
    void SetPreviewLook();
    void SetWorkLook();
    void SetWordBoxColour(const QColor& colour);
    QColor WordBoxFill() const;

    // Texts are fitted to their control whenever they change; whether it shows stays as it is.
    void SetCardLineText(const QString& text);
    QString CardLineText() const;
    // The card line shown at `left` across `width` twips.
    void PlaceCardLine(double left, double width);
    void HideCardLine();
    void RepaintCardLine();

    void SetWordBoxText(const QString& text);
    QString WordBoxText() const;
    double WordBoxWidth() const;
    void PlaceWordBox(double left);
    void ShowWordBox();

    // The stage's preview: empty, grey and disabled, in the card line's row.
    void PrepareAnswerBox();
    // Work starts in the typing stage: white, enabled and with the focus.
    void OpenAnswerBox();
    void ClearAnswer();
    QString AnswerText() const;
    // The box's colour tells the judgement; it shows at once. The box's description says the verdict in
    // words, and none while the box awaits an answer.
    void SetAnswerColour(const QColor& colour, std::optional<TypedVerdict> verdict = std::nullopt);
    QColor AnswerColour() const;
    void SetAnswerEnabled(bool enabled);
    void FocusAnswer();

    void ShowCueToggle();
    bool CueToggleShowing() const;
    QRectF CueToggleTwips() const;
    // The toggle's picture and tip follow whether the cue sounds are on.
    void ShowCuesOn(bool on);
    // The path of the toggle's picture.
    QString CueTogglePicture() const;

    // The point size from which the card line's and the word box's fitting starts: the word labels'.
    void SetWordFontSize(double points) { wordFontSize_ = points; }

private:
    QWidget& window_;
    PictureControl* strip_ = nullptr;
    RoundedShape* wordBoxBack_ = nullptr;
    QLabel* wordBox_ = nullptr;
    QLabel* cardLine_ = nullptr;
    QLineEdit* answerBox_ = nullptr;
    PictureControl* cueToggle_ = nullptr;
    // Taken from the catalog at load: a text read in the middle of a round would move the shared generator
    // that the round's draws go on from.
    QString rightWord_;
    QString lateWord_;
    QString wrongWord_;
    double wordFontSize_ = kDefaultWordPoints;
};

} // namespace vx
