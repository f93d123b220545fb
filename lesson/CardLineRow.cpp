/*
 * Builds the card line row at design-twip places and gives the lesson calls on its card line, its
 * word box with the shape behind it, its answer box and its cue toggle. The word box and its back
 * shape move together: fitting, placing or setting text on the box also moves the back. The answer
 * box goes through PrepareAnswerBox (cleared, grey, disabled), then OpenAnswerBox (white, enabled,
 * focused), then SetAnswerColour for the verdict. The verdict words are read once in
 * SetAccessibleTexts and kept, so before that call SetAnswerColour sets an empty description.
 */
#include "lesson/CardLineRow.h"

#include "lesson/DesignControls.h"
#include "lesson/LessonColours.h"
#include "lesson/RoundedShape.h"
#include "widgets/FormKit.h"
#include "widgets/PictureControl.h"

#include <QLabel>
#include <QLineEdit>
#include <cmath>

namespace vx {

CardLineRow::CardLineRow(QWidget& window) : window_(window)
{
    QWidget* w = &window;
    strip_ = MakePicture(w, QStringLiteral("strip"), 0, 690, 7905, 555);
    strip_->SetStretch(true);

    // The back shape and the box share one rectangle. The back is made first, so the box lies over
    // it.
    wordBoxBack_ = MakeShape(w, 30, 795, 1665, 285, Qt::white, 5);
    wordBox_ = MakeLabel(w, 30, 795, 1665, 285, ArialBold(10), Qt::black);
    wordBox_->setToolTip(QStringLiteral("запоминаемое английское слово"));
    cardLine_ = MakeLabel(w, 60, 792, 5652, 288, ArialBold(10), Qt::white);
    cardLine_->setToolTip(QStringLiteral("запоминаемое слово или фраза с его использованием"));
    answerBox_ = new QLineEdit(w);
    SetTwipsGeometry(answerBox_, 5265, 795, 2115, 285);
    answerBox_->setAlignment(Qt::AlignCenter);
    answerBox_->setFont(ArialBold(9.75));
    {
        // This is the box's starting fill; PrepareAnswerBox turns it grey and OpenAnswerBox turns
        // it white.
        QPalette ap = answerBox_->palette();
        ap.setColor(QPalette::Base, BgrColour(0x80FF80));
        answerBox_->setPalette(ap);
    }
    cueToggle_ = MakePicture(w, QStringLiteral("cue-off"), 7455, 810, 300, 315);
}

QWidget* CardLineRow::Item(RowItem item) const
{
    switch (item) {
    case RowItem::CardLine: return cardLine_;
    case RowItem::WordBox: return wordBox_;
    case RowItem::WordBoxBack: return wordBoxBack_;
    case RowItem::AnswerBox: return answerBox_;
    case RowItem::CueToggle: return cueToggle_;
    }
    return nullptr;
}

void CardLineRow::OnCueToggleClick(std::function<void()> action)
{
    // The window is the connection's context, so the connection ends when the window is destroyed.
    // Each call adds a further connection, and earlier ones stay in place.
    QObject::connect(cueToggle_, &PictureControl::Clicked, &window_, [action] { action(); });
}

void CardLineRow::SetToolTips()
{
    SetToolTipByCode(cueToggle_, texts::TipCuesOff);
    SetToolTipByCode(answerBox_, texts::TipAnswerBox);
}

void CardLineRow::SetAccessibleTexts()
{
    cardLine_->setAccessibleName(texts::A11yCardLine());
    wordBox_->setAccessibleName(texts::A11yWordBox());
    answerBox_->setAccessibleName(texts::A11yAnswerBox());
    cueToggle_->setAccessibleName(texts::A11yCueToggle());
    rightWord_ = texts::A11yRight();
    lateWord_ = texts::A11yRightLate();
    wrongWord_ = texts::A11yWrong();
}

void CardLineRow::FitToScale()
{
    // After scaling, the word box and its back take the card line's top and height, and the box
    // takes the back's width, so all three stand in one row.
    SetTwipsHeight(wordBoxBack_, TwipsHeight(cardLine_));
    SetTwipsTop(wordBoxBack_, TwipsTop(cardLine_));
    SetTwipsHeight(wordBox_, TwipsHeight(cardLine_));
    SetTwipsTop(wordBox_, TwipsTop(cardLine_));
    SetTwipsWidth(wordBox_, TwipsWidth(wordBoxBack_));
}

void CardLineRow::SendStripBack()
{
    strip_->lower();
}

void CardLineRow::DrawStripAhead()
{
    strip_->RenderAhead();
}

double CardLineRow::StripWidth() const
{
    return TwipsWidth(strip_);
}

QFont CardLineRow::CardLineFont() const
{
    return cardLine_->font();
}

QString CardLineRow::CardLineTip() const
{
    return cardLine_->toolTip();
}

void CardLineRow::HideControls()
{
    // The card line and the strip are left as they are.
    for (QWidget* control : std::initializer_list<QWidget*>{cueToggle_, answerBox_, wordBox_, wordBoxBack_})
        control->hide();
}

void CardLineRow::SetPreviewLook()
{
    SetTextColour(cardLine_, kPreviewGrey);
    SetTextColour(wordBox_, kPreviewGrey);
    wordBoxBack_->SetFill(kPreviewGrey);
}

void CardLineRow::SetWorkLook()
{
    wordBoxBack_->SetFill(Qt::white);
    SetTextColour(cardLine_, Qt::white);
    SetTextColour(wordBox_, Qt::black);
}

void CardLineRow::SetWordBoxColour(const QColor& colour)
{
    SetTextColour(wordBox_, colour);
}

QColor CardLineRow::WordBoxFill() const
{
    return wordBoxBack_->Fill();
}

void CardLineRow::SetCardLineText(const QString& text)
{
    // Visibility is read before the text is set and restored after it, so a text change never
    // shows or hides the line. isVisibleTo still counts a line in a window that is not yet shown.
    const bool visible = cardLine_->isVisibleTo(&window_);
    cardLine_->setText(text);
    cardLine_->setAccessibleDescription(text);
    FitLabelText(cardLine_, wordFontSize_);
    cardLine_->setVisible(visible);
}

QString CardLineRow::CardLineText() const
{
    return cardLine_->text();
}

void CardLineRow::PlaceCardLine(double left, double width)
{
    SetTwipsLeft(cardLine_, left);
    SetTwipsWidth(cardLine_, width);
    cardLine_->show();
}

void CardLineRow::HideCardLine()
{
    cardLine_->hide();
}

void CardLineRow::RepaintCardLine()
{
    cardLine_->repaint();
}

void CardLineRow::SetWordBoxText(const QString& text)
{
    const bool visible = wordBox_->isVisibleTo(&window_);
    wordBox_->setText(text);
    wordBox_->setAccessibleDescription(text);
    FitLabelText(wordBox_, wordFontSize_);
    wordBox_->setVisible(visible);
    // The frame follows the box.
    const QRectF box = TwipsGeometry(wordBox_);
    // The back takes the box's rectangle rounded to whole twips, with halves rounded up. For
    // example, a box at left 30.5 and width 1664.4 gives a left of 31 and a width of 1664.
    SetTwipsGeometry(wordBoxBack_, std::floor(box.left() + 0.5), std::floor(box.top() + 0.5),
                     std::floor(box.width() + 0.5), std::floor(box.height() + 0.5));
}

QString CardLineRow::WordBoxText() const
{
    return wordBox_->text();
}

double CardLineRow::WordBoxWidth() const
{
    return TwipsWidth(wordBox_);
}

void CardLineRow::PlaceWordBox(double left)
{
    // Only the left changes, for the back and the box alike.
    SetTwipsLeft(wordBoxBack_, left);
    SetTwipsLeft(wordBox_, left);
}

void CardLineRow::ShowWordBox()
{
    wordBoxBack_->show();
    wordBox_->show();
}

void CardLineRow::PrepareAnswerBox()
{
    answerBox_->clear();
    answerBox_->setAccessibleDescription(QString());
    // Grey and disabled until OpenAnswerBox: the box shows where the answer goes but cannot be
    // typed into yet.
    QPalette p = answerBox_->palette();
    p.setColor(QPalette::Base, kPreviewGrey);
    answerBox_->setPalette(p);
    // The box is lined up with the card line's current top and height, which scaling may have
    // changed.
    SetTwipsTop(answerBox_, TwipsTop(cardLine_));
    SetTwipsHeight(answerBox_, TwipsHeight(cardLine_));
    answerBox_->setEnabled(false);
    answerBox_->show();
}

void CardLineRow::OpenAnswerBox()
{
    QPalette p = answerBox_->palette();
    p.setColor(QPalette::Base, Qt::white);
    answerBox_->setPalette(p);
    answerBox_->setEnabled(true);
    // The box is enabled before it is focused, because Qt gives no focus to a disabled widget.
    answerBox_->setFocus();
}

void CardLineRow::ClearAnswer()
{
    answerBox_->clear();
}

QString CardLineRow::AnswerText() const
{
    return answerBox_->text();
}

void CardLineRow::SetAnswerColour(const QColor& colour, std::optional<TypedVerdict> verdict)
{
    QString words;
    // With no verdict, the description is cleared.
    if (verdict)
        switch (*verdict) {
        case TypedVerdict::Right: words = rightWord_; break;
        case TypedVerdict::RightLate: words = lateWord_; break;
        case TypedVerdict::Wrong: words = wrongWord_; break;
        }
    answerBox_->setAccessibleDescription(words);
    QPalette p = answerBox_->palette();
    p.setColor(QPalette::Base, colour);
    answerBox_->setPalette(p);
    // The box is repainted at once, so the new colour shows before control returns to the event
    // loop.
    answerBox_->repaint();
}

QColor CardLineRow::AnswerColour() const
{
    return answerBox_->palette().color(QPalette::Base);
}

void CardLineRow::SetAnswerEnabled(bool enabled)
{
    answerBox_->setEnabled(enabled);
}

void CardLineRow::FocusAnswer()
{
    answerBox_->setFocus();
}

void CardLineRow::ShowCueToggle()
{
    cueToggle_->show();
}

bool CardLineRow::CueToggleShowing() const
{
    return !cueToggle_->isHidden();
}

QRectF CardLineRow::CueToggleTwips() const
{
    return TwipsGeometry(cueToggle_);
}

void CardLineRow::ShowCuesOn(bool on)
{
    // The picture and the tooltip both change to match the new cue state.
    cueToggle_->SetPicture(on ? QStringLiteral(":/pictures/cue-on.svg") : QStringLiteral(":/pictures/cue-off.svg"));
    SetToolTipByCode(cueToggle_, on ? texts::TipCuesOn : texts::TipCuesOff);
}

QString CardLineRow::CueTogglePicture() const
{
    return cueToggle_->Picture();
}

} // namespace vx
