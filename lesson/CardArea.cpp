/*
 * Builds the card area's controls at design-twip places in the constructor and finishes them in a
 * start sequence: LayOutLabels before scaling, then CompleteGrid and StraightenDivider after it.
 * Labels 0 to 10 form the left column and labels 11 onward the right, and both columns use the
 * same row tops. Only the first label of each column is made with its real width and left;
 * LayOutLabels copies those to the others. Done marks other than mark 0 exist only after
 * LayOutLabels, so the calls that reach marks check for null. Per-card calls index the label and
 * mark arrays directly with the card number.
 */
#include "lesson/CardArea.h"

#include "lesson/DesignControls.h"
#include "lesson/LessonColours.h"
#include "lesson/RoundedShape.h"
#include "text/CatalogCodes.h"
#include "widgets/FormKit.h"
#include "widgets/LineWidget.h"
#include "widgets/PictureControl.h"

#include <QFrame>
#include <QLabel>
#include <algorithm>

namespace vx {

namespace {

// These are the tops of the eleven rows, one per label in a column; the right column reuses them
// with index i − 11.
constexpr double kLabelTops[11] = {1368, 1680, 1992, 2316, 2628, 2940, 3252, 3576, 3888, 4200, 4512};
constexpr double kLabelHeight = 336;
constexpr double kLeftColumnLeft = 408;
constexpr double kLeftColumnWidth = 3552;
constexpr double kRightColumnLeft = 3936;
constexpr double kRightColumnWidth = 3564;
constexpr double kMarkSize = 228;
constexpr double kLeftMarginX = 408;
constexpr double kRightMarginX = 7500;

// A small ring of a binder on the centre divider, drawn in the paper's colours.
const QByteArray kDividerRing = R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="10" viewBox="0 0 16 10">
<rect x="1" y="2" width="14" height="6" rx="3" ry="3" fill="#E9EDF1" stroke="#8A96A3" stroke-width="1"/>
<rect x="4" y="4" width="8" height="2" rx="1" ry="1" fill="#B8C2CC"/></svg>)";

} // namespace

CardArea::CardArea(QWidget& window) : window_(window)
{
    QWidget* w = &window;
    paper_ = MakeShape(w, 108, 1308, 7692, 3660, Qt::white, 0);
    // The first line of each direction; the rest are added at load to fill the paper.
    const QColor gridColour = BgrColour(0xF3F3F3);
    // Only one row line and one column line are made here. CompleteGrid takes each one's distance
    // from the paper's top or left edge as its step.
    gridRows_.push_back(MakeLine(w, 108, 1428, 7800, 1428, gridColour));
    gridColumns_.push_back(MakeLine(w, 228, 1308, 228, 4968, gridColour));
    leftMargin_ = MakeLine(w, kLeftMarginX, 1308, kLeftMarginX, 4968, BgrColour(0x0000FF));
    rightMargin_ = MakeLine(w, kRightMarginX, 1308, kRightMarginX, 4968, BgrColour(0x0000FF));
    divider_ = MakeLine(w, 3960, 1350, 3960, 4905, BgrColour(0xC0C0C0));
    // The top ring gets its picture here. The bottom ring is only placed now and stays empty until
    // LayOutLabels copies the top ring's picture into it.
    dividerTop_ = new PictureControl(w);
    dividerTop_->SetPictureData(kDividerRing);
    SetTwipsGeometry(dividerTop_, 3840, 1440, 240, 150);
    dividerBottom_ = new PictureControl(w);
    SetTwipsGeometry(dividerBottom_, 3900, 4680, 120, 150);

    for (int i = 0; i < kCardCount; ++i) {
        const bool left = i <= kLeftColumnLast;
        // Right-column labels reuse the left column's tops, so label 11 stands level with label 0.
        const double top = kLabelTops[left ? i : i - 11];
        // Only the first label of each column carries the column's width and left edge; load copies them.
        const bool first = i == 0 || i == 11;
        const double x = first ? (left ? kLeftColumnLeft : kRightColumnLeft) : 0;
        const double width = first ? (left ? kLeftColumnWidth : kRightColumnWidth) : 1200;
        auto* label = MakeLabel(w, x, top, width, kLabelHeight, ArialBold(12), kPreviewGrey);
        label->setObjectName(QStringLiteral("WordLabel%1").arg(i));
        labels_[i] = label;
    }
    // Only mark 0 is made now, at label 0's top; LayOutLabels sets its left and copies it for the
    // other cards.
    marks_[0] = MakePicture(w, QStringLiteral("done-mark"), 0, kLabelTops[0], kMarkSize, kMarkSize);
    marks_[0]->hide();

    highlight_ = MakeLabel(w, 408, 1368, 3552, 336, ArialBold(18), BgrColour(0x347528));
    highlight_->setText(QStringLiteral("Bad word"));
    highlight_->hide();

    // A frame only: the label shows through it and takes the clicks.
    keyFrame_ = new QFrame(w);
    keyFrame_->setObjectName(QStringLiteral("KeyFrame"));
    keyFrame_->setStyleSheet(QStringLiteral("QFrame#KeyFrame { border: 2px solid #1F4FC8; border-radius: 3px; "
                                            "background: transparent; }"));
    keyFrame_->setAttribute(Qt::WA_TransparentForMouseEvents);
    keyFrame_->hide();
}

QWidget* CardArea::Item(CardItem item, int card) const
{
    switch (item) {
    case CardItem::Paper: return paper_;
    // For DoneMark, every entry above 0 is null until LayOutLabels has run.
    case CardItem::WordLabel: return labels_[card];
    case CardItem::DoneMark: return marks_[card];
    case CardItem::Highlight: return highlight_;
    case CardItem::KeyFrame: return keyFrame_;
    }
    return nullptr;
}

void CardArea::WatchClicks(QObject* filter)
{
    for (QLabel* label : labels_)
        label->installEventFilter(filter);
    highlight_->installEventFilter(filter);
}

void CardArea::LayOutLabels()
{
    QWidget* w = &window_;
    const double frameLeft = TwipsLeft(paper_);
    const double frameRight = frameLeft + TwipsWidth(paper_);
    for (int i = 0; i < kCardCount; ++i) {
        if (i > 0) {
            // Each call makes new controls for marks 1 onward, so LayOutLabels is meant to run
            // once. Each copy takes mark 0's picture and twips rectangle.
            marks_[i] = new PictureControl(w);
            marks_[i]->CopyPicture(*marks_[0]);
            SetTwipsGeometry(marks_[i], TwipsGeometry(marks_[0]));
        }
        auto* mark = marks_[i];
        mark->hide();
        SetTwipsTop(mark, TwipsTop(labels_[i]));
        const double markWidth = TwipsWidth(mark);
        // Each mark is centred in the band of paper outside its column's margin. With the design
        // values, paper left 108, left margin 408 and mark width 228 give 108 + 150 − 114 = 144.
        // Paper right 7800 and right margin 7500 give 7500 + (300 − 228) / 2 = 7536.
        if (i <= kLeftColumnLast)
            SetTwipsLeft(mark, frameLeft + (leftMargin_->X1() - frameLeft) / 2 - markWidth / 2);
        else
            SetTwipsLeft(mark, rightMargin_->X1() + (frameRight - rightMargin_->X1() - markWidth) / 2);
        mark->SetStretch(true);
        mark->raise();
        // Each label copies the width and left of its column's first label, replacing the
        // constructor's placeholders; labels 0 and 11 copy from themselves.
        const QLabel* first = labels_[i <= kLeftColumnLast ? 0 : 11];
        SetTwipsWidth(labels_[i], TwipsWidth(first));
        SetTwipsLeft(labels_[i], TwipsLeft(first));
    }
    // Both divider images look alike.
    dividerBottom_->CopyPicture(*dividerTop_);
    // The bottom ring takes the top ring's width and left; its own top and height stay as built.
    SetTwipsWidth(dividerBottom_, TwipsWidth(dividerTop_));
    SetTwipsLeft(dividerBottom_, TwipsLeft(dividerTop_));
}

void CardArea::CompleteGrid()
{
    QWidget* w = &window_;
    // The lines stand on whole pixels (the scaler snaps them), so the paper is measured as drawn, in whole
    // pixels too: the step then comes out the same all over.
    const QRect paper = paper_->geometry();
    const double frameLeft = PixelsToTwipsX(paper.x());
    const double frameTop = PixelsToTwipsY(paper.y());
    const double frameRight = PixelsToTwipsX(paper.x() + paper.width());
    const double frameBottom = PixelsToTwipsY(paper.y() + paper.height());

    // The step is the first line's distance from the paper edge. With the design values, rows step
    // 1428 − 1308 = 120. A row is added while more than one step of paper is left below the last
    // row, so from 1428 down to a paper bottom of 4968 this adds 29 rows, the last at 4908.
    const double rowStep = gridRows_[0]->Y1() - frameTop;
    // A step of zero or less adds no lines; without this check the loop would never end.
    if (rowStep > 0) {
        while (frameBottom - gridRows_.back()->Y1() > rowStep) {
            const auto* previous = gridRows_.back();
            const double y = previous->Y1() + rowStep;
            auto* line = MakeLine(w, previous->X1(), y, previous->X2(), y, previous->Colour());
            line->stackUnder(leftMargin_); // under the margins and the words
            line->show();
            gridRows_.push_back(line);
        }
    }
    // Columns are added the same way. With the design values the step is 228 − 108 = 120, and up
    // to a paper right of 7800 this adds 63 columns, the last at 7788.
    const double columnStep = gridColumns_[0]->X1() - frameLeft;
    if (columnStep > 0) {
        while (frameRight - gridColumns_.back()->X1() > columnStep) {
            const auto* previous = gridColumns_.back();
            const double x = previous->X1() + columnStep;
            auto* line = MakeLine(w, x, previous->Y1(), x, previous->Y2(), previous->Colour());
            line->stackUnder(leftMargin_);
            line->show();
            gridColumns_.push_back(line);
        }
    }
    // The paper goes to the back, under its lines, margins and labels.
    paper_->lower();
}

void CardArea::StraightenDivider()
{
    // Scaling can tilt the divider by a pixel.
    divider_->SetX2(divider_->X1());
}

double CardArea::PaperLeft() const
{
    return TwipsLeft(paper_);
}

double CardArea::PaperHeight() const
{
    return TwipsHeight(paper_);
}

std::vector<const LineWidget*> CardArea::GridRows() const
{
    // The copies hold const pointers, so callers can look at the lines but not change them or the
    // area's lists.
    return {gridRows_.begin(), gridRows_.end()};
}

std::vector<const LineWidget*> CardArea::GridColumns() const
{
    return {gridColumns_.begin(), gridColumns_.end()};
}

const LineWidget& CardArea::Divider() const
{
    return *divider_;
}

void CardArea::ApplyWordFont(int card)
{
    QLabel* label = labels_[card];
    QFont font = label->font();
    // Only the single name compared here is kept. Any other name, including an empty one, falls
    // back to Arial.
    font.setFamily(wordFontName_ == QStringLiteral("MS Sans Serif") ? wordFontName_ : QStringLiteral("Arial"));
    font.setBold(true);
    font.setPointSizeF(wordFontSize_);
    label->setFont(font);
}

void CardArea::SetWordLabelText(int card, const QString& text)
{
    QLabel* label = labels_[card];
    label->setText(text);
    // An explicit name, so that the name follows the card shown even where the text is set straight.
    label->setAccessibleName(text);
    FitLabelText(label, wordFontSize_);
}

QString CardArea::WordLabelText(int card) const
{
    return labels_[card]->text();
}

void CardArea::SetWordLabelColour(int card, const QColor& colour)
{
    SetTextColour(labels_[card], colour);
}

void CardArea::SetWordLabelHand(int card, bool hand)
{
    if (hand)
        SetHandCursor(labels_[card]);
    else
        ClearCustomCursor(labels_[card]);
}

void CardArea::SetWordLabelShown(int card, bool shown)
{
    labels_[card]->setVisible(shown);
}

void CardArea::EnableWordLabel(int card)
{
    labels_[card]->setEnabled(true);
}

QSize CardArea::WordLabelSize(int card) const
{
    return labels_[card]->size();
}

void CardArea::RepaintWordLabel(int card)
{
    labels_[card]->repaint();
}

void CardArea::ShowDoneMark(int card, bool shown)
{
    // For a mark that LayOutLabels has not made yet, this does nothing.
    if (marks_[card])
        marks_[card]->setVisible(shown);
}

void CardArea::SetAccessibleTexts()
{
    // Marks not made yet are skipped and stay unnamed if they are made later, so this call is
    // meant to follow LayOutLabels.
    for (PictureControl* mark : marks_)
        if (mark)
            mark->setAccessibleName(texts::A11yDoneMark());
    for (QLabel* label : labels_)
        label->setAccessibleDescription(texts::A11yWordLabel());
    rightWord_ = texts::A11yRight();
    wrongWord_ = texts::A11yWrong();
}

void CardArea::ShowHighlight(int card, const QColor& colour, bool right)
{
    const QLabel* word = labels_[card];
    // The highlight is a separate label that copies the word's font, pixel geometry and text as
    // they are at this moment; later changes to the word label don't reach it.
    highlight_->setFont(word->font());
    highlight_->setGeometry(word->geometry());
    highlight_->setText(word->text());
    highlight_->setAccessibleName(word->text());
    highlight_->setAccessibleDescription(right ? rightWord_ : wrongWord_);
    SetTextColour(highlight_, colour);
    highlight_->show();
    // It is raised and repainted at once, so it stands over the word before control returns to the
    // event loop.
    highlight_->raise();
    highlight_->repaint();
}

void CardArea::HideHighlight()
{
    highlight_->hide();
}

void CardArea::ShowKeyFrame(int card)
{
    const QLabel* word = labels_[card];
    // Round the word itself, as wide as its text and a little more, centred as the label centres it.
    constexpr int kMarginX = 10;
    constexpr int kMarginY = 1;
    const QRect label = word->geometry();
    // The width is the smaller of the label width + 20 and the text advance + 20, in pixels. For
    // example, a 200-pixel label with 80-pixel text gives 100, set 50 to each side of the label's
    // centre. A text wider than its label is capped at the label plus margins.
    const int width =
        std::min(label.width() + 2 * kMarginX, word->fontMetrics().horizontalAdvance(word->text()) + 2 * kMarginX);
    keyFrame_->setGeometry(label.center().x() - width / 2, label.top() - kMarginY, width,
                           label.height() + 2 * kMarginY);
    keyFrame_->setAccessibleName(texts::A11yKeyFrame());
    keyFrame_->setAccessibleDescription(word->text());
    keyFrame_->show();
    keyFrame_->raise();
}

void CardArea::HideKeyFrame()
{
    keyFrame_->hide();
}

void CardArea::SetHighlightHand()
{
    SetHandCursor(highlight_);
}

} // namespace vx
