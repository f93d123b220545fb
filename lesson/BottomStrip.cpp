/*
 * Builds the strip picture and three labels at fixed design-twip places on the window and gives
 * the lesson narrow calls on them. The status label and the bottom line share one rectangle:
 * ShowStatus hides the bottom line after recording whether it was showing, and HideStatus restores
 * exactly that, so the two calls are meant to come in pairs. Each text setter also sets the
 * accessible description, so a screen reader says the text that is shown.
 */
#include "lesson/BottomStrip.h"

#include "lesson/DesignControls.h"
#include "lesson/LessonColours.h"
#include "text/CatalogCodes.h"
#include "widgets/FormKit.h"
#include "widgets/PictureControl.h"

#include <QLabel>

namespace vx {

BottomStrip::BottomStrip(QWidget& window)
{
    QWidget* w = &window;
    // The strip takes the card line strip's picture at load.
    strip_ = new PictureControl(w);
    SetTwipsGeometry(strip_, 0, 5025, 7905, 510);
    strip_->SetStretch(true);

    // The plain face replaces the bold one passed to MakeLabel straight away, so the gap line ends
    // up plain, not bold.
    clozeLine_ = MakeLabel(w, 510, 5100, 6900, 300, ArialBold(12), Qt::white);
    clozeLine_->setFont(Arial(12));
    // The status label is made on nearly the same rectangle as the bottom line, in its own colour,
    // and starts hidden.
    bottomLine_ = MakeLabel(w, 75, 5145, 7635, 240, Arial(8.25), Qt::white);
    statusLabel_ = MakeLabel(w, 75, 5145, 7635, 240, ArialBold(8.25), BgrColour(0x80FFFF));
    statusLabel_->hide();
}

QWidget* BottomStrip::Item(BottomItem item) const
{
    switch (item) {
    case BottomItem::ClozeLine: return clozeLine_;
    case BottomItem::BottomLine: return bottomLine_;
    case BottomItem::StatusLabel: return statusLabel_;
    }
    return nullptr;
}

void BottomStrip::SetStripPicture(const PictureControl& picture)
{
    strip_->CopyPicture(picture);
}

void BottomStrip::SetBottomLineTip(const QString& tip)
{
    bottomLine_->setToolTip(tip);
}

void BottomStrip::SetAccessibleTexts()
{
    clozeLine_->setAccessibleName(texts::A11yGapLine());
    bottomLine_->setAccessibleName(texts::A11yBottomLine());
    statusLabel_->setAccessibleName(texts::A11yStatusLine());
}

void BottomStrip::SendStripBack()
{
    strip_->lower();
}

void BottomStrip::DrawStripAhead()
{
    strip_->RenderAhead();
}

void BottomStrip::ShowCloze(const QString& line)
{
    clozeLine_->setText(line);
    clozeLine_->setAccessibleDescription(line);
    clozeLine_->show();
}

void BottomStrip::HideCloze()
{
    clozeLine_->hide();
}

bool BottomStrip::ClozeShowing() const
{
    return !clozeLine_->isHidden();
}

void BottomStrip::SetClozeText(const QString& line)
{
    clozeLine_->setText(line);
    clozeLine_->setAccessibleDescription(line);
}

QString BottomStrip::ClozeText() const
{
    return clozeLine_->text();
}

void BottomStrip::SetClozeFont(const QFont& font)
{
    clozeLine_->setFont(font);
}

void BottomStrip::RepaintCloze()
{
    clozeLine_->repaint();
}

void BottomStrip::CentreCloze(double windowWidth, double scaleX)
{
    SetTwipsTop(clozeLine_, TwipsTop(strip_) + (TwipsHeight(strip_) - TwipsHeight(clozeLine_)) / 2);
    SetTwipsLeft(clozeLine_, (windowWidth - TwipsWidth(clozeLine_) - 50 * scaleX) / 2);
}

void BottomStrip::SetBottomText(const QString& text)
{
    bottomLine_->setText(text);
    bottomLine_->setAccessibleDescription(text);
}

void BottomStrip::ClearBottomText()
{
    bottomLine_->clear();
    bottomLine_->setAccessibleDescription(QString());
}

QString BottomStrip::BottomText() const
{
    return bottomLine_->text();
}

void BottomStrip::SetBottomColour(const QColor& colour)
{
    SetTextColour(bottomLine_, colour);
}

void BottomStrip::ShowStatus(const QString& text, double points)
{
    // This is read before hiding. A second ShowStatus without a HideStatus in between would record
    // the line as hidden.
    bottomShownBeforeStatus_ = !bottomLine_->isHidden();
    bottomLine_->hide();
    statusLabel_->setText(text);
    statusLabel_->setAccessibleDescription(text);
    FitLabelText(statusLabel_, points);
}

QString BottomStrip::StatusText() const
{
    return statusLabel_->text();
}

void BottomStrip::HideStatus()
{
    statusLabel_->hide();
    bottomLine_->setVisible(bottomShownBeforeStatus_);
}

} // namespace vx
