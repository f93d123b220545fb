#pragma once
// The lesson window's card area: the paper with its grid, margins and centre divider, the 22 word labels,
// their done marks and the highlight laid over a label. It builds and owns them as children of the window,
// which places everything in design twips; the rest of the lesson goes through what it offers here.
#include "practice/LessonState.h"
#include "widgets/FormKit.h"

#include <QColor>
#include <QSize>
#include <QString>
#include <array>
#include <vector>

class QFrame;
class QLabel;
class QObject;
class QWidget;

namespace vx {

class LineWidget;
class PictureControl;
class RoundedShape;

// The card area's controls that others name: to recognise a click on or to look at in a test.
enum class CardItem {
    Paper,
    WordLabel, // by card
    DoneMark, // by card
    Highlight,
    KeyFrame,
};

class CardArea {
public:
    explicit CardArea(QWidget& window);

    // The control of an item (of card `card` for the labels and marks); null for a mark not yet made.
    QWidget* Item(CardItem item, int card = 0) const;
    // The labels and the highlight report their mouse events to `filter`.
    void WatchClicks(QObject* filter);

    // The start sequence: the labels' places and marks before scaling, the grid and the divider after.
    void LayOutLabels();
    void CompleteGrid();
    void StraightenDivider();
    double PaperLeft() const;
    double PaperHeight() const;
    // The grid as it stands, for tests.
    std::vector<const LineWidget*> GridRows() const;
    std::vector<const LineWidget*> GridColumns() const;
    const LineWidget& Divider() const;

    // The face of the word labels, taken from the card line's after scaling (the size is set apart).
    void SetWordFontName(const QString& name) { wordFontName_ = name; }
    // The word labels' point size, from which each label's fitting starts.
    void SetWordFontSize(double points) { wordFontSize_ = points; }
    double WordFontSize() const { return wordFontSize_; }
    const QString& WordFontName() const { return wordFontName_; }
    // The label takes the word face, bold, at the word size.
    void ApplyWordFont(int card);

    // Texts are fitted to their label whenever they change.
    void SetWordLabelText(int card, const QString& text);
    QString WordLabelText(int card) const;
    void SetWordLabelColour(int card, const QColor& colour);
    // The hand pointer over the label, or the default one.
    void SetWordLabelHand(int card, bool hand);
    void SetWordLabelShown(int card, bool shown);
    void EnableWordLabel(int card);
    QSize WordLabelSize(int card) const;
    void RepaintWordLabel(int card);

    void ShowDoneMark(int card, bool shown = true);

    // Names a screen reader says for the done marks and the word labels (a label is named by its text).
    void SetAccessibleTexts();

    // The highlight takes the label's place, face and text in `colour`, over everything; its description
    // says in words what the colour says, whether the label is the right one.
    void ShowHighlight(int card, const QColor& colour, bool right);
    void HideHighlight();
    // The keyboard's frame round word label `card` in the choice stages.
    void ShowKeyFrame(int card);
    void HideKeyFrame();
    void SetHighlightHand();

private:
    QWidget& window_;
    RoundedShape* paper_ = nullptr;
    std::vector<LineWidget*> gridRows_;
    std::vector<LineWidget*> gridColumns_;
    LineWidget* leftMargin_ = nullptr;
    LineWidget* rightMargin_ = nullptr;
    LineWidget* divider_ = nullptr;
    PictureControl* dividerTop_ = nullptr;
    PictureControl* dividerBottom_ = nullptr;
    std::array<QLabel*, kCardCount> labels_{};
    std::array<PictureControl*, kCardCount> marks_{};
    QLabel* highlight_ = nullptr;
    QFrame* keyFrame_ = nullptr;
    QString wordFontName_;
    double wordFontSize_ = kDefaultWordPoints;
    // Taken from the catalog at load: a text read in the middle of a round would move the shared generator
    // that the round's draws go on from.
    QString rightWord_;
    QString wrongWord_;
};

} // namespace vx
